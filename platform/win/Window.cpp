/*
 * Puts a small Win32 window and message interface on top of SDL, with one list of windows and one
 * message queue shared by the functions here. A window handle is the address of its list entry,
 * and calls look it up there before using it. Posted messages wait in the queue until PeekMessageA
 * or GetMessageA takes them; DispatchMessageA then hands them to SendMessageA, which calls the
 * window procedure directly. Peeking also runs the event pump, so a program's message loop is what
 * keeps SDL events moving. A class must be registered before a window of it is created. An entry
 * can also stand for another running copy's window, and then only carries restore and raise
 * requests to it.
 */
#include "platform/win/Window.h"

#include "platform/win/Clock.h"
#include "platform/win/SingleInstance.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct WinWindow {
    std::string className;
    std::string caption;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HMENU menu = nullptr;
    SDL_Window* sdl = nullptr;
    bool remote = false;  // the window of another running copy, reached through SingleInstance
    bool shown = false;
    // On a window of this process, the claim whose requests ServeInstanceRequests carries out, or
    // null. On a remote entry, the link to the other copy; FindWindowA always sets it, so the
    // remote branches use it without a null check.
    std::unique_ptr<platform::SingleInstance> instance;
};

namespace {

std::map<std::string, WNDCLASSA> classes;
// Entries are held by pointer so that their addresses, which are the handles callers keep, stay
// the same when the vector grows or shrinks.
std::vector<std::unique_ptr<WinWindow>> windows;
std::deque<MSG> queue;
bool creationFails = false;
int cursorCount = 0;
HCURSOR currentCursor = nullptr;
// The address of this and the next two variables serves as a non-null handle; their values are not
// used.
int stockBrush = 0;
int arrowCursor = 0;
int applicationIcon = 0;
// Counts only messages removed by TakeMatching. Messages dropped by DestroyWindow or
// ClearMessageQueue do not add to it.
uint64_t takenMessages = 0;

// Compares addresses without reading through the handle, so a handle to an erased window gives
// null. Call it again after any message sent to a window procedure, since the procedure may have
// destroyed the window.
WinWindow* Live(HWND hwnd) {
    for (auto& w : windows)
        if (w.get() == hwnd) return w.get();
    return nullptr;
}

void Post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    MSG m;
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = timeGetTime();
    queue.push_back(m);
}

bool PaintQueued(HWND hwnd) {
    return std::any_of(queue.begin(), queue.end(),
                       [&](const MSG& m) { return m.hwnd == hwnd && m.message == WM_PAINT; });
}

// A null window accepts messages for every window, and 0, 0 means no range limit. WM_QUIT passes
// any window filter because it belongs to no window; otherwise a loop reading for one window would
// not see it.
bool Matches(const MSG& m, HWND hwnd, UINT lo, UINT hi) {
    if (hwnd && m.hwnd != hwnd && m.message != WM_QUIT) return false;
    if (lo == 0 && hi == 0) return true;
    return m.message >= lo && m.message <= hi;
}

}  // namespace

namespace platform {

SDL_Window* SdlWindowOf(HWND hwnd) {
    WinWindow* w = Live(hwnd);
    return w ? w->sdl : nullptr;
}

HWND WindowFromSdlId(uint32_t windowId) {
    for (auto& w : windows)
        if (w->sdl && SDL_GetWindowID(w->sdl) == windowId) return w.get();
    return nullptr;
}

void SetWindowCreationFails(bool fails) { creationFails = fails; }

HWND InputWindow() {
    for (auto& w : windows)
        if (!w->remote && w->sdl) return w.get();
    return nullptr;
}

// Only appends to the queue; no window procedure runs here, so the list cannot change during the
// loop.
void PostToEveryWindow(UINT msg) {
    for (auto& w : windows)
        if (!w->remote) Post(w.get(), msg, 0, 0);
}

void ServeInstanceRequests() {
    for (auto& w : windows)
        if (w->instance) {
            for (SingleInstance::Request r : w->instance->TakeRequests()) {
                // Remote entries have an instance too, but no SDL window to act on.
                if (!w->sdl) continue;
                if (r == SingleInstance::Request::Restore) SDL_RestoreWindow(w->sdl);
                if (r == SingleInstance::Request::Raise) SDL_RaiseWindow(w->sdl);
            }
        }
}

void QueueMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { Post(hwnd, msg, wParam, lParam); }

uint64_t TakenMessageCount() { return takenMessages; }

size_t PendingMessageCount() { return queue.size(); }

void ClearMessageQueue() { queue.clear(); }

}  // namespace platform

