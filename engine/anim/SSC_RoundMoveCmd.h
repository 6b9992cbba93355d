#pragma once
// Swings the target along a half circle from where it stands to (x, y), about the midpoint of
// the two positions. With direction +1 the swing runs from the start to the target when the
// target lies lower on the screen (or level and to the right), with -1 when it lies higher;
// otherwise it runs the mirrored half circle from the target side. The last step always puts
// the target exactly on (x, y). Two balls swapping places take opposite directions.

#include "engine/anim/MoveEnds.h"
#include "engine/anim/SlideShowLongCommand.h"

class SSC_RoundMoveCmd : public SlideShowLongCommand, public MoveEnds {
public:
    SSC_RoundMoveCmd(int x, int y, int direction) : MoveEnds(x, y), direction(direction) {}

    int direction;

protected:
    void OnStart() override;
    void Step(int i, int n) override;

private:
    int dx = 0;
    int dy = 0;
    float angle = 0.0f;
    int radius = 0;
};
