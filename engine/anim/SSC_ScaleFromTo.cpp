/*
 * Switches the target to centred scaling first, then gives both axes one factor; from 1 to 2,
 * halfway gives 1.5.
 */
#include "engine/anim/SSC_ScaleFromTo.h"

#include "engine/scene/Sprite.h"

void SSC_ScaleFromTo::OnStart() {
    if (target) target->SetCenteredScaling(true);
}

void SSC_ScaleFromTo::Step(int i, int n) {
    double s = from + (to - from) * i / n;
    if (target) target->SetScale(static_cast<float>(s), static_cast<float>(s));
}
