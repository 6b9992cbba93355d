/*
 * Swings the angle through one full sine period around baseAngle, after OnStart has placed the
 * pivot.
 */
#include "engine/anim/SSC_Pokachivanie.h"

#include "engine/scene/Pck.h"
#include "engine/scene/PckSprite.h"

#include <cmath>
#include <numbers>

void SSC_Pokachivanie::OnStart() {
    auto* picture = dynamic_cast<PckSprite*>(target);
    if (!picture || !picture->GetPck()) return;
    picture->SetRotationCenter(static_cast<float>(0.5 * picture->GetPck()->GetFrameWidth(0)), 5.0f);
}

void SSC_Pokachivanie::Step(int i, int n) {
    double t = static_cast<double>(i) / n;
    // With n 4, step 1 adds the full factor * amplitude, step 2 about nothing, and step 3
    // subtracts it.
    double angle = std::sin(2.0 * std::numbers::pi * t) * (factor * amplitude) + baseAngle;
    if (target) target->SetAngle(static_cast<float>(angle));
}
