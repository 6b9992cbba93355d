#pragma once
// The level is won: the balls fall out under the level-end pop-up, which a click then hides.

#include "game/play/GameState.h"

#include <cstdint>

class Game;
class BonusSpoiler;

class GS_SplashLevel : public GameState {
public:
    explicit GS_SplashLevel(Game& game) : game_(game) {}

    void OnEnter() override;
    void OnMessage(int tag, int a, int code, int value) override;

    // The level-end pop-up (it kills itself after Hide) and the balls still falling out.
    BonusSpoiler* popup = nullptr;
    int32_t falling = 0;

private:
    Game& game_;
};
