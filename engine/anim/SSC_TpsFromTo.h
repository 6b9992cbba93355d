#pragma once
// Changes the logic tick rate step by step from one rate to another (single precision,
// truncated); the tick after each step already runs at the new rate. The target is not
// used, and nothing restores the rate when the command is stopped.

#include "engine/anim/SlideShowLongCommand.h"

class SSC_TpsFromTo : public SlideShowLongCommand {
public:
    SSC_TpsFromTo(int from, int to) : from(from), to(to) {}

    int from;
    int to;

protected:
    void Step(int i, int n) override;
};
