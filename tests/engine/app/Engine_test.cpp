// The engine's start, its frame, the window hook and the full-screen switch.
#include "EngineFixture.h"

#include "engine/app/Application.h"
#include "engine/app/CallbackNode.h"
#include "engine/input/InputMessageHook.h"
#include "engine/input/InputZone.h"
#include "engine/particles/EffectLibrary.h"
#include "engine/scene/Pck.h"
#include "platform/win/InputWatch.h"
#include "platform/win/Window.h"

#include <SDL.h>

#include <string>
#include <vector>

using enginetest::Box;
using enginetest::EngineTest;

namespace {

namespace F = InputZoneFlags;

LRESULT Hook(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    LRESULT result = msg;
    EXPECT_NE(EngineWindowHook(nullptr, msg, wParam, lParam, &result), 0);
    return result;
}

// Kills itself, or asks for the quit, on its next tick.
class Ticker : public Actor {
public:
    void Tick() override {
        ++ticks;
        if (quitOnTick) RequestQuit();
        if (paintOnTick) Hook(WM_PAINT);
    }
    int ticks = 0;
    bool quitOnTick = false;
    bool paintOnTick = false;
};

void KillAll(std::initializer_list<Actor*> actors) {
    for (Actor* a : actors) a->Kill();
    DeleteDeadActors();
}

}  // namespace

TEST(EngineSettings, DefaultsAndWhatTheFileSays) {
    struct Case {
        const char* file;
        int cursor;
        const char* fx;
        const char* pictures;
        bool live, shift;
    };
    const Case cases[] = {
        {nullptr, 0, "./fx/", "./pic/", false, false},
        {"[Game]\nCustomCursor=1\nFXSystemPath=effects\nPicturesPath=./art/\n[Debug]\npsLiveUpdate=1\nShiftEnable=1\n",
         1, "effects", "./art/", true, true},
        {"[Game]\nCustomCursor=0\n[Debug]\nShiftEnable=0\n", 0, "./fx/", "./pic/", false, false},
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        if (c.file) folder.Write("zell_game.ini", c.file);
        CurrentIniFile = folder / "zell_game.ini";
        StartEngine();
        EXPECT_EQ(IsCustomCursorEnabled(), c.cursor != 0);
        // A folder without its trailing slash is used as it stands.
        EXPECT_EQ(GetFxFolder(), c.fx);
        EXPECT_EQ(GetPicturesFolder(), c.pictures);
        EXPECT_EQ(Pck::PicturesFolder(), c.pictures);
        EXPECT_EQ(IsFxLiveUpdate(), c.live);
        EXPECT_EQ(IsTimeShiftEnabled(), c.shift);
        EXPECT_FALSE(IsSuspended());
        EXPECT_FALSE(IsQuitRequested());
        StopEngine();
    }
    SetTimeShiftEnabled(false);
}

TEST(EngineStart, HooksEnterTheListInOrderAndTheEngineHookLeavesAtStop) {
    test::TempFolder folder;
    CurrentIniFile = folder / "zell_game.ini";
    auto hooks = [] {
        std::vector<std::pair<int32_t, CallbackNode::Hook>> out;
        for (CallbackNode* n = MessageHookList; n; n = n->next)
            if (n->hook == InputMessageHook || n->hook == EngineWindowHook) out.push_back({n->priority, n->hook});
        return out;
    };
    StartEngine();
    StartEngine();  // a second start keeps one engine hook
    using Hooks = std::vector<std::pair<int32_t, CallbackNode::Hook>>;
    EXPECT_EQ(hooks(), (Hooks{{0x8100, InputMessageHook}, {0x8800, EngineWindowHook}}));
    EXPECT_EQ(GetInputMode(), INPUT_MODE_MOUSE | INPUT_MODE_KEYBOARD);
    StopEngine();
    EXPECT_EQ(hooks(), (Hooks{{0x8100, InputMessageHook}}));
}

