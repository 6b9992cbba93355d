#pragma once
// The engine over the recording null device and a hand-driven clock, for the engine's tests.

#include "engine/app/Engine.h"
#include "engine/app/Settings.h"
#include "engine/input/InputEventRing.h"
#include "engine/render/Gfx.h"
#include "engine/scene/Actor.h"
#include "engine/scene/LogicTick.h"
#include "engine/scene/Sprite.h"
#include "platform/gfx/GfxDriver.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace enginetest {

// A 10 x 10 sprite that counts its draws and can run something while it draws.
class Box : public Sprite {
public:
    void Draw(Rect) override {
        ++draws;
        if (onDraw) onDraw();
    }
    Rect GetBounds() override { return Rect(GetX(), GetY(), GetX() + 9, GetY() + 9); }
    int draws = 0;
    void (*onDraw)() = nullptr;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::gfx::SelectDriver(platform::gfx::Driver::Null);
        platform::gfx::ClearFaults();
        CurrentIniFile = folder / "zell_game.ini";
        ASSERT_TRUE(Gfx_Initialise());
        TheInputEventRing().Clear();
        StartEngine();
        SetTicksPerSecond(68);
        // The first call of the tick only takes the time; start from a tick just run.
        LastTickTime = clock.Now();
        platform::gfx::ClearRecorded();
    }
    void TearDown() override {
        StopEngine();
        Gfx_Shutdown();
        SetTicksPerSecond(0);
        LastTickTime = 0;
    }
    int Presents() const { return platform::gfx::Recorded().presents; }
    int BeginScenes() const { return platform::gfx::Recorded().beginScenes; }

    test::TempFolder folder;
    test::ManualClock clock{5000};
    test::MessageBoxCatcher boxes;
};

}  // namespace enginetest
