#include "engine/app/Engine.h"

#include "engine/app/Application.h"
#include "engine/app/CallbackNode.h"
#include "engine/app/Settings.h"
#include "engine/input/DirectInputKeyboard.h"
#include "engine/input/InputMessageHook.h"
#include "engine/particles/EffectLibrary.h"
#include "engine/render/Gfx.h"
#include "engine/scene/Actor.h"
#include "engine/scene/Cursor.h"
#include "engine/scene/InputDispatch.h"
#include "engine/scene/LogicTick.h"
#include "engine/scene/Pck.h"
#include "engine/scene/SpriteChain.h"
#include "engine/sound/Sound.h"
#include "platform/win/Clock.h"
#include "platform/win/InputScript.h"
#include "platform/win/InputTranslate.h"
#include "platform/win/InputWatch.h"
#include "platform/win/Window.h"

namespace {

constexpr DWORD SUSPENDED_SLEEP_MS = 20;
constexpr const char* DEFAULT_FX_FOLDER = "./fx/";
constexpr const char* DEFAULT_PICTURES_FOLDER = "./pic/";

bool active = false;
bool quitRequested = false;
bool suspended = false;
CallbackNode* engineHookNode = nullptr;

// Drawing is refused while any of these runs; a request meanwhile waits for the next frame.
bool inEngineFrame = false;
bool inRenderFrame = false;
bool inDisplayReset = false;
bool redrawPending = false;

// Messages the pump had handed out when the last frame ended.
uint64_t messagesAtFrameEnd = 0;

bool customCursor = false;
std::string picturesFolder = DEFAULT_PICTURES_FOLDER;

// Sets a flag for the length of a scope, and puts back what it was.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = old_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool old_;
};

HWND MainWindow() { return CurrentApplication ? CurrentApplication->window : nullptr; }

// The window has the focus and is not minimised, as WM_ACTIVATE would have said.
bool WindowIsActive(HWND window) {
    if (!window || !IsWindow(window)) return false;
    return platform::WindowHasFocus(window) && !IsIconic(window);
}

void KeepWindowSize(HWND hwnd, LPARAM lParam) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    if (!info) return;
    RECT rect{0, 0, GFX_SCREEN_WIDTH, GFX_SCREEN_HEIGHT};
    AdjustWindowRect(&rect, static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)), GetMenu(hwnd) != nullptr);
    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    info->ptMinTrackSize = POINT{width, height};
    info->ptMaxTrackSize = POINT{width, height};
}

// The monitor powering down: the desktop comes to the front, so the game loses activation and
// pauses.
void YieldToDesktop() {
    HWND shell = FindWindowA("Progman", "Program Manager");
    if (!shell) return;
    if (IsIconic(shell)) ShowWindow(shell, SW_RESTORE);
    SetForegroundWindow(GetLastActivePopup(shell));
}

// The message pump may sleep until the next tick is due, but only while nothing else could
// happen before it: no message handed out since the last frame (its input still waits for
// that frame's delivery), no redraw asked for, not suspended (that frame sleeps itself).
bool NextTickDue(DWORD& due) {
    if (suspended || redrawPending || quitRequested || inEngineFrame || inRenderFrame) return false;
    if (platform::TakenMessageCount() != messagesAtFrameEnd) return false;
    const int rate = GetTicksPerSecond();
    // The Shift keys change the rate from one frame to the next.
    if (rate <= 0 || IsTimeShiftEnabled() || LastTickTime == 0) return false;
    due = LastTickTime + static_cast<DWORD>((1000 + rate - 1) / rate);
    return true;
}

}  // namespace