TEST(EngineStart, TheActiveFlagFollowsTheWindowsRealFocus) {
    test::TempFolder folder;
    CurrentIniFile = folder / "zell_game.ini";
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "Engine Focus Test";
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowExA(0, wc.lpszClassName, "focus", WS_SYSMENU, 0, 0, 800, 600, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    Application app(nullptr, nullptr, nullptr, nullptr, nullptr);
    app.window = hwnd;

    ASSERT_TRUE(platform::EnsureInputWatch());
    StartEngine();
    EXPECT_TRUE(IsAppActive());
    StopEngine();

    // The focus went elsewhere before the engine started: no WM_ACTIVATE will say so later.
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    lost.window.windowID = SDL_GetWindowID(platform::SdlWindowOf(hwnd));
    SDL_PushEvent(&lost);
    StartEngine();
    EXPECT_FALSE(IsAppActive());
    StopEngine();

    // Without a window nothing is active.
    app.window = nullptr;
    StartEngine();
    EXPECT_FALSE(IsAppActive());
    StopEngine();
    DestroyWindow(hwnd);
    CurrentApplication = nullptr;
}

TEST(EngineWindowHook, ActivationTable) {
    struct Case {
        WORD state;
        WORD minimised;
        bool active;
    };
    const Case cases[] = {
        {WA_ACTIVE, 0, true},
        {WA_CLICKACTIVE, 0, true},
        {WA_INACTIVE, 0, false},
        {WA_ACTIVE, 1, false},  // minimised: inactive whatever the low word says
        {WA_INACTIVE, 1, false},
    };
    for (const Case& c : cases) {
        SetSuspended(true);
        Hook(WM_ACTIVATE, MAKEWPARAM(c.state, c.minimised));
        EXPECT_EQ(IsAppActive(), c.active) << c.state << "/" << c.minimised;
        // Activation ends the suspension at once; deactivation leaves it to the game.
        EXPECT_EQ(IsSuspended(), !c.active);
    }
    SetSuspended(false);
}

TEST(EngineWindowHook, TheWindowKeepsItsClientSize) {
    MINMAXINFO info{};
    info.ptMinTrackSize = {100, 100};
    info.ptMaxTrackSize = {4000, 4000};
    Hook(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 800);
    EXPECT_EQ(info.ptMinTrackSize.y, 600);
    EXPECT_EQ(info.ptMaxTrackSize.x, 800);
    EXPECT_EQ(info.ptMaxTrackSize.y, 600);
}

TEST_F(EngineTest, AFrameWithoutATickSweepsAndDeliversButDrawsNothing) {
    Box box;
    auto* listener = new test::RecordingActor;
    auto* doomed = new Ticker;
    InputZoneHandle zone;
    zone.Attach(F::LEFT_DOWN, listener, 0, 7);
    MergePendingActors();
    const int actors = GetActorCount();
    doomed->Kill();
    PushInputEvent(zone.zone->id, F::LEFT_DOWN, 0, 0);

    clock.Advance(14);  // 14 ms < 1/68 s
    EXPECT_TRUE(EngineFrame());
    EXPECT_EQ(GetActorCount(), actors - 1);
    EXPECT_EQ(listener->mouse, (std::vector<test::RecordingActor::Mouse>{{F::LEFT_DOWN, 7}}));
    EXPECT_EQ(box.draws, 0);
    EXPECT_EQ(BeginScenes(), 0);
    EXPECT_EQ(Presents(), 0);

    clock.Advance(1);  // 15 ms: the tick is due
    EXPECT_TRUE(EngineFrame());
    EXPECT_EQ(listener->ticks, 1);
    EXPECT_EQ(box.draws, 1);
    EXPECT_EQ(Presents(), 1);
    EXPECT_EQ(platform::gfx::Recorded().lastClearColor, 0u);

    // A second frame at the same moment: no tick, no drawing.
    EXPECT_TRUE(EngineFrame());
    EXPECT_EQ(listener->ticks, 1);
    EXPECT_EQ(Presents(), 1);
    zone.Release();
    KillAll({listener});
}

TEST_F(EngineTest, HiddenSpritesAreNotDrawnAndALostDeviceDrawsNothing) {
    Box shown, hidden;
    hidden.SetVisible(false);
    RenderFrame();
    EXPECT_EQ(shown.draws, 1);
    EXPECT_EQ(hidden.draws, 0);
    EXPECT_EQ(Presents(), 1);

    platform::gfx::Faults().cooperativeLevel.push_back(D3DERR_DEVICELOST);
    RenderFrame();
    EXPECT_EQ(shown.draws, 1);
    EXPECT_EQ(Presents(), 1);
}

TEST_F(EngineTest, TheSuspendedFrameDrawsSleepsAndKeepsEventsQueued) {
    Box box;
    auto* listener = new test::RecordingActor;
    InputZoneHandle zone;
    zone.Attach(F::LEFT_DOWN, listener, 0, 3);
    MergePendingActors();
    SetSuspended(true);
    PushInputEvent(zone.zone->id, F::LEFT_DOWN, 0, 0);

    clock.Advance(1000);
    const uint32_t slept = clock.Slept();
    const int ticksBefore = GetTickCounter();
    EXPECT_TRUE(EngineFrame());
    EXPECT_EQ(clock.Slept() - slept, 20u);
    EXPECT_EQ(Presents(), 1);
    EXPECT_EQ(box.draws, 1);
    EXPECT_EQ(GetTickCounter(), ticksBefore);
    EXPECT_TRUE(listener->mouse.empty());
    EXPECT_EQ(TheInputEventRing().Count(), 1);

    // Activation resumes: the next frame ticks once, with no catch-up for the time suspended,
    // and the queued click arrives.
    clock.Advance(5000);
    Hook(WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0));
    EXPECT_FALSE(IsSuspended());
    EXPECT_TRUE(EngineFrame());
    EXPECT_TRUE(EngineFrame());
    EXPECT_EQ(GetTickCounter(), ticksBefore + 1);
    EXPECT_EQ(listener->mouse, (std::vector<test::RecordingActor::Mouse>{{F::LEFT_DOWN, 3}}));
    zone.Release();
    KillAll({listener});
}

