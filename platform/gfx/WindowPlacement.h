#pragma once
// Window placement over SDL: the window rectangle and SetWindowPos, as the renderer's switch
// between window and full screen uses them. The window rectangle is the client rectangle
// here (the window manager draws the frame).

#include "platform/win/WinTypes.h"

inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(static_cast<intptr_t>(-1));
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(static_cast<intptr_t>(-2));

inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_FRAMECHANGED = 0x0020;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;

inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXFIXEDFRAME = 7;
inline constexpr int SM_CYFIXEDFRAME = 8;

BOOL GetWindowRect(HWND hwnd, RECT* rect);
// While the window is full screen (the desktop taken as it is), a move or size is not applied
// to it; the frame follows the window's style (a caption gives a frame).
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);

namespace platform::gfx {
// The window's icon from a PNG file; false (and no change) when it cannot be read.
bool SetWindowIconFromFile(HWND hwnd, const char* path);
}  // namespace platform::gfx
