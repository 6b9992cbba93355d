#pragma once
// The window, its class and the message queue, over SDL2.
//
// The windows of this process (and the other running copy's, reached through its claim) and
// the queue their messages wait in. The event pump (EventPump.h) fills the queue from SDL's
// window events and, through the input translation (InputTranslate.h), its input events.
// Messages can be posted without any SDL window, which is how tests drive the window procedure.

#include "platform/win/EventPump.h"
#include "platform/win/WinTypes.h"

#include <string>

struct SDL_Window;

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

// Tests: make the next CreateWindowExA calls fail (as when no display can be opened).
void SetWindowCreationFails(bool fails);

// Messages taken off the queue since start-up (a waiting loop first lets them be handled).
uint64_t TakenMessageCount();

// For the event pump: the window that takes input (the first of this process with an SDL
// window), a message posted to every window of this process, and the other copies' restore
// and raise requests carried out on the windows that hold the claim.
HWND InputWindow();
void PostToEveryWindow(UINT msg);
void ServeInstanceRequests();

// Appends a message to the queue as if the system had delivered it.
void QueueMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Number of messages waiting (tests).
size_t PendingMessageCount();
// Drops every waiting message (tests).
void ClearMessageQueue();

}  // namespace platform
