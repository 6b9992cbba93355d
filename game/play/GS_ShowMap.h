#pragma once
// Between episodes: the episode map, then the first level of the next episode.

#include "game/play/GameState.h"

#include <cstdint>

class Game;
class CMap;

class GS_ShowMap : public GameState {
public:
    explicit GS_ShowMap(Game& game) : game_(game) {}

    void OnEnter() override;
    void OnMessage(int tag, int a, int code, int value) override;

    int32_t awaited = 0;
    CMap* map = nullptr;

private:
    Game& game_;
};
