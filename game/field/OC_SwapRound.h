#pragma once
// A half circle of the ball to (x, y).

#include "game/field/FieldObjectCmd.h"

class OC_SwapRound : public FieldObjectCmd {
public:
    OC_SwapRound(int ticks, int x, int y, int direction) : ticks(ticks), x(x), y(y), direction(direction) {}

    int ticks;
    int x;
    int y;
    int direction;

protected:
    void OnRun() override;
};
