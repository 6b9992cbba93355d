#pragma once
// A straight move to (x, y) eased by its curve. Decelerating: the square root of t.

#include "engine/anim/SSC_SpeedyMorph.h"

class SSC_SpeedDownTo : public SSC_SpeedyMorph {
public:
    SSC_SpeedDownTo(int x, int y) : SSC_SpeedyMorph(x, y) {}
    double Curve(double t) override;
};
