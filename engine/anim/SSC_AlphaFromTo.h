#pragma once
// Fades the target's alpha from one value to another, computed in single precision and
// truncated: the first step is already one step past from, the last is to.

#include "engine/anim/SlideShowLongCommand.h"

class SSC_AlphaFromTo : public SlideShowLongCommand {
public:
    SSC_AlphaFromTo(float from, float to) : from(from), to(to) {}

    float from;
    float to;

protected:
    void Step(int i, int n) override;
};
