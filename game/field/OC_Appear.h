#pragma once
// Fades the ball in; an empty ball is made opaque at once and holds nothing.

#include "game/field/FieldObjectCmd.h"

class OC_Appear : public FieldObjectCmd {
public:
    explicit OC_Appear(int ticks) : ticks(ticks) {}

    int ticks;

protected:
    void OnRun() override;
};
