/*
 * Swaps the system pointer for a sprite and back. The shared state is one sprite, its hot spot,
 * whether it is wanted and whether the system cursor is hidden. SetCustomCursor sets that state
 * up, UpdateCursor switches between the two pointers, and MoveCursorToMouse keeps the sprite under
 * the mouse.
 */
#include "engine/scene/Cursor.h"

#include "engine/input/InputMessageHook.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Sprite.h"
#include "platform/win/Window.h"

namespace {

Sprite* cursorSprite = nullptr;
int hotSpotX = 0;
int hotSpotY = 0;
// Wanted, not drawn: hiding the sprite over the frame must not forget that it comes back.
bool shown = false;
// ShowCursor counts its calls instead of setting a state, so this flag pairs each hide with
// exactly one show.
bool systemHidden = false;

void ShowSystemCursor() {
    if (!systemHidden) return;
    ShowCursor(1);
    systemHidden = false;
}

}  // namespace

void SetCustomCursor(Sprite* sprite, int hotX, int hotY) {
    if (!sprite) {
        if (cursorSprite) cursorSprite->SetVisible(false);
        cursorSprite = nullptr;
        shown = false;
        ShowSystemCursor();
        return;
    }
    if (cursorSprite && cursorSprite != sprite) cursorSprite->SetVisible(false);
    sprite->SetLayer(LAYER_TOP);
    sprite->SetVisible(false);
    cursorSprite = sprite;
    hotSpotX = hotX;
    hotSpotY = hotY;
    shown = true;
    // If the system cursor is already hidden, the new sprite appears at once; otherwise it stays
    // hidden until UpdateCursor is called with custom true.
    UpdateCursor(systemHidden, true);
}

void UpdateCursor(bool custom, bool show) {
    if (!cursorSprite) return;
    if (custom) {
        if (!systemHidden) {
            ShowCursor(0);
            systemHidden = true;
        }
        if (cursorSprite->IsVisible() != show) cursorSprite->SetVisible(show);
    } else {
        ShowSystemCursor();
        if (cursorSprite->IsVisible()) cursorSprite->SetVisible(false);
    }
}

void MoveCursorToMouse() {
    // With the mouse at (100, 80) and a hot spot of (4, 2), the sprite goes to (96, 78).
    if (cursorSprite) cursorSprite->SetPos(MousePosition.x - hotSpotX, MousePosition.y - hotSpotY);
}

Sprite* GetCursorSprite() { return cursorSprite; }
bool IsCursorShown() { return shown; }
bool IsSystemCursorHidden() { return systemHidden; }

void ForgetCursorSprite(Sprite* sprite) {
    if (!sprite || sprite != cursorSprite) return;
    cursorSprite = nullptr;
    shown = false;
    ShowSystemCursor();
}
