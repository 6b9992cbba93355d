#pragma once
// Instant: scales the target by s on both axes.

#include "engine/anim/SlideShowCommand.h"

class SSC_SetScale : public SlideShowCommand {
public:
    explicit SSC_SetScale(float s) : s(s) {}
    bool Start() override;

    float s;
};
