#pragma once
// Swings the target about a given point along half a cosine: angle cos(pi * t) * (to - from),
// from nearly +(to - from) down to -(to - from). Only the difference of the two angles counts.

#include "engine/anim/SlideShowLongCommand.h"

class SSC_SinRotate : public SlideShowLongCommand {
public:
    SSC_SinRotate(float from, float to, int centerX, int centerY)
        : from(from), to(to), centerX(centerX), centerY(centerY) {}

    float from;
    float to;
    int centerX;
    int centerY;

protected:
    void OnStart() override;
    void Step(int i, int n) override;

private:
    float amplitude = 0.0f;
};