// A second registration of a name fails and leaves the first in place. The atom is the number of
// classes so far: the first gets 1, the second 2, and 0 is left to mean failure.
ATOM RegisterClassA(const WNDCLASSA* wc) {
    if (!wc || !wc->lpszClassName) return 0;
    if (classes.count(wc->lpszClassName)) return 0;
    classes[wc->lpszClassName] = *wc;
    return static_cast<ATOM>(classes.size());
}

HWND CreateWindowExA(DWORD exStyle, const char* className, const char* caption, DWORD style, int x, int y,
                     int width, int height, HWND, HMENU menu, HINSTANCE, void*) {
    if (creationFails || !className) return nullptr;
    auto cls = classes.find(className);
    if (cls == classes.end()) return nullptr;
    if (!platform::EnsureVideo()) return nullptr;

    // The window starts hidden and appears only through ShowWindow.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL;
    if (style & WS_POPUP) flags |= SDL_WINDOW_BORDERLESS;
    int px = x == CW_USEDEFAULT ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : x;
    int py = y == CW_USEDEFAULT ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : y;
    int w = width == CW_USEDEFAULT ? 800 : width;
    int h = height == CW_USEDEFAULT ? 600 : height;
    // The renderer's picture is 8 bits a channel with no alpha and no depth: a window of the
    // same kind takes it by a plain copy (SDL's defaults would allow 16-bit colour).
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // SDL reads the GL attributes while creating the window, so they have to be set before this
    // call.
    SDL_Window* sdl = SDL_CreateWindow(caption ? caption : "", px, py, w, h, flags);
    if (!sdl) {
        // Some drivers cannot give a GL window; the renderer then fails in its own way.
        sdl = SDL_CreateWindow(caption ? caption : "", px, py, w, h, flags & ~SDL_WINDOW_OPENGL);
        if (!sdl) return nullptr;
    }

    auto window = std::make_unique<WinWindow>();
    window->className = className;
    window->caption = caption ? caption : "";
    window->proc = cls->second.lpfnWndProc;
    window->style = style;
    window->exStyle = exStyle;
    window->menu = menu;
    window->sdl = sdl;
    // The claim is looked up by class and caption, so both must equal those given to ClaimFirst.
    // Without a claim the window still works, with a null instance.
    window->instance = platform::SingleInstance::TakeClaim(window->className, window->caption);
    HWND hwnd = window.get();
    // The entry must be in the list before the first message, because SendMessageA ignores handles
    // that are not in it.
    windows.push_back(std::move(window));

    // Both limits start at the requested size. A procedure that leaves them alone gets a fixed
    // window: a request for 800 x 600 can then be neither shrunk nor enlarged.
    MINMAXINFO info{};
    info.ptMinTrackSize = {w, h};
    info.ptMaxTrackSize = {w, h};
    SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    if (WinWindow* live = Live(hwnd); live && live->sdl) {
        SDL_SetWindowMinimumSize(live->sdl, info.ptMinTrackSize.x, info.ptMinTrackSize.y);
        SDL_SetWindowMaximumSize(live->sdl, info.ptMaxTrackSize.x, info.ptMaxTrackSize.y);
    }
    SendMessageA(hwnd, WM_CREATE, 0, 0);
    // The procedure may have destroyed the window during creation; the caller then gets null
    // instead of a dead handle.
    return Live(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
    WinWindow* w = Live(hwnd);
    if (!w || w->remote) return 0;
    // Sent while the entry and its SDL window still exist, so the procedure can use the handle for
    // its own clean-up.
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    w = Live(hwnd);
    if (!w) return 1;
    if (w->sdl) SDL_DestroyWindow(w->sdl);
    w->sdl = nullptr;
    // Has to come before the entry is erased: the names passed here live in it, and a claim left
    // inside would be destroyed with it.
    platform::SingleInstance::KeepClaim(std::move(w->instance), w->className, w->caption);
    // Messages still queued for it are dropped, as for a destroyed window.
    std::erase_if(queue, [&](const MSG& m) { return m.hwnd == hwnd && m.message != WM_QUIT; });
    // Frees the entry, so w must not be used after this.
    std::erase_if(windows, [&](const std::unique_ptr<WinWindow>& p) { return p.get() == hwnd; });
    return 1;
}

BOOL IsWindow(HWND hwnd) { return Live(hwnd) != nullptr; }

// Returns whether the window was shown before the call, not whether the call worked. Minimising
// leaves that state unchanged, so a minimised window still counts as shown.
BOOL ShowWindow(HWND hwnd, int cmd) {
    WinWindow* w = Live(hwnd);
    if (!w) return 0;
    BOOL wasShown = w->shown;
    if (w->remote) {
        if (cmd == SW_RESTORE) w->instance->Send(platform::SingleInstance::Request::Restore);
        return wasShown;
    }
    if (!w->sdl) return wasShown;
    switch (cmd) {
        case SW_HIDE:
            SDL_HideWindow(w->sdl);
            w->shown = false;
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
            SDL_MinimizeWindow(w->sdl);
            break;
        case SW_RESTORE:
            SDL_RestoreWindow(w->sdl);
            SDL_ShowWindow(w->sdl);
            w->shown = true;
            break;
        default:
            SDL_ShowWindow(w->sdl);
            w->shown = true;
            break;
    }
    return wasShown;
}

BOOL UpdateWindow(HWND hwnd) {
    if (!Live(hwnd)) return 0;
    SendMessageA(hwnd, WM_PAINT, 0, 0);
    return 1;
}

BOOL IsIconic(HWND hwnd) {
    WinWindow* w = Live(hwnd);
    if (!w) return 0;
    // Answering 1 makes a caller that restores only minimised windows send its request to the
    // other copy.
    if (w->remote) return 1;  // restoring a window that is not minimised is harmless
    return w->sdl && (SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_MINIMIZED) ? 1 : 0;
}

BOOL SetForegroundWindow(HWND hwnd) {
    WinWindow* w = Live(hwnd);
    if (!w) return 0;
    if (w->remote) return w->instance->Send(platform::SingleInstance::Request::Raise) ? 1 : 0;
    if (w->sdl) SDL_RaiseWindow(w->sdl);
    return 1;
}

HWND GetLastActivePopup(HWND hwnd) { return hwnd; }

// A null class or caption matches any of this process's windows, which are searched first. Looking
// for another copy needs both names.
HWND FindWindowA(const char* className, const char* caption) {
    for (auto& w : windows)
        if (!w->remote && (!className || w->className == className) && (!caption || w->caption == caption))
            return w.get();
    if (!className || !caption) return nullptr;
    std::unique_ptr<platform::SingleInstance> other = platform::SingleInstance::FindOther(className, caption);
    if (!other) return nullptr;
    auto remote = std::make_unique<WinWindow>();
    remote->className = className;
    remote->caption = caption;
    remote->remote = true;
    remote->shown = true;
    remote->instance = std::move(other);
    HWND hwnd = remote.get();
    // Kept in the list so that later calls with this handle, such as ShowWindow and
    // SetForegroundWindow, recognise it.
    windows.push_back(std::move(remote));
    return hwnd;
}

HWND GetForegroundWindow() {
    for (auto& w : windows)
        if (w->sdl && (SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_INPUT_FOCUS)) return w.get();
    return nullptr;
}

LONG GetWindowLongA(HWND hwnd, int index) {
    WinWindow* w = Live(hwnd);
    if (!w) return 0;
    if (index == GWL_STYLE) return static_cast<LONG>(w->style);
    if (index == GWL_EXSTYLE) return static_cast<LONG>(w->exStyle);
    return 0;
}

LONG SetWindowLongA(HWND hwnd, int index, LONG value) {
    WinWindow* w = Live(hwnd);
    if (!w) return 0;
    LONG old = GetWindowLongA(hwnd, index);
    if (index == GWL_STYLE) {
        w->style = static_cast<DWORD>(value);
        // Same rule as at creation: a WS_POPUP window has no border.
        if (w->sdl) SDL_SetWindowBordered(w->sdl, (w->style & WS_POPUP) ? SDL_FALSE : SDL_TRUE);
    }
    if (index == GWL_EXSTYLE) w->exStyle = static_cast<DWORD>(value);
    return old;
}

BOOL AdjustWindowRect(RECT* rect, DWORD, BOOL) {
    // SDL sizes the client area itself and the window manager draws the frame, so the
    // window rectangle equals the client rectangle here.
    return rect ? 1 : 0;
}

HMENU GetMenu(HWND hwnd) {
    WinWindow* w = Live(hwnd);
    return w ? w->menu : nullptr;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    WinWindow* w = Live(hwnd);
    if (!w || !rect) return 0;
    int width = 0, height = 0;
    if (w->sdl) SDL_GetWindowSize(w->sdl, &width, &height);
    *rect = RECT{0, 0, width, height};
    return 1;
}

BOOL SetWindowTextA(HWND hwnd, const char* text) {
    WinWindow* w = Live(hwnd);
    if (!w) return 0;
    w->caption = text ? text : "";
    if (w->sdl) SDL_SetWindowTitle(w->sdl, w->caption.c_str());
    return 1;
}

// Reports an 800 x 600 screen when no display can be read.
int GetSystemMetrics(int index) {
    SDL_DisplayMode mode;
    if (!platform::EnsureVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return index == SM_CXSCREEN ? 800 : 600;
    if (index == SM_CXSCREEN) return mode.w;
    if (index == SM_CYSCREEN) return mode.h;
    return 0;
}

BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) {
    if (!Live(hwnd)) return 0;
    // At most one paint waits for each window: three calls before the loop runs lead to one
    // WM_PAINT. The rectangle is ignored.
    if (!PaintQueued(hwnd)) Post(hwnd, WM_PAINT, 0, 0);
    return 1;
}

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_SYSCOMMAND:
            // The low four bits are masked off before comparing, so 0xF062 still counts as
            // SC_CLOSE (0xF060). The close is posted, so the window procedure sees WM_CLOSE first
            // and can decline by not passing it on here.
            if ((wParam & 0xFFF0) == SC_CLOSE) PostMessageA(hwnd, WM_CLOSE, 0, 0);
            if ((wParam & 0xFFF0) == SC_MINIMIZE) ShowWindow(hwnd, SW_MINIMIZE);
            if ((wParam & 0xFFF0) == SC_RESTORE) ShowWindow(hwnd, SW_RESTORE);
            return 0;
        default:
            return 0;
    }
}

