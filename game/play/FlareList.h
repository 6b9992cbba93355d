#pragma once
// The glows of the play states: one under the ball the pointer is on and, where the level
// allows it, one under each other ball of the group a click there would make. The list owns
// its flares: clearing it (or destroying it) kills them. Faded flares stay in the list,
// invisible, until it is cleared.

#include "game/field/CellPos.h"

#include <vector>

class CFlare;
class FieldGrid;

inline constexpr int GLOW_LAYER = 100;

class FlareList {
public:
    FlareList() = default;
    ~FlareList();
    FlareList(const FlareList&) = delete;
    FlareList& operator=(const FlareList&) = delete;

    // Under the ball of the cell (three copies of "kamen_glow").
    void AddGlow(const FieldGrid& grid, CellPos cell);
    // Under a ball of the would-be group (two copies of "kamen_glow_hint").
    void AddHintGlow(const FieldGrid& grid, CellPos cell);
    void FadeAll();
    void KillAll();
    void Clear() { KillAll(); }

    const std::vector<CFlare*>& Flares() const { return flares_; }

private:
    CFlare* Make(const FieldGrid& grid, CellPos cell, bool hint);

    std::vector<CFlare*> flares_;
};
