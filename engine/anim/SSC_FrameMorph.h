#pragma once
// Plays the frames of a pack on the target picture from one frame to another, both shown.
// Its own duration (|from - to| + 1) gives one frame per tick; another duration repeats or
// skips frames, since each step shows Lerp(from, to). On a target that is not a picture
// sprite it only waits.

#include "engine/anim/SlideShowLongCommand.h"

class Pck;

class SSC_FrameMorph : public SlideShowLongCommand {
public:
    SSC_FrameMorph(Pck* pack, int from, int to);

    Pck* pack;
    int from;
    int to;

protected:
    void Step(int i, int n) override;
};
