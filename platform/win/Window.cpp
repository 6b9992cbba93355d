#include "platform/win/Window.h"

#include "platform/input/InputWatch.h"
#include "platform/win/Clock.h"
#include "platform/win/RunStats.h"
#include "platform/win/SingleInstance.h"

#include <SDL.h>
#include <sys/prctl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <thread>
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
    std::unique_ptr<platform::SingleInstance> instance;
};

namespace {

std::map<std::string, WNDCLASSA> classes;
std::vector<std::unique_ptr<WinWindow>> windows;
std::deque<MSG> queue;
bool creationFails = false;
bool videoReady = false;
bool videoTried = false;
platform::SdlEventTranslator translator;
platform::PumpHook pumpHook;
int cursorCount = 0;
HCURSOR currentCursor = nullptr;
int stockBrush = 0;
int arrowCursor = 0;
int applicationIcon = 0;
platform::IdleDeadline idleDeadline = nullptr;
platform::IdleDeadline pumpHookDeadline = nullptr;
uint64_t takenMessages = 0;
uint64_t damageSerial = 0;
// Requests from a second copy are rare and may wait a little: the socket is read this often.
constexpr const char* RASTER_THREADS = "2";
constexpr auto INSTANCE_POLL_INTERVAL = std::chrono::milliseconds(50);
std::chrono::steady_clock::time_point nextInstancePoll{};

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

void TranslateWindowEvent(const SDL_WindowEvent& e, HWND hwnd) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Post(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
            Post(hwnd, WM_SETFOCUS, 0, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Post(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
            Post(hwnd, WM_KILLFOCUS, 0, 0);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // A minimised window counts as inactive whatever its focus says.
            Post(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 0);
            break;
        case SDL_WINDOWEVENT_RESTORED: {
            ++damageSerial;
            // The same focus rule as the keyboard and the engine start use: without a window
            // manager no focus flag ever comes, and a restored window would stay inactive.
            bool focused = platform::WindowHasFocus(hwnd);
            Post(hwnd, WM_ACTIVATE, MAKEWPARAM(focused ? WA_ACTIVE : WA_INACTIVE, 0), 0);
            if (!PaintQueued(hwnd)) Post(hwnd, WM_PAINT, 0, 0);
            break;
        }
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            ++damageSerial;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            ++damageSerial;
            if (!PaintQueued(hwnd)) Post(hwnd, WM_PAINT, 0, 0);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Post(hwnd, WM_CLOSE, 0, 0);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            Post(hwnd, WM_NCMOUSEMOVE, 0, 0);
            break;
        default:
            break;
    }
}

void TakeInstanceRequests() {
    const auto now = std::chrono::steady_clock::now();
    if (now < nextInstancePoll) return;
    nextInstancePoll = now + INSTANCE_POLL_INTERVAL;
    for (auto& w : windows)
        if (w->instance) {
            for (platform::SingleInstance::Request r : w->instance->TakeRequests()) {
                if (!w->sdl) continue;
                if (r == platform::SingleInstance::Request::Restore) SDL_RestoreWindow(w->sdl);
                if (r == platform::SingleInstance::Request::Raise) SDL_RaiseWindow(w->sdl);
            }
        }
}

void Pump() {
    if (pumpHook) pumpHook();
    TakeInstanceRequests();
    if (!videoReady) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT) {
            if (HWND hwnd = platform::WindowFromSdlId(e.window.windowID)) TranslateWindowEvent(e.window, hwnd);
            continue;
        }
        if (e.type == SDL_QUIT) {
            for (auto& w : windows)
                if (!w->remote) Post(w.get(), WM_CLOSE, 0, 0);
            continue;
        }
        HWND target = nullptr;
        for (auto& w : windows)
            if (!w->remote && w->sdl) {
                target = w.get();
                break;
            }
        if (translator && target) translator(e, target);
    }
}

