#pragma once
// The custom mouse cursor: a sprite drawn at the pointer in place of the system cursor while
// the pointer is over the client area. Over the window frame the system cursor comes back.

class Sprite;

// Makes the sprite the cursor (top layer, hidden until the pointer moves over the client area)
// with the point of the picture that the pointer stands for. A null sprite clears the cursor
// and gives the system cursor back.
void SetCustomCursor(Sprite* sprite, int hotX, int hotY);
// custom: the custom cursor is in use here (client area and [Game] CustomCursor on).
// show: the cursor sprite is wanted (the cursor's shown state).
void UpdateCursor(bool custom, bool show);
// Every frame: the cursor sprite to the pointer minus the hot spot.
void MoveCursorToMouse();

Sprite* GetCursorSprite();
// The sprite is wanted as the cursor (set by SetCustomCursor); passed to UpdateCursor.
bool IsCursorShown();
bool IsSystemCursorHidden();

// Called by every sprite's destructor: the cursor never points to a freed sprite.
void ForgetCursorSprite(Sprite* sprite);
