#pragma once
// Instant: moves the target to another layer.

#include "engine/anim/SlideShowCommand.h"

class SSC_SetLayer : public SlideShowCommand {
public:
    explicit SSC_SetLayer(int layer) : layer(layer) {}
    bool Start() override;

    int layer;
};
