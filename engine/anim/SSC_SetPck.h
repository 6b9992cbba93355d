#pragma once
// Instant: shows a frame of a pack on the target, which must be a picture sprite (a
// SlideShow's own); on any other kind of sprite it does nothing. A null pack empties it.

#include "engine/anim/SlideShowCommand.h"

class Pck;

class SSC_SetPck : public SlideShowCommand {
public:
    SSC_SetPck(Pck* pack, int frame) : pack(pack), frame(frame) {}
    bool Start() override;

    Pck* pack;
    int frame;
};
