/*
 * Moves a star around a cell: ShowAt sets the centre, Tick steps the angle and places the star.
 */
#include "game/play/GS_HintMarker.h"

#include <cmath>
#include <numbers>

GS_HintMarker::GS_HintMarker() {
    star_.SetLayer(HINT_MARKER_LAYER);
    star_.Load("star.fx");
    star_.SetEnabled(false);
}

GS_HintMarker::~GS_HintMarker() { star_.Clear(); }

void GS_HintMarker::Tick() {
    angle_ += 3;
    // Steps of 3 from 0 hit 360 exactly, so the circle closes without a jump.
    if (angle_ >= 360) angle_ = 0;
    const double a = angle_ * std::numbers::pi / 180.0;
    const float r = 25.0f * FieldScale();
    // At 90 degrees the star is 25 scaled pixels to the right.
    star_.SetPos(centerX_ + static_cast<int>(r * std::sin(a)), centerY_ + static_cast<int>(r * std::cos(a)));
}

void GS_HintMarker::ShowAt(CellPos cell) {
    const float s = FieldScale();
    centerX_ = CellScreenX(cell.column) + static_cast<int>(32.0f * s);
    centerY_ = CellScreenY(cell.row) + static_cast<int>(32.0f * s);
    star_.SetScale(s, s);
    star_.SetEnabled(true);
    angle_ = 0;
}

void GS_HintMarker::Hide() { star_.SetEnabled(false); }
