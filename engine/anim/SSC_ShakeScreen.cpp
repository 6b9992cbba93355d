/*
 * Draws fresh random values at each step, independent of the previous ones, so offsets do not add
 * up.
 */
#include "engine/anim/SSC_ShakeScreen.h"

#include "engine/render/Gfx.h"
#include "platform/crt/CrtRandom.h"

namespace {
// With amplitude 10, a remainder of 0 gives -10, 50 gives 0 and 99 gives 9.8.
double Draw(float amplitude) { return (crt::rand() % 100) * amplitude / 50.0 - amplitude; }
}  // namespace

void SSC_ShakeScreen::Step(int, int) {
    double angle = Draw(angleAmplitude);
    double dx = Draw(offsetAmplitude);
    double dy = Draw(offsetAmplitude);
    Gfx_SetViewTransform(400, 300, static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(angle), 1, 1);
}
