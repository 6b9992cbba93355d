/*
 * Ramps alpha up with the step ratio; with n 10, step 1 gives 25.
 */
#include "engine/anim/SSC_Appear.h"

#include "engine/scene/Sprite.h"

void SSC_Appear::Step(int i, int n) {
    if (target) target->SetAlpha(static_cast<int>(i * 255.0 / n));
}