// Waits until timeGetTime() reaches due or an SDL event arrives. The tick gate restarts its
// interval from the moment it ticks, so waking late would lose that time for good: the last
// fraction of a millisecond is spent spinning instead of sleeping. SDL's timed wait counts
// whole milliseconds and may overshoot by one, so it only covers the time up to a couple of
// milliseconds before; a precise sleep does most of the rest. The spin starts as much earlier
// as sleeps lately overslept (a busy machine wakes a sleeper late), within limits.
void WaitUntil(DWORD due) {
    constexpr long long SDL_MARGIN_US = 2500;
    constexpr double MIN_SPIN_US = 200, MAX_SPIN_US = 1000;
    static double overslept = 0;  // a decaying peak
    static const bool slackSet = [] {
        // The default 50 us of timer slack would eat much of the margin.
        prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
        return true;
    }();
    (void)slackSet;
    for (;;) {
        const long long left = platform::MicrosecondsUntil(due);
        // The count, not the microseconds, decides: they are rounded down.
        if (left <= 0 && static_cast<int32_t>(timeGetTime() - due) >= 0) return;
        const auto spin = static_cast<long long>(std::min(MAX_SPIN_US, MIN_SPIN_US + overslept));
        if (videoReady && left >= SDL_MARGIN_US + spin + 1000) {
            if (SDL_WaitEventTimeout(nullptr, static_cast<int>((left - SDL_MARGIN_US - spin) / 1000))) return;
        } else if (left > spin) {
            if (videoReady && SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
            const long long want = left - spin;
            const auto before = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(std::chrono::microseconds(want));
            const double slept = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before).count();
            overslept = std::max(overslept * 0.97, slept - static_cast<double>(want));
        } else {
            // Spinning, not yielding: on a busy machine a yield can give the processor away
            // for a whole time slice.
        }
    }
}

// True when it waited.
bool WaitWhileIdle() {
    // ZELL_IDLE_WAIT=0 keeps the loop spinning, to compare.
    static const bool allowed = [] {
        const char* v = std::getenv("ZELL_IDLE_WAIT");
        return !(v && std::strcmp(v, "0") == 0);
    }();
    if (!allowed || !idleDeadline || !queue.empty() || platform::IsClockInjected()) return false;
    DWORD due = 0;
    if (!idleDeadline(due)) return false;
    if (pumpHookDeadline) {
        DWORD hookDue = 0;
        if (!pumpHookDeadline(hookDue)) return false;
        if (static_cast<int32_t>(hookDue - due) < 0) due = hookDue;
    }
    if (static_cast<int32_t>(due - timeGetTime()) <= 0) return false;
    WaitUntil(due);
    return true;
}

bool Matches(const MSG& m, HWND hwnd, UINT lo, UINT hi) {
    if (hwnd && m.hwnd != hwnd && m.message != WM_QUIT) return false;
    if (lo == 0 && hi == 0) return true;
    return m.message >= lo && m.message <= hi;
}

}  // namespace

