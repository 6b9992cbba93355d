#pragma once
// Plays a whole pack forwards, one frame per tick, from frame 0 to the last frame. A pack
// without frames (or none) shows frame 0 for one tick.

#include "engine/anim/SSC_FrameMorph.h"

class SSC_Forward : public SSC_FrameMorph {
public:
    explicit SSC_Forward(Pck* pack);
};
