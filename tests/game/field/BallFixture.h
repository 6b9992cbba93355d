#pragma once
// The ball tests' stage: the game rig over the generated data set with the effect library
// read, a recording field host, and the level values the balls read (rows, scale, schemes).

#include "FieldTestHost.h"
#include "GameRig.h"
#include "engine/particles/EffectLibrary.h"
#include "engine/scene/Sprite.h"
#include "game/field/FieldObject.h"
#include "game/profile/Profile.h"
#include "platform/crt/CrtRandom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace test {

class BallFixture : public ::testing::Test {
protected:
    explicit BallFixture(GameRig::Device device = GameRig::Device::Null) : rig(device) {}

    void SetUp() override {
        ASSERT_TRUE(rig.Start());
        LoadEffectLibrary();
        LevelDesc& level = Profile::Instance().LevelDesc;
        level.rows = 9;
        level.scalefactor = 64;
        level.isbonuslvl = 0;
        level.colorscheme = {0, 1, 2, 3, 4, 5, 6, 7, 8};
        crt::srand(11);
        host = new FieldTestHost;
    }
    void TearDown() override {
        host->Kill();
        DeleteDeadActors();
        EffectLibrary::Instance().Clear();
    }

    // A ball reporting to the host with tag 0, at a position, with a colour.
    FieldObject* MakeBall(int colour = 1, int x = 105, int y = 105) {
        auto* ball = new FieldObject;
        ball->SetListener(host, 0);
        ball->SetLayer(100);
        ball->SetColor(colour);
        ball->SetPosition(x, y);
        return ball;
    }

    // Frames until the host has a report with this code (0 when it came within the call that
    // queued it), or -1 when none came within the limit.
    int FramesUntilReport(int code, int limit = 200) {
        for (int frames = 0; frames <= limit; ++frames) {
            for (const auto& m : host->messages)
                if (m.code == code) return frames;
            rig.Frames(1);
        }
        return -1;
    }

    int Reports(int code) const {
        int n = 0;
        for (const auto& m : host->messages) n += m.code == code;
        return n;
    }

    GameRig rig;
    FieldTestHost* host = nullptr;
};

}  // namespace test
