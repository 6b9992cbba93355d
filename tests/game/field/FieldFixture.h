#pragma once
// A field under test: a level of 3 rows at full scale, the recording host with its real grid
// and scoring, and logic ticks driven by hand (TickActors, then the sweep).

#include "FieldTestHost.h"
#include "engine/scene/LogicTick.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteChain.h"
#include "game/field/FieldGrid.h"
#include "game/field/FieldObject.h"
#include "game/field/Platform.h"
#include "game/play/GameMessages.h"
#include "game/profile/Profile.h"
#include "platform/crt/CrtRandom.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace test {

class FieldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Profile::Destroy();
        LevelDesc& level = Profile::Instance().LevelDesc;
        level.rows = 3;
        level.scalefactor = 64;
        level.isbonuslvl = 0;
        Profile::Instance().UserRecord.UserBonusSelected = {0, 0, 0};
        crt::srand(1);
        host = std::make_unique<FieldTestHost>();
    }
    void TearDown() override {
        host.reset();
        DeleteDeadActors();
        Profile::Destroy();
    }

    FieldGrid& Grid() { return host->Grid(); }
    static void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            TickActors();
            DeleteDeadActors();
        }
    }
    // Ticks until done() holds; the number of ticks run, or -1 when it never did.
    static int TicksUntil(const std::function<bool()>& done, int limit = 400) {
        for (int t = 0; t <= limit; ++t) {
            if (done()) return t;
            Ticks(1);
        }
        return -1;
    }
    // A new platform of the host, as the grid's PlaceBall makes one.
    Platform* MakePlatform() {
        auto* p = new Platform(&Grid());
        p->SetListener(host.get(), TAG_PLATFORM);
        return p;
    }
    // A ball at rest in the cell: placed, appeared, marks cleared, messages forgotten.
    Platform* Settled(CellPos pos, int colour, int plate = 1, int bonus = 0) {
        EXPECT_TRUE(Grid().PlaceBall(pos, colour, bonus, plate));
        Ticks(26);
        Grid().ClearSettleMarks();
        host->messages.clear();
        return Grid().GetPlatform(pos);
    }
    // Sprites of the chain on a layer.
    static int SpritesOnLayer(int layer) {
        int n = 0;
        for (Sprite* s = SpriteChain::First(); s; s = s->Next())
            if (s->GetLayer() == layer) ++n;
        return n;
    }

    std::unique_ptr<FieldTestHost> host;
};

}  // namespace test
