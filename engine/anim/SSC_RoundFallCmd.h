#pragma once
// A small hop and a fall to (x, y): a parabola through the start whose end misses the target
// by a random spread of -64..63 pixels on each axis, which the last step removes by putting
// the target exactly on (x, y). The start draws two numbers from the runtime generator
// (the x spread, then the y spread). The direction is kept for callers and not used.

#include "engine/anim/SlideShowLongCommand.h"

class SSC_RoundFallCmd : public SlideShowLongCommand {
public:
    SSC_RoundFallCmd(int x, int y, int direction) : x(x), y(y), direction(direction) {}

    int x;
    int y;
    int direction;

protected:
    void OnStart() override;
    void Step(int i, int n) override;

private:
    int x0 = 0;
    int y0 = 0;
    int vx = 0;
    int vy = 0;
    float accel = 0.0f;
};
