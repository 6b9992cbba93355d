#pragma once
// Instant: ends the effect of the target, which must be an effect sprite (a SlideShowFX's
// own): its emitters are deleted and their particles fly out their lives. On any other kind
// of sprite it does nothing.

#include "engine/anim/SlideShowCommand.h"

class SSC_FXDone : public SlideShowCommand {
public:
    SSC_FXDone() = default;
    bool Start() override;
};
