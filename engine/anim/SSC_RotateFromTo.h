#pragma once
// Turns the target about its centre from one angle to another (radians), evenly.

#include "engine/anim/SlideShowLongCommand.h"

class SSC_RotateFromTo : public SlideShowLongCommand {
public:
    SSC_RotateFromTo(double from, double to) : from(from), to(to) {}

    double from;
    double to;

protected:
    void OnStart() override;
    void Step(int i, int n) override;
};
