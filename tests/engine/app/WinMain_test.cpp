/*
 * Runs WinMain inside the test process with scripted callbacks, then checks its return value,
 * which callbacks ran and what became of the window. The callbacks share the variables below: they
 * append to a trace and take their results from there, so a test that runs them calls Reset first
 * and then sets its own values. Constructing an Application makes it CurrentApplication, which is
 * where PreInit finds the object to fill in. WinMain returns 0 when it ends before it has a window
 * and 1 once it got past that point, even if Init fails. Two tests fork, because the claim on a
 * data folder holds between processes.
 */
#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "platform/win/SingleInstance.h"
#include "platform/win/Window.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <string>
#include <vector>

namespace {

std::vector<std::string> trace;
int frames = 0;
int preInitResult = 1;
int initResult = 1;
// Compared with frames after the increment, so 3 means during the third call and -1 never matches.
int closeAfterFrames = 3;
int destroyCount = 0;

int PreInit() {
    trace.push_back("preinit");
    Application& app = *CurrentApplication;
    // Tests that make a window or a claim of their own repeat this class name and must stay in
    // step with it.
    app.windowClass.lpszClassName = "Test Class";
    app.windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    // The process id keeps test programs running side by side from finding each other's window by
    // class and caption.
    std::snprintf(app.caption, sizeof app.caption, "test window %d", ::getpid());
    app.style = WS_SYSMENU | WS_MINIMIZEBOX;
    app.x = CW_USEDEFAULT;
    app.y = CW_USEDEFAULT;
    app.width = 800;
    app.height = 600;
    return preInitResult;
}
int Init() {
    trace.push_back("init");
    return initResult;
}
int Frame() {
    ++frames;
    // The user closes the window through the system menu.
    if (frames == closeAfterFrames) PostMessageA(CurrentApplication->window, WM_CLOSE, 0, 0);
    // The cap ends the loop if WM_CLOSE is never acted on; the closing test then fails on its
    // limit of 1000 instead of hanging.
    return frames < 1000 ? 1 : 0;
}
int Shutdown() {
    trace.push_back("shutdown");
    return 1;
}
// A count rather than a flag, so that a window destroyed twice shows up as 2.
int CountDestroy(HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg == WM_DESTROY) ++destroyCount;
    return 1;
}

// DataFolder is not reset here; the tests that set it clear it at their end.
void Reset() {
    trace.clear();
    frames = 0;
    preInitResult = initResult = 1;
    closeAfterFrames = 3;
    destroyCount = 0;
}

}  // namespace

TEST(WinMain, NoApplicationShowsFatalBox) {
    test::MessageBoxCatcher boxes;
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOW), 0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Problem with process description.");
    EXPECT_EQ(boxes.boxes[0].caption, "Fatal Error");
    EXPECT_EQ(boxes.boxes[0].type, MB_OK | MB_ICONERROR);
}

TEST(WinMain, PreInitZeroEndsWithoutWindowOrShutdown) {
    test::TempFolder folder;
    Reset();
    preInitResult = 0;
    Application app(PreInit, Init, Frame, Shutdown, nullptr);
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOW), 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"preinit"}));
    EXPECT_EQ(app.window, nullptr);
}

TEST(WinMain, WindowFailureShowsBoxAndSkipsShutdown) {
    test::TempFolder folder;
    test::MessageBoxCatcher boxes;
    Reset();
    // Switched back right after the run, since later tests in the same process need real windows.
    platform::SetWindowCreationFails(true);
    Application app(PreInit, Init, Frame, Shutdown, nullptr);
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOW), 0);
    platform::SetWindowCreationFails(false);
    EXPECT_EQ(trace, (std::vector<std::string>{"preinit"}));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Internal-init process failed");
    EXPECT_EQ(boxes.boxes[0].caption, "Error");
}

TEST(WinMain, InitZeroStillRunsShutdown) {
    test::TempFolder folder;
    Reset();
    initResult = 0;
    Application app(PreInit, Init, Frame, Shutdown, nullptr);
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOW), 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"preinit", "init", "shutdown"}));
    EXPECT_EQ(frames, 0);
}

TEST(WinMain, ClosingTheWindowEndsTheLoopOnce) {
    test::TempFolder folder;
    Reset();
    Application app(PreInit, Init, Frame, Shutdown, &CountDestroy);
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOW), 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"preinit", "init", "shutdown"}));
    EXPECT_EQ(destroyCount, 1);  // not destroyed a second time after the loop
    EXPECT_TRUE(IsMainWindowDestroyed());
    // The close is posted, not sent, so further frames may run before it is handled; the exact
    // count is left open.
    EXPECT_GE(frames, closeAfterFrames);
    EXPECT_LT(frames, 1000);
}

TEST(WinMain, FrameZeroEndsTheLoopAndDestroysTheWindow) {
    test::TempFolder folder;
    Reset();
    closeAfterFrames = -1;
    // Calls 1 to 4 return 1 and the fifth returns 0. No WM_CLOSE is posted, so the window still
    // stands when the loop ends and WinMain has to destroy it.
    Application app(PreInit, Init, +[]() { return ++frames < 5 ? 1 : 0; }, Shutdown, &CountDestroy);
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOW), 1);
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(trace.back(), "shutdown");
    EXPECT_EQ(destroyCount, 1);
}

