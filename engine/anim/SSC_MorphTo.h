#pragma once
// Moves the target in a straight line at constant speed from where it stands when the command
// starts to (x, y): the first step leaves it at the start, the last puts it on (x, y).

#include "engine/anim/MoveEnds.h"
#include "engine/anim/SlideShowLongCommand.h"

class SSC_MorphTo : public SlideShowLongCommand, public MoveEnds {
public:
    SSC_MorphTo(int x, int y) : MoveEnds(x, y) {}

protected:
    void OnStart() override;
    void Step(int i, int n) override;
};
