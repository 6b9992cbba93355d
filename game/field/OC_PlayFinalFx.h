#pragma once
// The final effect of a bonus bursts on the ball.

#include "game/field/FieldObjectCmd.h"

class OC_PlayFinalFx : public FieldObjectCmd {
public:
    OC_PlayFinalFx(int ticks, int bonus) : ticks(ticks), bonus(bonus) {}

    int ticks;
    int bonus;

protected:
    void OnRun() override;
};
