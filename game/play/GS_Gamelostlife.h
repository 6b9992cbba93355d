#pragma once
// Time out or no move with a life left: the balls fall out, a tip shows, and the level starts again.

#include "game/play/GameState.h"

#include <cstdint>

class Game;
class GS_Gamelostlife : public GameState {
public:
    explicit GS_Gamelostlife(Game& game) : game_(game) {}

    void OnEnter() override;
    void OnMessage(int tag, int a, int code, int value) override;

    // Messages still awaited before the state moves on.
    int32_t awaited = 0;

private:
    Game& game_;
};
