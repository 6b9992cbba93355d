#pragma once
// Holds its queue for a number of ticks and does nothing else.

#include "engine/anim/SlideShowLongCommand.h"

class SSC_Wait : public SlideShowLongCommand {
public:
    explicit SSC_Wait(int ticks) { SetDuration(ticks); }

protected:
    void Step(int, int) override {}
};
