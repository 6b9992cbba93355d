// The game's start-up, frame and shutdown callbacks run by the application framework in this
// process: a device that cannot be made still runs the shutdown and writes nothing; a start
// that works leaves the random numbers on the seed of its last step and shuts down saving.
#include "engine/app/Application.h"
#include "engine/scene/Actor.h"
#include "game/pictures/Pictures.h"
#include "game/play/Game.h"
#include "game/profile/Profile.h"
#include "game/shell/Dispatcher.h"
#include "game/shell/GameCallbacks.h"
#include "platform/crt/CrtRandom.h"
#include "platform/gfx/GfxDriver.h"
#include "platform/win/IniFile.h"
#include "platform/win/Window.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The callbacks read the program folder from the current folder, as the game is started.
class Callbacks : public ::testing::Test {
protected:
    void SetUp() override {
        oldCwd = fs::current_path();
        fs::current_path(ZELL_BINARY_DIR "/run");
        platform::gfx::SelectDriver(platform::gfx::Driver::Null);
    }
    void TearDown() override {
        // The program ends with its last screens alive, as a real exit does; here the next
        // test runs in the same process, so they go now, and the catalogue forgets the
        // pictures they showed.
        test::EndAllActors();
        pictures::ForgetAll();
        platform::gfx::ClearFaults();
        fs::current_path(oldCwd);
    }
    std::string Data(const std::string& name) const { return home.Path() + "/Kestrelworks/Zell_Game/" + name; }

    test::TempFolder home{test::TempFolder::Mode::DataHomeOnly};
    test::MessageBoxCatcher boxes;
    fs::path oldCwd;
};

int frames = 0;
uint32_t stateAtFirstFrame = 0;

int CountingFrame() {
    if (frames++ == 0) stateAtFirstFrame = crt::GetRandState();
    if (frames == 5) PostMessageA(CurrentApplication->window, WM_CLOSE, 0, 0);
    return GameFrame();
}

TEST_F(Callbacks, AFailedDeviceStillShutsDownAndWritesNothing) {
    platform::gfx::Faults().createDirect3D = true;
    frames = 0;
    Application app(GamePreInit, GameInit, CountingFrame, GameShutdown, nullptr);
    // The framework goes from the refused init straight to the shutdown list.
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOWNORMAL), 1);
    EXPECT_EQ(frames, 0);
    EXPECT_FALSE(boxes.boxes.empty()) << "the renderer says why";
    EXPECT_EQ(Dispatcher::Existing(), nullptr);
    // The pre-init's first-use copy of the main settings file is all there is.
    EXPECT_TRUE(fs::exists(Data("zell_game.ini")));
    EXPECT_FALSE(fs::exists(Data("zell_users.ini")));
}

TEST_F(Callbacks, ARunStartsAtTheFirstLogoOnTheLastSeedAndShutsDownThroughQuit) {
    test::ManualClock clock(123456);
    frames = 0;
    Application app(GamePreInit, GameInit, CountingFrame, GameShutdown, nullptr);
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOWNORMAL), 1);
    EXPECT_GE(frames, 5);
    // Nothing draws a number between the start-up's last seed and the first frame.
    crt::srand(123456);
    EXPECT_EQ(stateAtFirstFrame, crt::GetRandState());
    EXPECT_EQ(Dispatcher::Existing(), nullptr);
    EXPECT_EQ(GameInstance, nullptr);
    // DS_Quit wrote the current user into the users file the profile store made.
    ASSERT_TRUE(fs::exists(Data("zell_users.ini")));
    char buf[32] = {};
    GetPrivateProfileStringA("User", "LastActiveUser", "<missing>", buf, sizeof buf, Data("zell_users.ini").c_str());
    EXPECT_STREQ(buf, "0");
}

}  // namespace
