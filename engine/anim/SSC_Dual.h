#pragma once
// Runs two or three long commands at the same time, as one step of a queue: the second and
// third take the first one's duration, and the dual reports once all of them have finished.
// It owns its commands and kills them when it is destroyed.

#include "engine/anim/SlideShowCommand.h"

class SSC_Dual : public SlideShowCommand {
public:
    SSC_Dual(SlideShowCommand* first, SlideShowCommand* second, SlideShowCommand* third = nullptr);
    ~SSC_Dual() override;

    bool Start() override;
    void Stop() override;
    int OnMessage(int senderTag, int a, int code, int value) override;

    int GetUnfinished() const { return unfinished; }

private:
    static constexpr int kParts = 3;
    SlideShowCommand* parts[kParts] = {};
    // Which parts are still running; a part is counted off only once, by its end report.
    bool running[kParts] = {};
    int unfinished = 0;
};
