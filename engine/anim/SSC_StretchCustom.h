#pragma once
// Swells the target to 1.5 times its base scale at half time and brings it back to the base
// scale at the last step (a linear tent over the duration).

#include "engine/anim/SlideShowLongCommand.h"

class SSC_StretchCustom : public SlideShowLongCommand {
public:
    explicit SSC_StretchCustom(float base) : base(base) {}

    float base;

protected:
    void Step(int i, int n) override;
};