// Runs the procedure before returning, bypassing the queue. The 0 for a dead or remote window
// looks the same as a procedure's own 0.
LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WinWindow* w = Live(hwnd);
    if (!w || w->remote || !w->proc) return 0;
    return w->proc(hwnd, msg, wParam, lParam);
}

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !Live(hwnd)) return 0;
    Post(hwnd, msg, wParam, lParam);
    return 1;
}

// Queued behind the messages already waiting, and without a window, so destroying a window does
// not drop it.
void PostQuitMessage(int exitCode) { Post(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0); }

namespace {
// Takes the oldest match and leaves the others in their order. Without PM_REMOVE the message stays
// queued and the count does not change.
BOOL TakeMatching(MSG* msg, HWND hwnd, UINT lo, UINT hi, UINT remove) {
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (!Matches(*it, hwnd, lo, hi)) continue;
        if (msg) *msg = *it;
        if (remove & PM_REMOVE) {
            queue.erase(it);
            ++takenMessages;
        }
        return 1;
    }
    return 0;
}
}  // namespace

// Searches before waiting, so a message already queued is returned without delay. After a wait the
// pump must run again, or events that arrived meanwhile would not be in the queue yet.
BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT lo, UINT hi, UINT remove) {
    platform::EventPump::Pump();
    if (TakeMatching(msg, hwnd, lo, hi, remove)) return 1;
    if (!platform::EventPump::WaitWhileIdle()) return 0;
    platform::EventPump::Pump();
    return TakeMatching(msg, hwnd, lo, hi, remove);
}

