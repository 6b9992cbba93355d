/*
 * Ramps the logic tick rate linearly; from 100 to 50 with n 4, step 1 sets 87.
 */
#include "engine/anim/SSC_TpsFromTo.h"

#include "engine/scene/LogicTick.h"

void SSC_TpsFromTo::Step(int i, int n) {
    float t = static_cast<float>(i) / static_cast<float>(n);
    SetTicksPerSecond(static_cast<int>(static_cast<float>(from) + static_cast<float>(to - from) * t));
}
