/*
 * Centres the pivot once at the start, then derives the angle from the step ratio; from 0 to 2,
 * halfway gives 1.
 */
#include "engine/anim/SSC_RotateFromTo.h"

#include "engine/scene/Sprite.h"

void SSC_RotateFromTo::OnStart() {
    if (target) target->CenterRotation();
}

void SSC_RotateFromTo::Step(int i, int n) {
    double t = static_cast<double>(i) / n;
    if (target) target->SetAngle(static_cast<float>(from + t * (to - from)));
}
