#include "platform/win/Clock.h"

#include <chrono>
#include <cstdint>
#include <thread>

namespace {

platform::NowFunction nowOverride = nullptr;
platform::SleepFunction sleepOverride = nullptr;

constexpr DWORD FIRST_COUNT = 1000u;

std::chrono::steady_clock::time_point Start() {
    static const auto start = std::chrono::steady_clock::now();
    return start;
}

// The count starts with the program, not with its first question, so that the times it
// reports of itself (the first frame) count from the start.
const auto startedWithTheProgram = Start();

DWORD RealNow() {
    using namespace std::chrono;
    // Start at a non-zero count: 0 means "never" to the tick gate.
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now() - Start()).count()) + FIRST_COUNT;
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

bool IsClockInjected() { return nowOverride != nullptr || sleepOverride != nullptr; }

long long MicrosecondsUntil(DWORD tickCount) {
    using namespace std::chrono;
    // The count turns over after 49 days like the system's; the difference is taken the same way.
    const DWORD now = RealNow();
    const auto ahead = static_cast<int32_t>(tickCount - now);
    if (ahead <= 0) return 0;
    // The count becomes tickCount at the start of that millisecond since the clock's start.
    const auto at = Start() + milliseconds(static_cast<long long>(now - FIRST_COUNT) + ahead);
    return duration_cast<microseconds>(at - steady_clock::now()).count();
}

}  // namespace platform
