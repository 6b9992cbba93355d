#pragma once
// Scales the target about its centre from one factor to another, evenly over the duration.

#include "engine/anim/SlideShowLongCommand.h"

class SSC_ScaleFromTo : public SlideShowLongCommand {
public:
    SSC_ScaleFromTo(double from, double to) : from(from), to(to) {}

    double from;
    double to;

protected:
    void OnStart() override;
    void Step(int i, int n) override;
};
