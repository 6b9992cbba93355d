#pragma once
// A hop and a fall of the ball toward (x, y), fading out.

#include "game/field/FieldObjectCmd.h"

class OC_FallRound : public FieldObjectCmd {
public:
    OC_FallRound(int ticks, int x, int y, int direction) : ticks(ticks), x(x), y(y), direction(direction) {}

    int ticks;
    int x;
    int y;
    int direction;

protected:
    void OnRun() override;
};
