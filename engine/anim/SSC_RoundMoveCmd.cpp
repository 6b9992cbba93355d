#include "engine/anim/SSC_RoundMoveCmd.h"

#include "engine/scene/Sprite.h"

#include <cmath>

namespace {
// The path is computed with the single-precision pi, widened; the arc's points differ from
// those of the exact pi by a pixel here and there (50 * sin(pi / 2) truncates to 49).
constexpr float kPiF = 3.1415927f;
}  // namespace

void SSC_RoundMoveCmd::OnStart() {
    if (!target) return;
    TakeStart(*target);
    dx = x - x0;
    dy = y - y0;
    angle = static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)));
    if (angle < 0.0f) angle += kPiF;
    double length = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    radius = static_cast<int>(0.5 * length) * direction;
}

void SSC_RoundMoveCmd::Step(int i, int n) {
    if (!target || Land(*target, i, n)) return;
    double f = angle + static_cast<double>(kPiF) * i / n;
    target->SetPos(x0 + dx / 2 - static_cast<int>(radius * std::cos(f)),
                   y0 + dy / 2 - static_cast<int>(radius * std::sin(f)));
}
