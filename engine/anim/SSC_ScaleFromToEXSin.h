#pragma once
// Scales the target about its centre, each axis on its own, along a quarter sine wave:
// c = sin(pi * phase + t * pi / 2), scale = from + (to - from) * c. With phase 0 it eases out
// to the end values; with phase 0.5 it eases back from the end values to the start ones.

#include "engine/anim/SlideShowLongCommand.h"

class SSC_ScaleFromToEXSin : public SlideShowLongCommand {
public:
    SSC_ScaleFromToEXSin(double fromX, double fromY, double toX, double toY, double phase)
        : fromX(fromX), fromY(fromY), toX(toX), toY(toY), phase(phase) {}

    double fromX;
    double fromY;
    double toX;
    double toY;
    double phase;

protected:
    void OnStart() override;
    void Step(int i, int n) override;
};
