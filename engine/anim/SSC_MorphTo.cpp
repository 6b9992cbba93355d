/*
 * Interpolates each axis with Lerp between the saved start and (x, y).
 */
#include "engine/anim/SSC_MorphTo.h"

#include "engine/scene/Sprite.h"

void SSC_MorphTo::OnStart() {
    if (target) TakeStart(*target);
}

void SSC_MorphTo::Step(int, int) {
    if (target) target->SetPos(Lerp(x0, x), Lerp(y0, y));
}
