#pragma once
// An eased move of the ball to (x, y); an empty ball jumps but still holds the queue.

#include "game/field/FieldObjectCmd.h"

class OC_SinusMorphTo : public FieldObjectCmd {
public:
    OC_SinusMorphTo(int ticks, int x, int y) : ticks(ticks), x(x), y(y) {}

    int ticks;
    int x;
    int y;

protected:
    void OnRun() override;
};
