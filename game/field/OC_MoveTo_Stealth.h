#pragma once
// Puts the ball at (x, y) and its scale in one invisible step.

#include "game/field/FieldObjectCmd.h"

class OC_MoveTo_Stealth : public FieldObjectCmd {
public:
    OC_MoveTo_Stealth(int x, int y, float scale) : x(x), y(y), scale(scale) {}

    int x;
    int y;
    float scale;

protected:
    void OnRun() override;
};