TEST_F(EngineTest, AQuitAskedForInsideATickEndsTheFrameItRunsIn) {
    Box box;
    auto* quitter = new Ticker;
    quitter->quitOnTick = true;
    auto* listener = new test::RecordingActor;
    InputZoneHandle zone;
    zone.Attach(F::LEFT_UP, listener, 0, 1);
    PushInputEvent(zone.zone->id, F::LEFT_UP, 0, 0);

    clock.Advance(20);
    EXPECT_FALSE(EngineFrame());
    // The frame still completed: events delivered, the frame drawn.
    EXPECT_EQ(listener->mouse.size(), 1u);
    EXPECT_EQ(Presents(), 1);
    EXPECT_FALSE(EngineFrame());
    zone.Release();
    KillAll({quitter, listener});
}

TEST_F(EngineTest, RedrawRequestsWhileDrawingOrInsideAFrameWaitForTheNextFrame) {
    // A paint message while the frame is being drawn (a message box, a device reset).
    Box box;
    box.onDraw = [] { Hook(WM_PAINT); };
    RenderFrame();
    EXPECT_EQ(box.draws, 1);
    EXPECT_EQ(BeginScenes(), 1);
    EXPECT_TRUE(boxes.boxes.empty());  // no "Scene is already being rendered"
    EXPECT_TRUE(IsRedrawPending());
    box.onDraw = nullptr;

    // The request is honoured by the next frame even without a tick, once.
    clock.Advance(1);
    EngineFrame();
    EXPECT_EQ(box.draws, 2);
    EXPECT_FALSE(IsRedrawPending());
    EngineFrame();
    EXPECT_EQ(box.draws, 2);

    // A paint message sent from inside a tick draws nothing there; the frame draws once.
    auto* painter = new Ticker;
    painter->paintOnTick = true;
    clock.Advance(20);
    EngineFrame();
    EXPECT_EQ(painter->ticks, 1);
    EXPECT_EQ(box.draws, 3);
    EXPECT_EQ(BeginScenes(), 3);
    EXPECT_TRUE(boxes.boxes.empty());

    // Outside any frame a paint message draws at once.
    Hook(WM_PAINT);
    EXPECT_EQ(box.draws, 4);
    KillAll({painter});
}

TEST_F(EngineTest, ToggleFullscreenTwiceComesBackAndLeavesTheSettingAsItWas) {
    WriteIniString("Game", "Fullscreen", "0");
    ASSERT_FALSE(Gfx_IsFullscreen());
    ToggleFullscreen();
    EXPECT_TRUE(Gfx_IsFullscreen());
    EXPECT_EQ(ReadIniString("Game", "Fullscreen", ""), "1");
    ToggleFullscreen();
    EXPECT_FALSE(Gfx_IsFullscreen());
    EXPECT_EQ(ReadIniString("Game", "Fullscreen", ""), "0");
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(EngineTest, APaintMessageDuringADeviceResetOnlyAsksForARedraw) {
    Box box;
    // The restore fails and shows its box; a real box lets the window paint meanwhile.
    std::vector<std::string> shown;
    platform::SetMessageBoxHook([&](const platform::MessageBoxRecord& r) {
        shown.push_back(r.text);
        Hook(WM_PAINT);
        return true;
    });
    platform::gfx::Faults().cooperativeLevel.push_back(D3DERR_DEVICENOTRESET);
    platform::gfx::Faults().reset = true;
    RenderFrame();
    platform::SetMessageBoxHook(nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"Direct3D Device Restore FAIL! Unknown Error."}));
    // The paint did not start a second frame inside the reset.
    EXPECT_EQ(platform::gfx::Recorded().clears, 1);
    EXPECT_EQ(box.draws, 0);
    EXPECT_TRUE(IsRedrawPending());

    // Once the device can be reset, the next engine frame draws the requested redraw.
    platform::gfx::Faults().reset = false;
    clock.Advance(1);
    EngineFrame();
    EXPECT_EQ(box.draws, 1);
    EXPECT_FALSE(IsRedrawPending());
}
