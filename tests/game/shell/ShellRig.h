#pragma once
// What the shell screen tests share: the real engine pieces on the null device (or on GL for
// the captures), the generated picture set, a data folder with the main settings file, a
// recording owner, input as window messages through the input hook and the frame's delivery,
// and logic ticks driven by hand.

#include "HandDrivenRig.h"
#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/input/InputEventRing.h"
#include "engine/input/InputMessageHook.h"
#include "engine/render/Gfx.h"
#include "engine/render/TextureBank.h"
#include "engine/scene/Actor.h"
#include "engine/scene/InputDispatch.h"
#include "engine/scene/LogicTick.h"
#include "engine/scene/Pck.h"
#include "engine/scene/SpriteChain.h"
#include "game/pictures/Pictures.h"
#include "game/profile/MainSettings.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileNotes.h"
#include "platform/gfx/GfxDriver.h"
#include "platform/win/IniFile.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace shell_test {

using Msg = test::RecordingActor::Message;

inline constexpr const char* MAIN_TEXT = "[Game]\nIniMap=zell_map.ini\n";

// The tag a screen's parent gives it.
inline constexpr int TAG_PAUSE = 11;
inline constexpr int TAG_LOGO = 7;
inline constexpr int TAG_TITLE = 3;

using Owner = test::ReactingOwner;

inline LRESULT PassOn(HWND hwnd, UINT msg, WPARAM w, LPARAM l) { return DefWindowProcA(hwnd, msg, w, l); }

class ShellRig : public test::HandDrivenRig {
public:
    // GL only for the tests that read pixels.
    virtual bool WantsPixels() const { return false; }

    void SetUp() override {
        if (WantsPixels()) {
            setenv("LP_NUM_THREADS", "0", 0);
            platform::gfx::SelectDriver(platform::gfx::Driver::Gl);
            app = std::make_unique<Application>(nullptr, nullptr, nullptr, nullptr, nullptr);
            WNDCLASSA wc{};
            wc.lpfnWndProc = PassOn;
            wc.lpszClassName = "shell pixels";
            RegisterClassA(&wc);
            app->window = CreateWindowExA(0, "shell pixels", "shell pixels", WS_CAPTION, 0, 0, 800, 600, nullptr,
                                          nullptr, nullptr, nullptr);
            ASSERT_NE(app->window, nullptr);
        } else {
            platform::gfx::SelectDriver(platform::gfx::Driver::Null);
        }
        ASSERT_NO_FATAL_FAILURE(StartDevice());
        Pck::SetPicturesFolder(std::string(ZELL_BINARY_DIR) + "/run/pic/");
        pictures::ForgetAll();

        SetDataFolder("\\data\\");
        WriteData(MAIN_INI_FILE, MainText());
        ASSERT_TRUE(SelectIniFile(MAIN_INI_FILE, false));
        Profile::Destroy();
        ClearProfileMessages();
        owner = new Owner;
    }

    void TearDown() override {
        // A pop-up that has reported is deleted already; only the live ones are ours to kill.
        EndActors();
        Profile::Destroy();
        pictures::ForgetAll();
        if (Gfx_GetTextureBank()) Gfx_GetTextureBank()->ReleaseAll();
        Gfx_Shutdown();
        if (app && app->window) DestroyWindow(app->window);
        CurrentApplication = nullptr;
    }

    virtual std::string MainText() const { return MAIN_TEXT; }

    // Gives the screen its parent and tag, and keeps it for the end of the test.
    template <class T>
    T* Adopt(T* screen, int tag) {
        screen->SetListener(owner, tag);
        return Keep(screen);
    }

    // --- Data files ----------------------------------------------------------------------------
    void WriteData(const std::string& name, const std::string& text) {
        folder.Write("data/" + name, text);
        platform::ForgetIniCache();
    }
    std::string ReadData(const std::string& name) const { return folder.Read("data/" + name); }
    bool DataExists(const std::string& name) const { return folder.Exists("data/" + name); }
    static bool MainIsCurrent() {
        std::string path = MAIN_INI_FILE;
        MakeDataPath(path);
        return CurrentIniFile == path;
    }

    // --- Input, as the window procedure's hook and the engine frame deliver it ------------------
    void Deliver() { DispatchInputEvents(); }
    void MoveTo(int x, int y) {
        Send(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        Deliver();
    }
    // A left click at the point; `deliver` false leaves the events queued, so that several
    // clicks reach their actors in one frame.
    void Click(int x, int y, bool deliver = true) {
        Send(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        Send(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        if (deliver) Deliver();
    }
    void RightClick(int x, int y, bool deliver = true) {
        Send(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        Send(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
        Send(WM_RBUTTONUP, 0, MAKELPARAM(x, y));
        if (deliver) Deliver();
    }

    // --- Time ----------------------------------------------------------------------------------
    // One logic tick as the engine frame runs it: the tick, the sweep, then the queued input.
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(TickActors());
            DeleteDeadActors();
            DispatchInputEvents();
        }
    }

    // --- Pixels (GL only) ----------------------------------------------------------------------
    void Frame(uint32_t clear = 0xFF000000u) {
        ASSERT_TRUE(Gfx_ClearScreen(clear));
        ASSERT_TRUE(Gfx_BeginScene());
        SpriteChain::DrawAll(Rect(0, 0, GFX_SCREEN_WIDTH - 1, GFX_SCREEN_HEIGHT - 1));
        Gfx_PresentScene();
        ASSERT_TRUE(platform::gfx::ReadBackBuffer(pixels, width, height));
    }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // Writes the last frame as a PNG into the build folder's captures.
    void Capture(const std::string& name) {
        std::filesystem::path dir = std::filesystem::path(ZELL_BINARY_DIR) / "captures";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(platform::gfx::WritePng((dir / (name + ".png")).string(), pixels.data(), width, height));
    }

    test::TempFolder folder;
    test::MessageBoxCatcher boxes;
    std::unique_ptr<Application> app;
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
};

}  // namespace shell_test
