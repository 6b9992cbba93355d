#pragma once
// The ball explodes; bonus is the effect that hit it (0 for a plain match).

#include "game/field/FieldObjectCmd.h"

class OC_PlayExplode : public FieldObjectCmd {
public:
    OC_PlayExplode(int ticks, int factor, float amplitude, int bonus) : ticks(ticks), factor(factor), amplitude(amplitude), bonus(bonus) {}

    int ticks;
    int factor;
    float amplitude;
    int bonus;

protected:
    void OnRun() override;
};
