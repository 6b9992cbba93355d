/*
 * Ramps alpha down; with n 4, step 1 gives 191 and step 4 gives 0.
 */
#include "engine/anim/SSC_Dissapear.h"

#include "engine/scene/Sprite.h"

void SSC_Dissapear::Step(int i, int n) {
    double t = static_cast<double>(i) / n;
    if (target) target->SetAlpha(static_cast<int>((1.0 - t) * 255.0));
}
