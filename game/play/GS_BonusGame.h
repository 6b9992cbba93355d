#pragma once
// Play in a bonus level.
// Its steps belong to the level flow; until they are written it only holds its place in the
// game object, and entering it changes nothing.

#include "game/play/GameState.h"

#include <cstdint>

class Game;
class GS_BonusGame : public GameState {
public:
    explicit GS_BonusGame(Game& game) : game_(game) {}

    void OnEnter() override;
    void OnMessage(int tag, int a, int code, int value) override;
    // Play may be paused here, as in normal play.
    bool CanPause() const override { return true; }

private:
    [[maybe_unused]] Game& game_;
};
