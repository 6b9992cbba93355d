/*
 * Sweeps the angle along a cosine around the given pivot; from 1 to 3 gives amplitude 2, so the
 * angle passes 0 halfway and ends at -2.
 */
#include "engine/anim/SSC_SinRotate.h"

#include "engine/scene/Sprite.h"

#include <cmath>
#include <numbers>

void SSC_SinRotate::OnStart() {
    amplitude = to - from;
    if (target) target->SetRotationCenter(static_cast<float>(centerX), static_cast<float>(centerY));
}

void SSC_SinRotate::Step(int i, int n) {
    double t = static_cast<double>(i) / n;
    if (target) target->SetAngle(static_cast<float>(std::cos(std::numbers::pi * t) * amplitude));
}
