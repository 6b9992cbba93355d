#pragma once
// Plays a whole pack backwards, one frame per tick, from the last frame to frame 0. A pack
// without frames (or none) shows frame 0 for one tick.

#include "engine/anim/SSC_FrameMorph.h"

class SSC_Backward : public SSC_FrameMorph {
public:
    explicit SSC_Backward(Pck* pack);
};
