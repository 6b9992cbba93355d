#pragma once
// Moves the target in a straight line at constant speed from where it stands when the command
// starts to (x, y): the first step leaves it at the start, the last puts it on (x, y).

#include "engine/anim/SlideShowLongCommand.h"

class SSC_MorphTo : public SlideShowLongCommand {
public:
    SSC_MorphTo(int x, int y) : x(x), y(y) {}

    int x;
    int y;

protected:
    void OnStart() override;
    void Step(int i, int n) override;

private:
    int x0 = 0;
    int y0 = 0;
};
