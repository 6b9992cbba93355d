#pragma once
// Watches SDL's event queue for what the keyboard stand-in needs: which of our windows has the
// keyboard focus and which keys are down. Events pushed by the input script pass the watch as
// real ones do, so a scripted focus loss or key press counts like a real one.

#include "platform/win/WinTypes.h"

namespace platform {

// Starts watching once SDL's video is up; false when there is no video.
bool EnsureInputWatch();

// The window has the keyboard focus. Before any focus event for it arrived: SDL's own flag, or,
// under a driver without a window manager (offscreen, dummy), simply being shown.
bool WindowHasFocus(HWND hwnd);

// The key (an SDL scancode) is down, by SDL's keyboard state or by the events seen.
bool IsSdlKeyDown(int sdlScancode);

}  // namespace platform
