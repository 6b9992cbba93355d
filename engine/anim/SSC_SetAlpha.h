#pragma once
// Instant: sets the target's alpha (0..255).

#include "engine/anim/SlideShowCommand.h"

class SSC_SetAlpha : public SlideShowCommand {
public:
    explicit SSC_SetAlpha(int alpha) : alpha(alpha) {}
    bool Start() override;

    int alpha;
};
