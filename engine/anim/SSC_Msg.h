#pragma once
// An instant command that reports (0, code, value) to its queue, which passes it on to its
// owner: how owners learn that an animation has reached a chosen point.

#include "engine/anim/SlideShowCommand.h"

class SSC_Msg : public SlideShowCommand {
public:
    SSC_Msg(int code, int value) : code(code), value(value) {}

    bool Start() override;

    int code;
    int value;
};
