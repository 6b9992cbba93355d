#pragma once
// Zooms the whole view: its centre moves from (x0, y0) to (x1, y1) and its scale from zoom0
// to zoom1, evenly and in single precision. The target is not used; the view stays as the
// last step left it, so sequences end with a zoom back to scale 1.

#include "engine/anim/SlideShowLongCommand.h"

class SSC_ZoomInOutXY : public SlideShowLongCommand {
public:
    SSC_ZoomInOutXY(float x0, float y0, float x1, float y1, float zoom0, float zoom1)
        : x0(x0), y0(y0), x1(x1), y1(y1), zoom0(zoom0), zoom1(zoom1) {}

    float x0;
    float y0;
    float x1;
    float y1;
    float zoom0;
    float zoom1;

protected:
    void Step(int i, int n) override;
};
