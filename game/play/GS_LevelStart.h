#pragma once
// A new level (also after a restart or a lost life): lays the field, waits for the balls and the level tip, then starts play.

#include "game/play/GameState.h"

#include <cstdint>

class Game;
class GS_LevelStart : public GameState {
public:
    explicit GS_LevelStart(Game& game) : game_(game) {}

    void OnEnter() override;
    void OnMessage(int tag, int a, int code, int value) override;

    // Messages still awaited before the state moves on.
    int32_t awaited = 0;

private:
    Game& game_;
};
