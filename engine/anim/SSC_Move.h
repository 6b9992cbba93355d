#pragma once
// Instant: puts the target at (x, y).

#include "engine/anim/SlideShowCommand.h"

class SSC_Move : public SlideShowCommand {
public:
    SSC_Move(int x, int y) : x(x), y(y) {}
    bool Start() override;

    int x;
    int y;
};
