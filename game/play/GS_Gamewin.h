#pragma once
// The last level of the last episode is won: the balls fall out under the game-won picture, then the game ends.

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
    Game& game_;
};