// Returns 0 for WM_QUIT, 1 for other messages and -1 when waiting is pointless. As -1 is also
// non-zero, a loop should test for a result above 0.
BOOL GetMessageA(MSG* msg, HWND hwnd, UINT lo, UINT hi) {
    for (;;) {
        MSG m;
        if (PeekMessageA(&m, hwnd, lo, hi, PM_REMOVE)) {
            if (msg) *msg = m;
            return m.message == WM_QUIT ? 0 : 1;
        }
        if (!platform::EventPump::WaitForMore(!windows.empty())) return -1;  // nothing could ever arrive
    }
}

BOOL TranslateMessage(const MSG*) {
    // Typed characters arrive from SDL's text input as their own messages (see InputTranslate).
    return 0;
}

LRESULT DispatchMessageA(const MSG* msg) {
    // Messages posted without a window have no procedure to go to and end here.
    if (!msg || !msg->hwnd) return 0;
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

HICON LoadIconA(HINSTANCE, const char*) { return &applicationIcon; }

HCURSOR LoadCursorA(HINSTANCE, const char*) { return &arrowCursor; }

// Only remembers the handle and returns the previous one; the SDL cursor does not change.
HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR old = currentCursor;
    currentCursor = cursor;
    return old;
}

// Calls are counted, with the cursor visible at 0 or above: two hides give -2, and two shows are
// needed to bring it back. The count is kept even before video is ready.
int ShowCursor(BOOL show) {
    cursorCount += show ? 1 : -1;
    if (platform::EventPump::VideoReady()) SDL_ShowCursor(cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return cursorCount;
}

HGDIOBJ GetStockObject(int) { return &stockBrush; }
