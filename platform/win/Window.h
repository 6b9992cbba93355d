#pragma once
// The window, its class and the message queue, over SDL2.
//
// SDL window events become the Windows messages the engine reads (activation, focus, paint,
// close). Input events are turned into messages by the input translation (InputTranslate.h).
// Messages can be posted without any SDL window, which is how tests drive the window procedure.

#include "platform/win/WinTypes.h"

#include <functional>
#include <string>

struct SDL_Window;
union SDL_Event;

ATOM RegisterClassA(const WNDCLASSA* wc);
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* caption, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int cmd);
BOOL UpdateWindow(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL SetForegroundWindow(HWND hwnd);
HWND GetLastActivePopup(HWND hwnd);
HWND FindWindowA(const char* className, const char* caption);
HWND GetForegroundWindow();
LONG GetWindowLongA(HWND hwnd, int index);
LONG SetWindowLongA(HWND hwnd, int index, LONG value);
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
HMENU GetMenu(HWND hwnd);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL SetWindowTextA(HWND hwnd, const char* text);
int GetSystemMetrics(int index);
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
BOOL GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);

HICON LoadIconA(HINSTANCE instance, const char* name);
HCURSOR LoadCursorA(HINSTANCE instance, const char* name);
HCURSOR SetCursor(HCURSOR cursor);
int ShowCursor(BOOL show);
HGDIOBJ GetStockObject(int object);

namespace platform {

// The SDL window behind a window handle (null for a window of another process or none).
SDL_Window* SdlWindowOf(HWND hwnd);
// The window procedure's handle for an SDL window id (for translating SDL events).
HWND WindowFromSdlId(uint32_t windowId);

// Starts SDL's video subsystem once; false when no video driver works.
bool EnsureVideo();

// Tests: make the next CreateWindowExA calls fail (as when no display can be opened).
void SetWindowCreationFails(bool fails);

// Called for every SDL event that the window layer does not handle itself; appends the
// messages it stands for. The input layer installs its translation here.
using SdlEventTranslator = std::function<void(const SDL_Event& event, HWND hwnd)>;
void SetSdlEventTranslator(SdlEventTranslator translator);

// Runs once per pump, before SDL events are read: the input script injects its events here.
using PumpHook = std::function<void()>;
void SetPumpHook(PumpHook hook);

// Pacing: when the queue is empty, PeekMessageA asks this whether the loop may wait, and until
// which timeGetTime() count. The pump then waits for an SDL event or that moment, whichever
// comes first; false (or none set) keeps the loop running without a pause.
using IdleDeadline = bool (*)(DWORD& due);
void SetIdleDeadline(IdleDeadline deadline);
// A second deadline of the same kind, for whatever the pump hook plays by the clock.
void SetPumpHookDeadline(IdleDeadline deadline);

// Messages taken off the queue since start-up (a waiting loop first lets them be handled).
uint64_t TakenMessageCount();

// Grows whenever the window's shown picture may have been lost (exposed, restored, resized,
// shown): the device then shows its picture again even when nothing in it changed.
uint64_t WindowDamageSerial();

// Appends a message to the queue as if the system had delivered it.
void QueueMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Number of messages waiting (tests).
size_t PendingMessageCount();
// Drops every waiting message (tests).
void ClearMessageQueue();

}  // namespace platform
