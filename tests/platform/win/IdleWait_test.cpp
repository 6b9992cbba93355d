// The message pump's wait while the queue is empty: until the moment the registered deadline
// names (never before it: the tick gate counts whole milliseconds), or until an event arrives;
// never while a test's clock stands in for the real one.
#include "platform/win/Clock.h"
#include "platform/win/Window.h"
#include "TestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

LRESULT PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return DefWindowProcA(hwnd, msg, wParam, lParam); }

class IdleWait : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA wc{};
        wc.lpfnWndProc = PlainProc;
        wc.lpszClassName = "Idle Wait Class";
        RegisterClassA(&wc);
        hwnd = CreateWindowExA(0, "Idle Wait Class", "idle wait", WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT, 800, 600,
                               nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        Drain();
    }
    void TearDown() override {
        platform::SetIdleDeadline(nullptr);
        if (hwnd) DestroyWindow(hwnd);
        platform::ClearMessageQueue();
    }
    void Drain() {
        MSG msg;
        platform::SetIdleDeadline(nullptr);
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    static double MsSince(std::chrono::steady_clock::time_point t) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
    }

    HWND hwnd = nullptr;
    static inline DWORD due = 0;
    static bool Deadline(DWORD& at) {
        at = due;
        return true;
    }
    static bool Never(DWORD&) { return false; }
};

}  // namespace

TEST_F(IdleWait, AnEmptyQueueWaitsUntilTheCountReachesTheDeadline) {
    for (DWORD ahead : {1u, 7u, 40u}) {
        due = timeGetTime() + ahead;
        platform::SetIdleDeadline(Deadline);
        MSG msg;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
        const DWORD woke = timeGetTime();
        // Never early: the gate would find the tick not yet due and the loop would wait again.
        EXPECT_GE(static_cast<int32_t>(woke - due), 0) << ahead << " ms ahead";
        // And not much late (a loaded machine may add a little).
        EXPECT_LT(MsSince(start), ahead + 30.0) << ahead << " ms ahead";
    }
}

TEST_F(IdleWait, AnEventEndsTheWaitAndWhatWaitsIsNotDelayed) {
    due = timeGetTime() + 3000;
    platform::SetIdleDeadline(Deadline);
    std::thread poster([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        SDL_PushEvent(&e);
    });
    MSG msg;
    const auto start = std::chrono::steady_clock::now();
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    poster.join();
    EXPECT_LT(MsSince(start), 1500.0) << "the event did not wake the pump";

    // A message already queued is handed out at once, whatever the deadline.
    PostMessageA(hwnd, WM_USER + 5, 0, 0);
    const auto again = std::chrono::steady_clock::now();
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 5));
    EXPECT_LT(MsSince(again), 500.0);
}

TEST_F(IdleWait, NoWaitWithATestClockOrWhenTheDeadlineSaysNo) {
    MSG msg;
    {
        test::ManualClock clock;
        due = timeGetTime() + 5000;
        platform::SetIdleDeadline(Deadline);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
        EXPECT_LT(MsSince(start), 1000.0);
    }
    platform::SetIdleDeadline(Never);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i) PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_LT(MsSince(start), 1000.0);
}

TEST_F(IdleWait, TakenMessagesAreCounted) {
    const uint64_t before = platform::TakenMessageCount();
    PostMessageA(hwnd, WM_USER + 1, 0, 0);
    PostMessageA(hwnd, WM_USER + 2, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(platform::TakenMessageCount(), before);
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    EXPECT_EQ(platform::TakenMessageCount(), before + 2);
}
