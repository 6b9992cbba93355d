#pragma once
// Fades the target out: alpha trunc((1 - i / n) * 255), down to 0 at the last step.

#include "engine/anim/SlideShowLongCommand.h"

class SSC_Dissapear : public SlideShowLongCommand {
public:
    SSC_Dissapear() = default;

protected:
    void Step(int i, int n) override;
};
