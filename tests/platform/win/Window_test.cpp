/*
 * Drives the Win32-style window calls and checks which messages reach a window procedure, and in
 * what order. Test windows share a procedure that records into two vectors and then hands the
 * message to DefWindowProcA. Tests that read a vector clear it just before the part they measure,
 * then pump the queue by hand, since posted messages arrive only when dispatched. The remaining
 * tests cover failed creation, the packing macros, the single-instance claim and the message box
 * hook.
 */
#include "platform/win/SingleInstance.h"
#include "platform/win/Window.h"
#include "TestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// At file scope because the window procedure is a plain function with no test object to write to.
// The contents carry over from one test to the next until cleared.
std::vector<UINT> received;
std::vector<WPARAM> activations;

LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    received.push_back(msg);
    if (msg == WM_ACTIVATE) activations.push_back(wParam);
    // The default handling has to run: it is what turns WM_CLOSE into the window's destruction in
    // the close test.
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND MakeWindow(const char* caption) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "Window Test Class";
    // The result is not looked at, as each call registers the same class name again. Failure shows
    // in the null handle from CreateWindowExA.
    RegisterClassA(&wc);
    return CreateWindowExA(0, "Window Test Class", caption, WS_SYSMENU | WS_MINIMIZEBOX, CW_USEDEFAULT,
                           CW_USEDEFAULT, 800, 600, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

TEST(Window, CreationSendsSizeLimitsAndPostedMessagesArriveInOrder) {
    test::TempFolder dir;
    received.clear();
    HWND hwnd = MakeWindow("window test");
    ASSERT_NE(hwnd, nullptr);
    // Both messages are sent during creation, before the handle is returned and without any
    // pumping.
    EXPECT_EQ(received, (std::vector<UINT>{WM_GETMINMAXINFO, WM_CREATE}));
    EXPECT_EQ(FindWindowA("Window Test Class", "window test"), hwnd);
    EXPECT_EQ(FindWindowA("Window Test Class", "another caption"), nullptr);
    platform::ClearMessageQueue();
    received.clear();
    PostMessageA(hwnd, WM_USER + 1, 1, 2);
    // Goes into the same queue as PostMessageA, so one pump delivers both in the order they were
    // queued.
    platform::QueueMessage(hwnd, WM_USER + 2, 0, 0);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    std::vector<UINT> users;
    // Other window messages may come through the same pump, so only those from WM_USER upwards are
    // compared.
    for (UINT m : received)
        if (m >= WM_USER) users.push_back(m);
    EXPECT_EQ(users, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
}

TEST(Window, CloseDestroysPostsQuitAndDropsLateMessages) {
    test::TempFolder dir;
    HWND hwnd = MakeWindow("close test");
    ASSERT_NE(hwnd, nullptr);
    platform::ClearMessageQueue();
    received.clear();
    PostMessageA(hwnd, WM_CLOSE, 0, 0);
    MSG msg;
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
    DispatchMessageA(&msg);  // DefWindowProc destroys the window
    // WM_DESTROY is sent from inside the handling of WM_CLOSE, so one dispatch records both.
    EXPECT_EQ(received, (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(PostMessageA(hwnd, WM_PAINT, 0, 0));  // a destroyed window takes nothing
    // RecordingProc does not post a quit on WM_DESTROY, so the test does. GetMessageA then gives
    // 0, the value that ends a message loop.
    PostQuitMessage(0);
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.message, WM_QUIT);
}

// Minimising and restoring, as a window manager (or the input script, under a driver without
// one) reports them: the restored window is as active as its focus says.
TEST(Window, ARestoredWindowIsActiveWhenItHasTheFocus) {
    struct Case {
        std::vector<Uint8> events;
        std::vector<WPARAM> want;
    };
    // The high word of WM_ACTIVATE's wParam is the minimised flag. Minimising thus gives inactive
    // with 1, and restoring gives 0 with the state the focus calls for.
    const Case cases[] = {
        {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
         {MAKEWPARAM(WA_INACTIVE, 1), MAKEWPARAM(WA_ACTIVE, 0)}},
        // The focus went elsewhere first: restored, but still inactive.
        {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
         {MAKEWPARAM(WA_INACTIVE, 0), MAKEWPARAM(WA_INACTIVE, 1), MAKEWPARAM(WA_INACTIVE, 0)}},
    };
    for (const Case& c : cases) {
        HWND hwnd = MakeWindow("restore test");
        ASSERT_NE(hwnd, nullptr);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        // Showing the window may activate it, so those messages are pumped and dropped before the
        // case's own events are pushed.
        activations.clear();
        for (Uint8 what : c.events) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = what;
            e.window.windowID = SDL_GetWindowID(platform::SdlWindowOf(hwnd));
            SDL_PushEvent(&e);
        }
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        EXPECT_EQ(activations, c.want);
        DestroyWindow(hwnd);
        platform::ClearMessageQueue();
    }
}

TEST(Window, WindowCreationCanBeMadeToFail) {
    test::TempFolder dir;
    platform::SetWindowCreationFails(true);
    EXPECT_EQ(MakeWindow("failing"), nullptr);
    // The switch holds until it is reset. It must be off here, or the unregistered class below
    // would fail for the wrong reason.
    platform::SetWindowCreationFails(false);
    EXPECT_EQ(CreateWindowExA(0, "Unregistered Class", "x", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
}

TEST(Window, MessageSplittingHelpers) {
    // As a WORD, -5 is 65531. GET_X_LPARAM reads it back as signed, where LOWORD would give 65531.
    LPARAM lp = MAKELPARAM(static_cast<WORD>(-5), 600);
    EXPECT_EQ(GET_X_LPARAM(lp), -5);
    EXPECT_EQ(GET_Y_LPARAM(lp), 600);
    WPARAM wp = MAKEWPARAM(WA_ACTIVE, 1);
    EXPECT_EQ(LOWORD(wp), WA_ACTIVE);
    EXPECT_EQ(HIWORD(wp), 1);
}

// One running copy per class, caption and data folder; a second copy reaches the first.
TEST(SingleInstance, SecondCopyFindsAndSignalsTheFirst) {
    test::TempFolder dir;
    auto first = platform::SingleInstance::Claim("Stipple Class", "caption", dir.Path());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(platform::SingleInstance::Claim("Stipple Class", "caption", dir.Path()), nullptr);
    EXPECT_NE(platform::SingleInstance::Claim("Stipple Class", "other caption", dir.Path()), nullptr);
    auto second = platform::SingleInstance::Find("Stipple Class", "caption", dir.Path());
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->Send(platform::SingleInstance::Request::Restore));
    EXPECT_TRUE(second->Send(platform::SingleInstance::Request::Raise));
    EXPECT_EQ(first->TakeRequests(), (std::vector<platform::SingleInstance::Request>{
                                         platform::SingleInstance::Request::Restore,
                                         platform::SingleInstance::Request::Raise}));
    // Taking the requests empties the list, so each one is acted on once.
    EXPECT_TRUE(first->TakeRequests().empty());
    first.reset();
    EXPECT_EQ(platform::SingleInstance::Find("Stipple Class", "caption", dir.Path()), nullptr);  // gone with its owner
}

TEST(MessageBox, HookSeesEveryBox) {
    test::MessageBoxCatcher catcher;
    MessageBoxA(nullptr, "Video mode initialization error.", "Error", MB_OK | MB_ICONERROR);
    ASSERT_EQ(catcher.boxes.size(), 1u);
    EXPECT_EQ(catcher.boxes[0].caption, "Error");
}
