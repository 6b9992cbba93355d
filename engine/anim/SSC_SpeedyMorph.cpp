/*
 * Scales the distance from the saved start by Curve at each step.
 */
#include "engine/anim/SSC_SpeedyMorph.h"

#include "engine/scene/Sprite.h"

#include <cmath>

void SSC_SpeedyMorph::OnStart() {
    if (target) TakeStart(*target);
}

void SSC_SpeedyMorph::Step(int i, int n) {
    if (!target) return;
    double c = Curve(static_cast<double>(i) / n);
    // Truncation is toward zero: half of -5 moves by -2.
    target->SetPos(x0 + static_cast<int>(c * (x - x0)), y0 + static_cast<int>(c * (y - y0)));
}
