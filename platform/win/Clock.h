#pragma once
// Millisecond tick counts and sleeping. Both can be replaced for tests, so a test advances
// time by hand instead of waiting.

#include "platform/win/WinTypes.h"

DWORD timeGetTime();
DWORD GetTickCount();
void Sleep(DWORD milliseconds);

namespace platform {

using NowFunction = DWORD (*)();
using SleepFunction = void (*)(DWORD);

// Null restores the real clock or the real sleep.
void SetClock(NowFunction now, SleepFunction sleep);

// A test's clock stands in for the real one: nothing may wait for real time to pass.
bool IsClockInjected();

// Real microseconds until timeGetTime() reaches the given count (0 or less: it has). Only
// meaningful for the real clock.
long long MicrosecondsUntil(DWORD tickCount);

}  // namespace platform
