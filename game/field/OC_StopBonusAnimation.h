#pragma once
// Ends the final effect and the flyer of the ball.

#include "game/field/FieldObjectCmd.h"

class OC_StopBonusAnimation : public FieldObjectCmd {
public:
    OC_StopBonusAnimation() = default;

protected:
    void OnRun() override;
};