namespace platform {

bool EnsureVideo() {
    if (videoTried) return videoReady;
    videoTried = true;
    ArmRunStats();
    // Mesa's software rasteriser starts a thread per processor; for 2D frames of this size
    // a few do as well, and the rest only cost wake-ups. The environment's own choice wins.
    setenv("LP_NUM_THREADS", RASTER_THREADS, 0);
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    videoReady = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    return videoReady;
}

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

void SetSdlEventTranslator(SdlEventTranslator t) { translator = std::move(t); }

void SetPumpHook(PumpHook hook) { pumpHook = std::move(hook); }

void QueueMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { Post(hwnd, msg, wParam, lParam); }

void SetIdleDeadline(IdleDeadline deadline) { idleDeadline = deadline; }

void SetPumpHookDeadline(IdleDeadline deadline) { pumpHookDeadline = deadline; }

uint64_t TakenMessageCount() { return takenMessages; }

uint64_t WindowDamageSerial() { return damageSerial; }

size_t PendingMessageCount() { return queue.size(); }

void ClearMessageQueue() { queue.clear(); }

}  // namespace platform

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
    window->instance = platform::SingleInstance::TakeClaim(window->className, window->caption);
    HWND hwnd = window.get();
    windows.push_back(std::move(window));

    MINMAXINFO info{};
    info.ptMinTrackSize = {w, h};
    info.ptMaxTrackSize = {w, h};
    SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    if (WinWindow* live = Live(hwnd); live && live->sdl) {
        SDL_SetWindowMinimumSize(live->sdl, info.ptMinTrackSize.x, info.ptMinTrackSize.y);
        SDL_SetWindowMaximumSize(live->sdl, info.ptMaxTrackSize.x, info.ptMaxTrackSize.y);
    }
    SendMessageA(hwnd, WM_CREATE, 0, 0);
    return Live(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
    WinWindow* w = Live(hwnd);
    if (!w || w->remote) return 0;
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    w = Live(hwnd);
    if (!w) return 1;
    if (w->sdl) SDL_DestroyWindow(w->sdl);
    w->sdl = nullptr;
    // Messages still queued for it are dropped, as for a destroyed window.
    std::erase_if(queue, [&](const MSG& m) { return m.hwnd == hwnd && m.message != WM_QUIT; });
    std::erase_if(windows, [&](const std::unique_ptr<WinWindow>& p) { return p.get() == hwnd; });
    return 1;
}

BOOL IsWindow(HWND hwnd) { return Live(hwnd) != nullptr; }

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

int GetSystemMetrics(int index) {
    SDL_DisplayMode mode;
    if (!platform::EnsureVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return index == SM_CXSCREEN ? 800 : 600;
    if (index == SM_CXSCREEN) return mode.w;
    if (index == SM_CYSCREEN) return mode.h;
    return 0;
}

BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) {
    if (!Live(hwnd)) return 0;
    if (!PaintQueued(hwnd)) Post(hwnd, WM_PAINT, 0, 0);
    return 1;
}

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_CLOSE) PostMessageA(hwnd, WM_CLOSE, 0, 0);
            if ((wParam & 0xFFF0) == SC_MINIMIZE) ShowWindow(hwnd, SW_MINIMIZE);
            if ((wParam & 0xFFF0) == SC_RESTORE) ShowWindow(hwnd, SW_RESTORE);
            return 0;
        default:
            return 0;
    }
}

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

void PostQuitMessage(int exitCode) { Post(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0); }

namespace {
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

BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT lo, UINT hi, UINT remove) {
    Pump();
    if (TakeMatching(msg, hwnd, lo, hi, remove)) return 1;
    if (!WaitWhileIdle()) return 0;
    Pump();
    return TakeMatching(msg, hwnd, lo, hi, remove);
}

BOOL GetMessageA(MSG* msg, HWND hwnd, UINT lo, UINT hi) {
    for (;;) {
        MSG m;
        if (PeekMessageA(&m, hwnd, lo, hi, PM_REMOVE)) {
            if (msg) *msg = m;
            return m.message == WM_QUIT ? 0 : 1;
        }
        if (videoReady)
            SDL_WaitEventTimeout(nullptr, 10);
        else if (!pumpHook && windows.empty())
            return -1;  // nothing could ever arrive
        else
            Sleep(1);
    }
}

BOOL TranslateMessage(const MSG*) {
    // Typed characters arrive from SDL's text input as their own messages (see InputTranslate).
    return 0;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg || !msg->hwnd) return 0;
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

HICON LoadIconA(HINSTANCE, const char*) { return &applicationIcon; }

HCURSOR LoadCursorA(HINSTANCE, const char*) { return &arrowCursor; }

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR old = currentCursor;
    currentCursor = cursor;
    return old;
}

int ShowCursor(BOOL show) {
    cursorCount += show ? 1 : -1;
    if (videoReady) SDL_ShowCursor(cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return cursorCount;
}

HGDIOBJ GetStockObject(int) { return &stockBrush; }
