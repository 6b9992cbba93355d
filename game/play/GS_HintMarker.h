#pragma once
// The hint marker: a particle star circling the centre of the hinted cell, one turn every 120
// ticks, starting straight below the centre. It circles every tick, also while hidden, so a
// star shown again picks up the circle where the angle stands.

#include "engine/scene/Actor.h"
#include "engine/scene/FXSprite.h"
#include "game/field/CellPos.h"

#include <cstdint>

inline constexpr int HINT_MARKER_LAYER = 160;

class GS_HintMarker : public Actor {
public:
    GS_HintMarker();
    ~GS_HintMarker() override;

    void Tick() override;

    // Centres the circle on the cell, scales the star to the level and switches it on; the
    // next tick places it.
    void ShowAt(CellPos cell);
    // The star stops emitting; its particles fade out by themselves.
    void Hide();

    FXSprite& Star() { return star_; }
    int GetAngle() const { return angle_; }
    int GetCenterX() const { return centerX_; }
    int GetCenterY() const { return centerY_; }

private:
    FXSprite star_;
    int32_t angle_ = 0;
    int32_t centerX_ = 0;
    int32_t centerY_ = 0;
};
