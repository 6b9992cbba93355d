#pragma once
// Moves the target from where it stands at the start to (x, y) along a straight line, with
// the progress eased by Curve: step i of n puts it at start + trunc(Curve(i / n) * distance).

#include "engine/anim/MoveEnds.h"
#include "engine/anim/SlideShowLongCommand.h"

class SSC_SpeedyMorph : public SlideShowLongCommand, public MoveEnds {
public:
    SSC_SpeedyMorph(int x, int y) : MoveEnds(x, y) {}

    // The eased progress for t in 0..1; 1 at 1, so the last step lands on (x, y).
    virtual double Curve(double t) = 0;

protected:
    void OnStart() override;
    void Step(int i, int n) override;
};
