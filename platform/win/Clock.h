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

}  // namespace platform
