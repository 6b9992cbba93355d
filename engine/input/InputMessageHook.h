#pragma once
// The message hook that turns mouse and key messages into queued input events: mouse messages
// are matched against the zone list, key messages go to the keyboard tag.

#include "platform/win/WinTypes.h"

inline constexpr int INPUT_MODE_MOUSE = 0x1;
inline constexpr int INPUT_MODE_KEYBOARD = 0x2;
inline constexpr int INPUT_HOOK_PRIORITY = 0x8100;

// Client pixels of the last WM_MOUSEMOVE; the left button from the last mouse message.
// Widgets read it directly (a slider drag follows the pointer while the button is down).
struct MousePositionState {
    int x = 0;
    int y = 0;
    int leftButton = 0;
};
extern MousePositionState MousePosition;

// Bit 0 mouse events, bit 1 keyboard events. The hook enters the hook list with the first
// mode that has a bit and leaves it when no bit is left.
void SetInputMode(int bits);
int GetInputMode();

int InputMessageHook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

// The walks over the zone list (the hook's mouse handling).
void InputMoveWalk(int px, int py);
void InputButtonWalk(int eventBit, int px, int py);
