#pragma once
// A straight move to (x, y) eased by its curve. Slow, fast, slow: t - sin(2 pi t) / (2 pi).

#include "engine/anim/SSC_SpeedyMorph.h"

class SSC_SinusMorphTo : public SSC_SpeedyMorph {
public:
    SSC_SinusMorphTo(int x, int y) : SSC_SpeedyMorph(x, y) {}
    double Curve(double t) override;
};
