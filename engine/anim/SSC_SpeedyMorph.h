#pragma once
// Moves the target from where it stands at the start to (x, y) along a straight line, with
// the progress eased by Curve: step i of n puts it at start + trunc(Curve(i / n) * distance).

#include "engine/anim/SlideShowLongCommand.h"

class SSC_SpeedyMorph : public SlideShowLongCommand {
public:
    SSC_SpeedyMorph(int x, int y) : x(x), y(y) {}

    // The eased progress for t in 0..1; 1 at 1, so the last step lands on (x, y).
    virtual double Curve(double t) = 0;

    int x;
    int y;

protected:
    void OnStart() override;
    void Step(int i, int n) override;

private:
    int x0 = 0;
    int y0 = 0;
};