// A second copy with the same class and caption raises the first and ends before making a window.
TEST(WinMain, SecondCopyEndsWithoutWindow) {
    test::TempFolder folder;
    Reset();
    Application app(PreInit, Init, Frame, Shutdown, nullptr);
    // Called by hand to fill in the caption the first window needs. WinMain calls it again and
    // gets the same caption, as the process id is the same.
    PreInit();
    // The other copy is the same program, with the same window procedure; a class registered
    // here stays for the rest of the process, and later tests' windows must still get it.
    WNDCLASSA wc{};
    wc.lpfnWndProc = MainWindowProc;
    wc.lpszClassName = "Test Class";
    RegisterClassA(&wc);
    HWND first = CreateWindowExA(0, "Test Class", app.caption, WS_SYSMENU, 0, 0, 800, 600, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(first, nullptr);
    trace.clear();
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOW), 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"preinit"}));
    EXPECT_EQ(app.window, nullptr);
    // Left standing, this window would make later WinMain runs in this process end as second
    // copies.
    DestroyWindow(first);
}

// Another process holds the claim on this data folder (spelt its own way) but has no window
// here: the start-up sends it the restore and raise requests and ends before making a window.
TEST(WinMain, ACopyWithoutTheClaimAsksTheHolderToShowItsWindowAndEnds) {
    test::TempFolder folder;
    Reset();
    Application app(PreInit, Init, Frame, Shutdown, nullptr);
    PreInit();
    const std::string caption = app.caption;
    DataFolder = folder.Path() + "\\";  // as the start-up spells it
    // The first pipe says whether the child got the claim, the second brings back the requests it
    // received.
    int ready[2], report[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(report), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        auto claim = platform::SingleInstance::Claim("Test Class", caption, folder.Path() + "//");
        const char claimed = claim ? 'y' : 'n';
        (void)!::write(ready[1], &claimed, 1);
        std::string got;
        // Waits at most 300 rounds of 10 ms, about 3 seconds, so the child ends even if no request
        // arrives.
        for (int wait = 0; claim && got.size() < 2 && wait < 300; ++wait) {
            for (platform::SingleInstance::Request r : claim->TakeRequests()) got += static_cast<char>(r);
            ::usleep(10000);
        }
        (void)!::write(report[1], got.data(), got.size());
        ::_exit(0);
    }
    ASSERT_GT(holder, 0);
    ::close(ready[1]);
    ::close(report[1]);
    char claimed = 0;
    // Blocks until the child has tried its claim, so WinMain cannot get there first. With the
    // parent's write end closed, a child that dies early gives 0 bytes here instead of an endless
    // wait.
    ASSERT_EQ(::read(ready[0], &claimed, 1), 1);
    ASSERT_EQ(claimed, 'y');
    trace.clear();
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOW), 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"preinit"}));
    EXPECT_EQ(app.window, nullptr);
    char got[8] = {};
    const ssize_t n = ::read(report[0], got, sizeof got);
    EXPECT_EQ(std::string(got, n > 0 ? static_cast<size_t>(n) : 0), "RF");  // restore, then raise
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(report[0]);
    DataFolder.clear();
}

// Closing the window ends the loop before the shutdown callbacks write their files: until the
// process ends, no other copy may claim the folder.
TEST(WinMain, TheClaimOutlivesTheClosedWindowUntilTheShutdownHasRun) {
    test::TempFolder folder;
    Reset();
    DataFolder = folder.Path() + "\\";
    // Static, because a lambda without captures can still reach it and so convert to a plain
    // function pointer. It starts as true so that a shutdown that never runs fails the test.
    static bool claimedElsewhere;
    claimedElsewhere = true;
    Application app(PreInit, Init, Frame, +[]() {
        trace.push_back("shutdown");
        // The attempt has to come from another process while this one is still inside its shutdown
        // callback. Exit status 0 means the child got the claim.
        const pid_t other = ::fork();
        if (other == 0)
            ::_exit(platform::SingleInstance::Claim("Test Class", CurrentApplication->caption, DataFolder) ? 0 : 1);
        int status = 0;
        ::waitpid(other, &status, 0);
        claimedElsewhere = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return 1;
    }, nullptr);
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOW), 1);
    EXPECT_TRUE(IsMainWindowDestroyed());
    EXPECT_EQ(trace, (std::vector<std::string>{"preinit", "init", "shutdown"}));
    EXPECT_FALSE(claimedElsewhere);
    DataFolder.clear();
}

TEST(WinMain, FocusMessagesKeepTheActiveFlag) {
    Reset();
    Application app(PreInit, Init, Frame, Shutdown, nullptr);
    EXPECT_EQ(app.active, 1);
    // The messages go straight to the window procedure with a null window, so the flag is tested
    // without real focus.
    MainWindowProc(nullptr, WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(app.active, 0);
    MainWindowProc(nullptr, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(app.active, 1);
}

TEST(Application, DefaultsAndCallbackPriority) {
    // Emptied so that the head checked below is the node this constructor adds for Init.
    InitList = nullptr;
    Application app(nullptr, Init, nullptr, nullptr, nullptr);
    EXPECT_EQ(CurrentApplication, &app);
    EXPECT_STREQ(app.windowClass.lpszClassName, "TKITCLASS");
    EXPECT_EQ(app.windowClass.lpfnWndProc, &MainWindowProc);
    EXPECT_EQ(app.style, WS_POPUP);
    EXPECT_EQ(app.width, 200);
    EXPECT_EQ(app.height, 200);
    ASSERT_NE(InitList, nullptr);
    EXPECT_EQ(InitList->priority, GAME_CALLBACK_PRIORITY);
    EXPECT_EQ(PreInitList, nullptr);
}
