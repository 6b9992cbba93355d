#pragma once
// Fades the ball out; an empty ball is made clear at once and holds nothing.

#include "game/field/FieldObjectCmd.h"

class OC_Dissapear : public FieldObjectCmd {
public:
    explicit OC_Dissapear(int ticks) : ticks(ticks) {}

    int ticks;

protected:
    void OnRun() override;
};
