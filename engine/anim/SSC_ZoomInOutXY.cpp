/*
 * Sets the view at i/n of the way: zoom 1 to 2 over 4 steps starts at 1.25.
 */
#include "engine/anim/SSC_ZoomInOutXY.h"

#include "engine/render/Gfx.h"

void SSC_ZoomInOutXY::Step(int i, int n) {
    float t = static_cast<float>(i) / static_cast<float>(n);
    float zoom = zoom0 + (zoom1 - zoom0) * t;
    Gfx_SetViewTransform(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 0, 0, 0, zoom, zoom);
}
