#include "engine/anim/SlideShowLongCommand.h"

#include <cstdint>

void SlideShowLongCommand::PreTick() {
    if (armed) {
        armed = 0;
        step = 1;
    }
}

void SlideShowLongCommand::Tick() {
    if (step < 1 || step > duration) return;
    Step(step, duration);
    ++step;
    // The report may make the queue kill this command and start the next one; nothing of
    // this command is touched after it.
    if (step > duration) Notify(0, 0, 0);
}

bool SlideShowLongCommand::Start() {
    armed = 1;
    OnStart();
    return false;
}

void SlideShowLongCommand::Stop() { step = 0; }

int SlideShowLongCommand::LerpStep(int a, int b, int i, int n) {
    if (n <= 1) return a;
    // 64-bit product: screen coordinates times long durations stay exact.
    int64_t offset = static_cast<int64_t>(b - a) * (i - 1) / (n - 1);
    return static_cast<int>(a + offset);
}
