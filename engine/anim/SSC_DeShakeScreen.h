#pragma once
// Instant: puts the whole view back to normal after a shake (or a zoom). The target is not
// used, so any queue can run it.

#include "engine/anim/SlideShowCommand.h"

class SSC_DeShakeScreen : public SlideShowCommand {
public:
    SSC_DeShakeScreen() = default;
    bool Start() override;
};
