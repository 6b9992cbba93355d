/*
 * Turns progress into one sine weight shared by both axes, so they ease in step even over
 * different ranges.
 */
#include "engine/anim/SSC_ScaleFromToEXSin.h"

#include "engine/scene/Sprite.h"

#include <cmath>
#include <numbers>

void SSC_ScaleFromToEXSin::OnStart() {
    if (target) target->SetCenteredScaling(true);
}

void SSC_ScaleFromToEXSin::Step(int i, int n) {
    constexpr double pi = std::numbers::pi;
    double t = static_cast<double>(i) / n;
    // With phase 0, c is about 0.707 halfway, so a scale going from 1 to 2 has already reached
    // 1.707.
    double c = std::sin(pi * phase + t * pi / 2.0);
    if (target)
        target->SetScale(static_cast<float>(fromX + (toX - fromX) * c), static_cast<float>(fromY + (toY - fromY) * c));
}
