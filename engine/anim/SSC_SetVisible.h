#pragma once
// Instant: shows or hides the target.

#include "engine/anim/SlideShowCommand.h"

class SSC_SetVisible : public SlideShowCommand {
public:
    explicit SSC_SetVisible(bool visible) : visible(visible) {}
    bool Start() override;

    bool visible;
};
