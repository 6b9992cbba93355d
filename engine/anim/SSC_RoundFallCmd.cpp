/*
 * Fixes the hop's speeds once at the start, then computes each step before the last from them.
 */
#include "engine/anim/SSC_RoundFallCmd.h"

#include "engine/scene/Sprite.h"
#include "platform/crt/CrtRandom.h"

void SSC_RoundFallCmd::OnStart() {
    if (!target) return;
    TakeStart(*target);
    // Two statements: the x spread is always the first draw.
    vx = (x - x0) + (crt::rand() % 128 - 64);
    vy = (y0 - y) + (crt::rand() % 128 - 64);
    // At t = 1 this gives y0 - vy: from 100 to 300 without spread, 100 - 200 + 400 = 300.
    accel = -2.0f * static_cast<float>(vy);
}

void SSC_RoundFallCmd::Step(int i, int n) {
    if (!target || Land(*target, i, n)) return;
    float t = static_cast<float>(i) / static_cast<float>(n);
    target->SetPosF(static_cast<float>(x0) + static_cast<float>(vx) * t,
                    static_cast<float>(y0) + static_cast<float>(vy) * t + accel * t * t);
}
