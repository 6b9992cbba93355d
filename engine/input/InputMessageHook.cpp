/*
 * Translates window messages into queued events. Mouse messages walk the zone list from the
 * highest priority down, while key messages are queued under a common tag. The walks only push
 * events and update zone flags; no owner runs during them, so the list cannot change under the
 * loop.
 */
#include "engine/input/InputMessageHook.h"

#include "engine/app/CallbackNode.h"
#include "engine/input/InputEventRing.h"
#include "engine/input/InputZone.h"

MousePositionState MousePosition;

namespace {

int inputMode = 0;

namespace F = InputZoneFlags;

void PushZoneEvent(const InputZone* zone, int code, int px, int py) {
    // Coordinates become relative to the zone: pointer (130, 60) over a zone at (100, 50) gives
    // (30, 10). A leave event can carry values outside the zone.
    PushInputEvent(zone->id, code, px - zone->x, py - zone->y);
}

}  // namespace

void SetInputMode(int bits) {
    bool wanted = (bits & (INPUT_MODE_MOUSE | INPUT_MODE_KEYBOARD)) != 0;
    bool had = (inputMode & (INPUT_MODE_MOUSE | INPUT_MODE_KEYBOARD)) != 0;
    // Only a change between no bits and some bits touches the hook list, so going from mouse to
    // mouse plus keyboard does not add the hook twice.
    if (wanted && !had) AddMessageHook(INPUT_HOOK_PRIORITY, InputMessageHook);
    if (!wanted && had) RemoveMessageHook(InputMessageHook);
    inputMode = bits;
}

int GetInputMode() { return inputMode; }

void InputButtonWalk(int eventBit, int px, int py) {
    for (InputZone* zone = InputZoneList; zone; zone = zone->next) {
        if (zone->flags & F::DISABLED) continue;
        // An opaque zone stops a button only if it listens for it: flags 0x408 hold back a left
        // press but let a right press reach the zones below.
        if (!zone->Contains(px, py) || !(zone->flags & eventBit)) continue;
        PushZoneEvent(zone, eventBit, px, py);
        if (zone->flags & F::OPAQUE) return;
    }
}

void InputMoveWalk(int px, int py) {
    bool blocked = false;
    for (InputZone* zone = InputZoneList; zone; zone = zone->next) {
        int flags = zone->flags;
        if (flags & F::DISABLED) {
            // Disabled while the pointer was inside (flags set directly): it leaves now, so
            // the owner's hover look does not stay behind.
            if (flags & F::INSIDE) {
                zone->flags &= ~F::INSIDE;
                if (flags & F::LEAVE) PushZoneEvent(zone, F::LEAVE, px, py);
            }
            continue;
        }
        bool inside = zone->Contains(px, py);
        // A zone that is still under the pointer also gets its leave when an opaque zone above now
        // covers it. As the upper zone comes first in the list, its enter is queued before this
        // leave.
        if ((flags & F::INSIDE) && (flags & F::LEAVE) && (!inside || blocked)) {
            zone->flags &= ~F::INSIDE;
            PushZoneEvent(zone, F::LEAVE, px, py);
        }
        if (inside && !blocked) {
            if (!(zone->flags & F::INSIDE) && (flags & F::ENTER)) {
                zone->flags |= F::INSIDE;
                PushZoneEvent(zone, F::ENTER, px, py);
            }
            if (flags & F::MOVE) PushZoneEvent(zone, F::MOVE, px, py);
            // Opacity counts here only for zones that take enter or move events; one that listens
            // for buttons alone does not cut off hovering below it.
            if ((flags & F::OPAQUE) && (flags & (F::ENTER | F::MOVE))) blocked = true;
        }
    }
}

int InputMessageHook(HWND, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
    if (inputMode & INPUT_MODE_MOUSE) {
        bool mouse = true;
        switch (msg) {
            case WM_MOUSEMOVE:
                MousePosition.x = LOWORD(static_cast<uintptr_t>(lParam));
                MousePosition.y = HIWORD(static_cast<uintptr_t>(lParam));
                InputMoveWalk(MousePosition.x, MousePosition.y);
                break;
            // Button messages use the position of the last move, so zone hits agree with what the
            // widgets read from MousePosition.
            case WM_LBUTTONDOWN: InputButtonWalk(F::LEFT_DOWN, MousePosition.x, MousePosition.y); break;
            case WM_LBUTTONUP: InputButtonWalk(F::LEFT_UP, MousePosition.x, MousePosition.y); break;
            case WM_LBUTTONDBLCLK: InputButtonWalk(F::LEFT_DOUBLE, MousePosition.x, MousePosition.y); break;
            case WM_RBUTTONDOWN: InputButtonWalk(F::RIGHT_DOWN, MousePosition.x, MousePosition.y); break;
            case WM_RBUTTONUP: InputButtonWalk(F::RIGHT_UP, MousePosition.x, MousePosition.y); break;
            case WM_RBUTTONDBLCLK: InputButtonWalk(F::RIGHT_DOUBLE, MousePosition.x, MousePosition.y); break;
            default: mouse = false; break;
        }
        // Other messages must not get here, as their wParam means something else: key code 0x41
        // has the MK_LBUTTON bit set and would look like a held button.
        if (mouse) MousePosition.leftButton = (wParam & MK_LBUTTON) ? 1 : 0;
    }
    if (inputMode & INPUT_MODE_KEYBOARD) {
        const int code = static_cast<int>(wParam);
        switch (msg) {
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN:
                // The offsets keep the kinds of key event apart: the A key gives 0x141 when
                // pressed and 0x241 when released, while its character arrives unshifted as 0x61
                // or 0x41.
                PushInputEvent(KeyboardEventTag, code + 0x100, MousePosition.x, MousePosition.y);
                break;
            case WM_KEYUP:
            case WM_SYSKEYUP:
                PushInputEvent(KeyboardEventTag, code + 0x200, MousePosition.x, MousePosition.y);
                break;
            case WM_CHAR:
            case WM_SYSCHAR:
                PushInputEvent(KeyboardEventTag, code, MousePosition.x, MousePosition.y);
                break;
            default:
                break;
        }
    }
    // The same result is returned whether or not the message led to an event.
    return 1;
}
