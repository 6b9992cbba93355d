#pragma once
// A small hop and a fall to (x, y): a parabola through the start whose end misses the target
// by a random spread of -64..63 pixels on each axis, which the last step removes by putting
// the target exactly on (x, y). The start draws two numbers from the runtime generator
// (the x spread, then the y spread). The direction is kept for callers and not used.

#include "engine/anim/MoveEnds.h"
#include "engine/anim/SlideShowLongCommand.h"

class SSC_RoundFallCmd : public SlideShowLongCommand, public MoveEnds {
public:
    SSC_RoundFallCmd(int x, int y, int direction) : MoveEnds(x, y), direction(direction) {}

    int direction;

protected:
    void OnStart() override;
    void Step(int i, int n) override;

private:
    int vx = 0;
    int vy = 0;
    float accel = 0.0f;
};
