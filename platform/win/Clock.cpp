#include "platform/win/Clock.h"

#include <chrono>
#include <thread>

namespace {

platform::NowFunction nowOverride = nullptr;
platform::SleepFunction sleepOverride = nullptr;

DWORD RealNow() {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    // Start at a non-zero count: 0 means "never" to the tick gate.
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now() - start).count()) + 1000u;
}

}  // namespace

DWORD timeGetTime() { return nowOverride ? nowOverride() : RealNow(); }

DWORD GetTickCount() { return timeGetTime(); }

void Sleep(DWORD milliseconds) {
    if (sleepOverride) {
        sleepOverride(milliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

namespace platform {

void SetClock(NowFunction now, SleepFunction sleep) {
    nowOverride = now;
    sleepOverride = sleep;
}

}  // namespace platform
