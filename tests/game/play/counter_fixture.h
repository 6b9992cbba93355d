#pragma once
// The score, lives, clock and level-timer tests' set-up: the null device, the generated data
// set's pictures, the profile store over a temporary data folder, and ticks run by hand (each
// TickActors call is one tick; the tick counter starts at 0).

#include "engine/app/Settings.h"
#include "engine/render/Gfx.h"
#include "engine/render/TextureBank.h"
#include "engine/scene/Actor.h"
#include "engine/scene/LogicTick.h"
#include "engine/scene/Pck.h"
#include "game/pictures/Pictures.h"
#include "game/profile/Profile.h"
#include "platform/gfx/GfxDriver.h"
#include "platform/win/IniFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace actor_registry_detail {
std::vector<Actor*>& Actors();
}

namespace playtest {

class CounterFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::gfx::SelectDriver(platform::gfx::Driver::Null);
        platform::gfx::ClearFaults();
        ASSERT_TRUE(Gfx_Initialise());
        Pck::SetPicturesFolder(ZELL_BINARY_DIR "/run/pic/");
        SetDataFolder("\\data\\");
        folder.Write("data/zell_game.ini", "[Game]\n");
        platform::ForgetIniCache();
        ASSERT_TRUE(SelectIniFile("zell_game.ini", false));
        Profile::Destroy();
        SetTicksPerSecond(0);
        TickCounter = 0;
    }
    void TearDown() override {
        // Counters a test left alive would keep their labels in the sprite chain, drawing
        // fonts this tear-down frees in a later test's frame.
        MergePendingActors();
        for (Actor* a : actor_registry_detail::Actors()) a->Kill();
        DeleteDeadActors();
        ShutdownActors();
        pictures::ForgetAll();
        Gfx_GetTextureBank()->ReleaseAll();
        Gfx_Shutdown();
        Pck::SetPicturesFolder("./pic/");
        Profile::Destroy();
    }
    // n ticks, each followed by the sweep of the actors it killed.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            TickActors();
            DeleteDeadActors();
        }
    }

    test::TempFolder folder;
};

}  // namespace playtest
