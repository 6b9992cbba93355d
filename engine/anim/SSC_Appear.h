#pragma once
// Fades the target in: alpha trunc(i * 255 / n), from 255 / n up to 255. Nothing changes at
// the start, so an owner wanting a clean fade queues SSC_SetAlpha(0) first.

#include "engine/anim/SlideShowLongCommand.h"

class SSC_Appear : public SlideShowLongCommand {
public:
    SSC_Appear() = default;

protected:
    void Step(int i, int n) override;
};
