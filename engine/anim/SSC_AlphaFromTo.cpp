/*
 * Interpolates alpha linearly between two values; from 0 to 255 with n 4, step 1 gives 63.
 */
#include "engine/anim/SSC_AlphaFromTo.h"

#include "engine/scene/Sprite.h"

void SSC_AlphaFromTo::Step(int i, int n) {
    float alpha = from + (to - from) * static_cast<float>(i) / static_cast<float>(n);
    if (target) target->SetAlpha(static_cast<int>(alpha));
}
