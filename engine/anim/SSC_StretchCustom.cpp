/*
 * Scales by the distance from half time; with n 4 and base 1, steps 1 to 4 give 1.25, 1.5, 1.25
 * and 1.
 */
#include "engine/anim/SSC_StretchCustom.h"

#include "engine/scene/Sprite.h"

#include <cmath>

void SSC_StretchCustom::Step(int i, int n) {
    double half = n / 2.0;
    double s = base * (1.0 + 0.5 * (1.0 - std::fabs(i - half) / half));
    if (target) target->SetScale(static_cast<float>(s), static_cast<float>(s));
}
