#pragma once
// A straight move to (x, y) eased by its curve. Accelerating: t squared.

#include "engine/anim/SSC_SpeedyMorph.h"

class SSC_SpeedUpTo : public SSC_SpeedyMorph {
public:
    SSC_SpeedUpTo(int x, int y) : SSC_SpeedyMorph(x, y) {}
    double Curve(double t) override;
};