void StartEngine() {
    (void)DirectInputKeyboardLinked;
    SetInputMode(INPUT_MODE_MOUSE | INPUT_MODE_KEYBOARD);
    if (engineHookNode) {
        engineHookNode->Unlink();
        delete engineHookNode;
    }
    engineHookNode = new CallbackNode;
    engineHookNode->Link(MessageHookList, ENGINE_HOOK_PRIORITY, EngineWindowHook);

    // The window may already have lost the focus, or be minimised, before this point; from
    // here WM_ACTIVATE keeps the flag.
    active = WindowIsActive(MainWindow());
    SetSuspended(false);
    quitRequested = false;
    redrawPending = false;

    customCursor = ReadIniInt("Game", "CustomCursor", 0) != 0;
    picturesFolder = ReadIniString("Game", "PicturesPath", DEFAULT_PICTURES_FOLDER);
    Pck::SetPicturesFolder(picturesFolder);
    SetEffectSettings(ReadIniString("Game", "FXSystemPath", DEFAULT_FX_FOLDER),
                      ReadIniInt("Debug", "psLiveUpdate", 0) != 0);
    SetTimeShiftEnabled(ReadIniInt("Debug", "ShiftEnable", 0) != 0);

    // SDL's input becomes window messages from here on; a test's input script starts with it.
    platform::InstallInputTranslation();
    platform::SetInputScriptTickSource(GetTickCounter);
    static bool scriptStarted = false;
    if (!scriptStarted) scriptStarted = platform::StartInputScriptFromEnvironment();
    messagesAtFrameEnd = platform::TakenMessageCount();
    platform::SetIdleDeadline(NextTickDue);
}

void StopEngine() {
    platform::SetIdleDeadline(nullptr);
    ShutdownActors();
    // The cursor sprite belongs to the game, which deletes it; the engine lets go of it first.
    SetCustomCursor(nullptr, 0, 0);
    if (engineHookNode) {
        engineHookNode->Unlink();
        delete engineHookNode;
        engineHookNode = nullptr;
    }
}

bool EngineFrame() {
    FlagScope frame(inEngineFrame);
    if (suspended) {
        MoveCursorToMouse();
        RenderFrame();
        Sleep(SUSPENDED_SLEEP_MS);
    } else {
        MoveCursorToMouse();
        CheckSpriteChain();
        const bool ticked = TickActors();
        DeleteDeadActors();
        DispatchInputEvents();
        // A redraw asked for while the frame ran (a message sent to the window from a tick)
        // is made here, once.
        if (ticked || redrawPending) RenderFrame();
        messagesAtFrameEnd = platform::TakenMessageCount();
    }
    return !quitRequested;
}

void RenderFrame() {
    if (inRenderFrame || inDisplayReset || Gfx_IsFrameOpen()) {
        redrawPending = true;
        return;
    }
    FlagScope drawing(inRenderFrame);
    redrawPending = false;
    const Rect clip{0, 0, GFX_SCREEN_WIDTH - 1, GFX_SCREEN_HEIGHT - 1};
    Gfx_ClearScreen(0);
    // A lost device: nothing is drawn or presented; a later frame restores it.
    if (!Gfx_BeginScene(nullptr)) return;
    SpriteChain::DrawAll(clip);
    Gfx_PresentScene();
}

void RedrawNow() {
    if (inEngineFrame || inRenderFrame || inDisplayReset || Gfx_IsFrameOpen()) {
        redrawPending = true;
        return;
    }
    RenderFrame();
}

void RequestQuit() { quitRequested = true; }

void SetSuspended(bool value) { suspended = value; }
bool IsSuspended() { return suspended; }
bool IsAppActive() { return active; }
bool IsQuitRequested() { return quitRequested; }
bool IsRedrawPending() { return redrawPending; }

void ToggleFullscreen() {
    {
        // The reset resizes and restyles the window; what that sends waits for it to end.
        FlagScope reset(inDisplayReset);
        Gfx_SetFullscreen(!Gfx_IsFullscreen());
    }
    WriteIniString("Game", "Fullscreen", Gfx_IsFullscreen() ? "1" : "0");
    if (redrawPending && !inEngineFrame && !inRenderFrame && !inDisplayReset) RenderFrame();
}

std::string GetPicturesFolder() { return picturesFolder; }
bool IsCustomCursorEnabled() { return customCursor; }

int EngineWindowHook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
    switch (msg) {
        case WM_ACTIVATE:
            // Minimised counts as inactive whatever the low word says.
            active = LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0;
            if (active) {
                SetSuspended(false);
                RedrawNow();
                ResumeSound();
            } else {
                PauseSound();
            }
            break;
        case WM_PAINT:
            RedrawNow();
            break;
        case WM_GETMINMAXINFO:
            KeepWindowSize(hwnd, lParam);
            break;
        case WM_MOUSEMOVE:
            UpdateCursor(customCursor, IsCursorShown());
            break;
        case WM_NCMOUSEMOVE:
            UpdateCursor(false, IsCursorShown());
            break;
        case WM_SYSCOMMAND:
            if (LOWORD(wParam) == SC_MONITORPOWER) YieldToDesktop();
            break;
        default:
            break;
    }
    return 1;
}
