/*
 * Runs the program around the one Application object, which must be constructed before WinMain
 * starts. Its window fields stay open to change by pre-init callbacks, since CreateMainWindow
 * reads them only afterwards. WinMain then alternates between window messages and frame callbacks
 * until a quit message or a zero result ends the loop. MainWindowProc keeps the active flag and
 * records destruction in windowDestroyed, which keeps DestroyMainWindow from destroying a window
 * that is already gone.
 */
#include "engine/app/Application.h"

#include "engine/app/Settings.h"
#include "platform/win/MessageBox.h"
#include "platform/win/SingleInstance.h"
#include "platform/win/Window.h"

#include <cstring>

Application* CurrentApplication = nullptr;

namespace {

bool windowDestroyed = false;

// A null callback adds no node; a stage left empty this way counts as success when its list runs.
void LinkNew(CallbackNode*& list, CallbackNode::Callback callback) {
    if (!callback) return;
    auto* node = new CallbackNode;  // lives as long as the program
    node->Link(list, GAME_CALLBACK_PRIORITY, callback);
}

}  // namespace

Application::Application(CallbackNode::Callback preInit, CallbackNode::Callback init, CallbackNode::Callback frame,
                         CallbackNode::Callback shutdown, CallbackNode::Hook messageHook) {
    LinkNew(PreInitList, preInit);
    LinkNew(InitList, init);
    LinkNew(FrameList, frame);
    LinkNew(ShutdownList, shutdown);
    if (messageHook) {
        auto* node = new CallbackNode;
        node->Link(MessageHookList, GAME_CALLBACK_PRIORITY, messageHook);
    }
    SetDefaults();
    CurrentApplication = this;
}

void Application::SetDefaults() {
    instance = nullptr;
    commandLine = nullptr;
    window = nullptr;
    windowClass = WNDCLASSA{};
    windowClass.style = 0;
    windowClass.lpfnWndProc = MainWindowProc;
    // With the null brush the system erases nothing before the window is drawn.
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    windowClass.lpszClassName = "TKITCLASS";
    std::strncpy(caption, "TKIT Application", sizeof caption - 1);
    // strncpy writes no terminator when the text fills the space it is given.
    caption[sizeof caption - 1] = 0;
    style = WS_POPUP;
    x = 0;
    y = 0;
    width = 200;
    height = 200;
    menu = nullptr;
    active = 1;
}

bool IsMainWindowDestroyed() { return windowDestroyed; }

void ResetMainWindowStateForTests() { windowDestroyed = false; }

int CreateMainWindow(int showCommand) {
    Application& app = *CurrentApplication;
    // Only fields still null are filled in, so a handle chosen earlier is kept.
    if (!app.windowClass.hInstance) app.windowClass.hInstance = app.instance;
    if (!app.windowClass.hCursor) app.windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    if (!app.windowClass.hIcon) app.windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    RegisterClassA(&app.windowClass);  // a class registered before serves as well
    app.window = CreateWindowExA(0, app.windowClass.lpszClassName, app.caption, app.style, app.x, app.y, app.width,
                                 app.height, nullptr, app.menu, app.instance, nullptr);
    if (!app.window) return 0;
    ShowWindow(app.window, showCommand);
    UpdateWindow(app.window);
    return 1;
}

void DestroyMainWindow() {
    if (windowDestroyed || !CurrentApplication || !CurrentApplication->window) return;
    DestroyWindow(CurrentApplication->window);
    // WM_DESTROY has been handled inside DestroyWindow and has posted the quit message; the loop
    // hands out what is still queued until GetMessageA returns 0 for it.
    MSG msg;
    for (;;) {
        BOOL r = GetMessageA(&msg, nullptr, 0, 0);
        if (r == 0 || r == -1) break;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

LRESULT MainWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // This runs ahead of the hooks, so a hook that ends the walk cannot hide a focus change or the
    // destruction.
    switch (msg) {
        case WM_DESTROY:
            windowDestroyed = true;
            PostQuitMessage(0);
            break;
        case WM_SETFOCUS:
            if (CurrentApplication) CurrentApplication->active = 1;
            break;
        case WM_KILLFOCUS:
            if (CurrentApplication) CurrentApplication->active = 0;
            break;
        default:
            break;
    }
    // A hook that returns 0 without storing a result makes the procedure return the message
    // number, 15 for WM_PAINT.
    LRESULT result = static_cast<LRESULT>(msg);
    if (!RunMessageHooks(hwnd, msg, wParam, lParam, &result)) return result;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

int WinMain(HINSTANCE instance, HINSTANCE, char* commandLine, int showCommand) {
    if (!CurrentApplication) {
        MessageBoxA(nullptr, "Problem with process description.", "Fatal Error", MB_OK | MB_ICONERROR);
        return 0;
    }
    Application& app = *CurrentApplication;
    app.instance = instance;
    app.commandLine = commandLine;
    app.active = 1;

    if (!RunCallbackList(PreInitList, true)) return 0;

    // The claim comes before the search: copies started together all search before any of them
    // has a window, and only a claim that one process alone can hold tells which copy runs. A
    // copy without the claim never runs on, even when it finds no window to show.
    const bool claimed = platform::SingleInstance::ClaimFirst(app.windowClass.lpszClassName, app.caption, DataFolder);
    if (HWND other = FindWindowA(app.windowClass.lpszClassName, app.caption)) {
        // Without an open popup this is the other window itself.
        HWND popup = GetLastActivePopup(other);
        if (IsIconic(other)) ShowWindow(other, SW_RESTORE);
        SetForegroundWindow(popup);
        return 0;
    }
    if (!claimed) return 0;

    if (!CreateMainWindow(showCommand)) {
        MessageBoxA(nullptr, "Internal-init process failed", "Error", MB_OK | MB_ICONERROR);
        return 0;
    }

    // A failed init skips the loop but still reaches the shutdown callbacks, which must therefore
    // cope with a partly finished start.
    if (RunCallbackList(InitList, true)) {
        MSG msg;
        for (;;) {
            // The message is only looked at here, so GetMessageA finds it waiting and does not
            // block. Frames run only while the queue is empty.
            if (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
                BOOL r = GetMessageA(&msg, nullptr, 0, 0);
                if (r == 0 || r == -1) break;
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            } else if (!RunCallbackList(FrameList, true)) {
                break;
            }
        }
    }

    // Zero results are ignored here, so one callback cannot keep later ones from cleaning up.
    RunCallbackList(ShutdownList, false);
    DestroyMainWindow();
    return 1;
}
