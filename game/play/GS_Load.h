#pragma once
// A continued game: waits for the saved field to appear, then resumes where the saved game stood.

#include "game/play/GameState.h"

#include <cstdint>

class Game;
class GS_Load : public GameState {
public:
    explicit GS_Load(Game& game) : game_(game) {}

    void OnEnter() override;
    void OnMessage(int tag, int a, int code, int value) override;

    // Messages still awaited before the state moves on.
    int32_t awaited = 0;

private:
    Game& game_;
};
