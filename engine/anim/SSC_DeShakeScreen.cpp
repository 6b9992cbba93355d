/*
 * Passes the same centre as SSC_ShakeScreen with zero offset and angle, which undoes its last
 * step.
 */
#include "engine/anim/SSC_DeShakeScreen.h"

#include "engine/render/Gfx.h"

bool SSC_DeShakeScreen::Start() {
    Gfx_SetViewTransform(400, 300, 0, 0, 0, 1, 1);
    return true;
}
