#pragma once
// The engine's own use of the application framework: its start and stop, one engine frame
// (cursor, at most one logic tick, the sweep of dead actors, input delivery, drawing), the
// window hook (activation, painting, the fixed window size, the cursor), suspension while the
// game's pause screen is up, quitting, and the engine settings.

#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>

inline constexpr int32_t ENGINE_HOOK_PRIORITY = 0x8800;

// From the game's init callback, once the renderer is up: input on, the window hook in the
// hook list, active as the window really is, not suspended, no quit; then the engine settings
// of the current settings file ([Game] CustomCursor, FXSystemPath, PicturesPath, [Debug]
// psLiveUpdate, ShiftEnable).
void StartEngine();
// From the game's shutdown callback: every actor goes, the window hook leaves the list.
void StopEngine();

// One frame; false once a quit was requested.
bool EngineFrame();
// Draws the sprite chain into one frame. Never runs inside an open frame or inside itself:
// then it only asks for a redraw, which the next engine frame makes.
void RenderFrame();
// A frame outside the frame loop (activation, painting). Inside an engine frame or while the
// display is being reset it only asks for a redraw.
void RedrawNow();
// The current engine frame still completes; it returns false.
void RequestQuit();

void SetSuspended(bool suspended);
bool IsSuspended();
bool IsAppActive();
bool IsQuitRequested();
// A redraw was asked for while drawing was not possible.
bool IsRedrawPending();

// Full screen <-> window; [Game] Fullscreen of the current settings file follows.
void ToggleFullscreen();

// The engine settings (defaults until StartEngine read them).
// (The effect folder and live-update switch are the effect library's: EffectLibrary.h.)
std::string GetPicturesFolder();
bool IsCustomCursorEnabled();

int EngineWindowHook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
