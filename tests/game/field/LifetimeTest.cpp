// Platforms between cells: clearing the field ends every platform made for it, also those that
// stand in no cell; the fall-out at a level's end takes the balls in flight along and counts
// them; a platform killed in the tick of its report changes nothing; a grid that goes first
// leaves its platforms nothing to write to.

#include "BallFixture.h"
#include "game/field/FieldGrid.h"
#include "game/field/Platform.h"
#include "game/play/GameMessages.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Message = test::FieldTestHost::Message;

class Lifetime : public test::BallFixture {
protected:
    void SetUp() override {
        BallFixture::SetUp();
        Profile::Instance().LevelDesc.rows = 3;
    }
    FieldGrid& Grid() { return host->Grid(); }
    Platform* Settled(CellPos pos, int colour, int plate = 1) {
        EXPECT_TRUE(Grid().PlaceBall(pos, colour, 0, plate));
        rig.Frames(26);
        Grid().ClearSettleMarks();
        host->messages.clear();
        return Grid().GetPlatform(pos);
    }
};

// Kills a platform in its own tick, before the balls made after it are ticked.
class KillAtTick : public Actor {
public:
    KillAtTick(int tick, std::function<void()> kill) : tick_(tick), kill_(std::move(kill)) {}
    void Tick() override {
        if (++ticks_ == tick_) kill_();
    }

private:
    int tick_, ticks_ = 0;
    std::function<void()> kill_;
};

TEST_F(Lifetime, ClearEndsPlatformsThatStandInNoCell) {
    struct Case {
        const char* name;
        std::function<void(Platform*)> start;
    };
    const Case cases[] = {
        {"appearing", [](Platform*) {}},
        {"shuffling", [](Platform* p) { p->FlyShuffle(CellPos(2, 9), CellPos(0, 0), 8); }},
        {"exploding", [](Platform* p) { p->BlurToExplode(); }},
        {"falling out", [](Platform* p) { p->FallOut(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CellPos at(1, 5);
        Platform* p = nullptr;
        if (std::string(c.name) == "appearing") {
            ASSERT_TRUE(Grid().PlaceBall(at, 3, 0, 2));
            rig.Frames(3);
            ASSERT_EQ(Grid().Platforms().size(), 1u);
            p = Grid().Platforms()[0];
        } else {
            p = Settled(at, 3, 2);
            ASSERT_NE(p, nullptr);
            c.start(p);
            rig.Frames(3);
        }
        ASSERT_EQ(Grid().GetPlatform(at), nullptr);
        Grid().Clear();
        rig.Frames(120);
        EXPECT_TRUE(Grid().Platforms().empty());
        EXPECT_TRUE(host->messages.empty());
        for (CellPos pos(0, 0); pos.InUse(); pos.Next()) EXPECT_EQ(Grid().GetPlatform(pos), nullptr);
        EXPECT_NE(Grid().GetState(CellPos(2, 9)), PLST_ARRIVED);
        Grid().ClearPlatesAndStates();
    }
}

// A level won while two balls swap places by a shuffle: they leave the screen too, and every
// ball counted reports its fall.
TEST_F(Lifetime, FallOutAllTakesShuffledBallsAlong) {
    Platform* a = Settled(CellPos(0, 0), 1);
    Platform* b = Settled(CellPos(0, 1), 2);
    ASSERT_NE(Settled(CellPos(1, 0), 3), nullptr);
    ASSERT_NE(Settled(CellPos(2, 7), 4), nullptr);
    a->FlyShuffle(CellPos(0, 1), CellPos(2, 2), 8);
    b->FlyShuffle(CellPos(0, 0), CellPos(2, 2), 8);
    rig.Frames(10);
    const int falling = Grid().FallOutAll();
    EXPECT_EQ(falling, 4);
    rig.Frames(100);
    EXPECT_EQ(host->messages, std::vector<Message>(4, Message{TAG_PLATFORM, 0, 1, -1}));
    EXPECT_TRUE(Grid().Platforms().empty());
    for (CellPos pos(0, 0); pos.InUse(); pos.Next()) {
        EXPECT_EQ(Grid().GetPlatform(pos), nullptr);
        EXPECT_LT(Grid().GetState(pos), PLST_FIRST_SETTLE_MARK);
    }
}

// Killed in the tick its appearance ends: it neither enters its cell nor tells the owner. A
// tick later the report has come (so the kill above was in the report's own tick).
TEST_F(Lifetime, KilledPlatformIgnoresTheReportOfItsTick) {
    const CellPos at(0, 4);
    for (int killTick : {24, 25}) {
        SCOPED_TRACE(killTick);
        host->messages.clear();
        Grid().ClearPlatesAndStates();
        Platform* p = nullptr;
        auto* killer = new KillAtTick(killTick, [&] { p->Kill(); });
        p = new Platform(&Grid());
        p->SetListener(host, TAG_PLATFORM);
        p->Appear(at, 2, 0);
        rig.Frames(30);
        EXPECT_EQ(host->messages.size(), killTick == 24 ? 0u : 1u);
        EXPECT_EQ(Grid().GetState(at), killTick == 24 ? PLST_FREE : PLST_ARRIVED);
        EXPECT_EQ(Grid().GetPlatform(at), nullptr);
        EXPECT_TRUE(Grid().Platforms().empty());
        killer->Kill();
    }
}

// A grid destroyed while its platforms still run: they are detached and killed, and their
// reports and destructors touch nothing of it.
TEST_F(Lifetime, GridGoneFirstLeavesItsPlatformsDetached) {
    auto grid = std::make_unique<FieldGrid>();
    std::vector<Platform*> made;
    for (int column = 0; column < 4; ++column) {
        auto* p = new Platform(grid.get());
        p->SetListener(host, TAG_PLATFORM);
        p->Appear(CellPos(0, column), column, 0);
        made.push_back(p);
    }
    rig.Frames(30);
    made[1]->FallOut();
    made[2]->BlurToExplode();
    made[3]->Swap(500, 300, 6, 0);
    host->messages.clear();
    rig.Frames(2);
    grid.reset();
    for (Platform* p : made) EXPECT_EQ(p->GetGrid(), nullptr);
    rig.Frames(100);
    EXPECT_TRUE(host->messages.empty());
}

}  // namespace
