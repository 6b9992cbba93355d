#pragma once
// The statistics screen after a won level.

#include "game/play/GameState.h"

#include <cstdint>

class Game;
class GS_StatsScreen : public GameState {
public:
    explicit GS_StatsScreen(Game& game) : game_(game) {}

    void OnEnter() override;
    void OnMessage(int tag, int a, int code, int value) override;

    // Messages still awaited before the state moves on.
    int32_t awaited = 0;

private:
    Game& game_;
};
