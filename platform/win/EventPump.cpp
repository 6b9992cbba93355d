#include "platform/win/EventPump.h"

#include "platform/win/Clock.h"
#include "platform/win/InputWatch.h"
#include "platform/win/Window.h"

#include <SDL.h>
#include <sys/prctl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

bool videoReady = false;
bool videoTried = false;
platform::SdlEventTranslator translator;
platform::PumpHook pumpHook;
platform::IdleDeadline idleDeadline = nullptr;
platform::IdleDeadline pumpHookDeadline = nullptr;
uint64_t damageSerial = 0;
constexpr const char* RASTER_THREADS = "2";
// Requests from a second copy are rare and may wait a little: the socket is read this often.
constexpr auto INSTANCE_POLL_INTERVAL = std::chrono::milliseconds(50);
std::chrono::steady_clock::time_point nextInstancePoll{};

void Post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { platform::QueueMessage(hwnd, msg, wParam, lParam); }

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
            InvalidateRect(hwnd, nullptr, 0);
            break;
        }
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            ++damageSerial;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            ++damageSerial;
            InvalidateRect(hwnd, nullptr, 0);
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
    platform::ServeInstanceRequests();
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

}  // namespace

namespace platform {

void EventPump::Pump() {
    if (pumpHook) pumpHook();
    TakeInstanceRequests();
    if (!videoReady) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT) {
            if (HWND hwnd = WindowFromSdlId(e.window.windowID)) TranslateWindowEvent(e.window, hwnd);
            continue;
        }
        if (e.type == SDL_QUIT) {
            PostToEveryWindow(WM_CLOSE);
            continue;
        }
        HWND target = InputWindow();
        if (translator && target) translator(e, target);
    }
}

bool EventPump::WaitWhileIdle() {
    // ZELL_IDLE_WAIT=0 keeps the loop spinning, to compare.
    static const bool allowed = [] {
        const char* v = std::getenv("ZELL_IDLE_WAIT");
        return !(v && std::strcmp(v, "0") == 0);
    }();
    if (!allowed || !idleDeadline || PendingMessageCount() != 0 || IsClockInjected()) return false;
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

bool EventPump::WaitForMore(bool anyWindow) {
    if (videoReady)
        SDL_WaitEventTimeout(nullptr, 10);
    else if (!pumpHook && !anyWindow)
        return false;
    else
        Sleep(1);
    return true;
}

bool EventPump::VideoReady() { return videoReady; }

bool EnsureVideo() {
    if (videoTried) return videoReady;
    videoTried = true;
    // Mesa's software rasteriser starts a thread per processor; for 2D frames of this size
    // a few do as well, and the rest only cost wake-ups. The environment's own choice wins.
    setenv("LP_NUM_THREADS", RASTER_THREADS, 0);
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    videoReady = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    return videoReady;
}

void SetSdlEventTranslator(SdlEventTranslator t) { translator = std::move(t); }

void SetPumpHook(PumpHook hook) { pumpHook = std::move(hook); }

void SetIdleDeadline(IdleDeadline deadline) { idleDeadline = deadline; }

void SetPumpHookDeadline(IdleDeadline deadline) { pumpHookDeadline = deadline; }

uint64_t WindowDamageSerial() { return damageSerial; }

}  // namespace platform
