#pragma once
// The last level of the last episode is won: the balls fall out under the game-won picture, then the game ends.
// Its steps belong to the level flow; until they are written it only holds its place in the
// game object, and entering it changes nothing.

#include "game/play/GameState.h"

#include <cstdint>

class Game;
class GS_Gamewin : public GameState {
public:
    explicit GS_Gamewin(Game& game) : game_(game) {}

    void OnEnter() override;
    void OnMessage(int tag, int a, int code, int value) override;

    // Messages still awaited before the state moves on.
    int32_t awaited = 0;

private:
    [[maybe_unused]] Game& game_;
};
