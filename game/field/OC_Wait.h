#pragma once
// Holds the ball's queue for a number of ticks; 0 and 1 hold nothing.

#include "game/field/FieldObjectCmd.h"

class OC_Wait : public FieldObjectCmd {
public:
    explicit OC_Wait(int ticks) : ticks(ticks) {}

    int ticks;

protected:
    void OnRun() override;
};
