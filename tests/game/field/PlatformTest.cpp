// The platforms: every sequence from the call to its report (the ticks, the cell's state at
// once and at the report, what the owner hears), the plates an explosion takes off, the fall
// off the screen and sequences that are stopped before they end.

#include "BallFixture.h"
#include "engine/anim/SlideShow.h"
#include "engine/anim/SlideShowFX.h"
#include "engine/input/InputZone.h"
#include "engine/particles/EffectLibrary.h"
#include "engine/scene/FXSprite.h"
#include "engine/scene/PckSprite.h"
#include "engine/scene/SpriteChain.h"
#include "game/field/FieldCloud.h"
#include "game/field/FieldCloudExplode.h"
#include "game/field/FieldGrid.h"
#include "game/field/Platform.h"
#include "game/play/GameMessages.h"
#include "game/pictures/Pictures.h"
#include "game/play/Scoring.h"

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using Message = test::FieldTestHost::Message;

class PlatformTest : public test::BallFixture {
protected:
    void SetUp() override {
        BallFixture::SetUp();
        Profile::Instance().LevelDesc.rows = 5;
    }

    FieldGrid& Grid() { return host->Grid(); }

    // A platform of the host, as the grid's PlaceBall makes one.
    Platform* MakePlatform() {
        auto* p = new Platform(&Grid());
        p->SetListener(host, TAG_PLATFORM);
        return p;
    }
    // A ball at rest in the cell: placed, appeared, marks cleared, messages forgotten.
    Platform* Settled(CellPos pos, int colour, int plate = 1) {
        EXPECT_TRUE(Grid().PlaceBall(pos, colour, 0, plate));
        rig.Frames(26);
        Grid().ClearSettleMarks();
        host->messages.clear();
        return Grid().GetPlatform(pos);
    }
    bool Alive(const Platform* p) const {
        const auto& all = host->Grid().Platforms();
        return std::find(all.begin(), all.end(), p) != all.end() && !p->IsDead();
    }
    // Frames until done() holds; -1 when it never did within the limit.
    int FramesUntil(const std::function<bool()>& done, int limit = 120) {
        for (int t = 0; t <= limit; ++t) {
            if (done()) return t;
            rig.Frames(1);
        }
        return -1;
    }
    static int SpritesOnLayer(int layer) {
        int n = 0;
        for (Sprite* s = SpriteChain::First(); s; s = s->Next()) n += s->GetLayer() == layer;
        return n;
    }
};

// One row per sequence. The ball stands settled at `at` (or a fresh platform when `fresh`);
// `act` starts the sequence, `reported` tells its end.
TEST_F(PlatformTest, SequencesTakeTheirTicksAndLeaveTheirMarks) {
    const CellPos at(1, 4), target(0, 7), source(2, 10), below(3, 4);
    using Self = std::remove_pointer_t<decltype(this)>;
    struct Ctx {
        Self* t;
        Platform* p;
    };
    struct Case {
        const char* name;
        bool fresh;
        std::function<void(Ctx&)> act;
        CellPos watchNow;  // the cell whose state is looked at once
        int stateNow;      // -1: not looked at
        std::function<bool(Ctx&)> reported;
        int ticksMin, ticksMax;
        CellPos watchThen;
        int stateThen;  // at the report; -1: not looked at
        std::vector<Message> owner;
        bool ballInCellThen;  // the platform stands in watchThen at the report
    };
    const int atIndex = at.GetIndex();
    auto stateIs = [](CellPos pos, int state) {
        return [pos, state](Ctx& c) { return c.t->Grid().GetState(pos) == state; };
    };
    auto ownerHeard = [](Ctx& c) { return !c.t->host->messages.empty(); };
    auto died = [](Ctx& c) { return !c.t->Alive(c.p); };
    const Case cases[] = {
        {"Appear", true, [&](Ctx& c) { c.p->Appear(at, 2, 0); }, at, PLST_FREE, ownerHeard, 24, 24, at, PLST_ARRIVED,
         {{TAG_PLATFORM, 0, 1, atIndex}}, true},
        {"AppearWithBlurAtFast", true,
         [&](Ctx& c) {
             c.p->AppearWithBlurAtFast(at, 2, 0);
             // In its cell, clickable and marked, while it still fades in.
             EXPECT_EQ(c.t->Grid().GetPlatform(at), c.p);
             EXPECT_TRUE(c.p->GetBall().GetSprite()->HasInputZone());
             EXPECT_TRUE(c.p->GetBall().IsMarkEmitting());
         },
         at, PLST_SPWN,
         stateIs(at, PLST_ARRIVED), 24, 24, at, PLST_ARRIVED, {}, true},
        {"Swap", false, [](Ctx& c) { c.p->Swap(600, 300, 3, 0); }, at, PLST_CHNG, stateIs(at, PLST_CHANGED), 12, 12,
         at, PLST_CHANGED, {}, true},
        {"MoveDownPos 2", false,
         [&](Ctx& c) {
             c.t->Grid().SetState(below, PLST_DROP);
             c.t->Grid().SetState(CellPos(2, 4), PLST_DROP);
             c.p->MoveDownPos(2);
             EXPECT_EQ(c.t->Grid().GetPlatform(at), nullptr);
             EXPECT_EQ(c.t->Grid().GetPlatform(below), c.p);
         },
         at, PLST_DROP, stateIs(below, PLST_DROPPED + 2), 12, 12, below, PLST_DROPPED + 2, {}, true},
        {"BlurToExplode bonus 0", false,
         [](Ctx& c) {
             c.p->BlurToExplode();
             EXPECT_EQ(c.t->Grid().GetPlatform(CellPos(1, 4)), nullptr);
             EXPECT_EQ(c.t->Grid().Flyers().size(), 1u);
         },
         at, PLST_FREE, died, 12, 12, at, PLST_FREE, {}, false},
        {"BlurToExplode bonus 14", false,
         [&](Ctx& c) {
             c.p->RequestExplode(source, 14);
             c.p->RequestExplode(CellPos(0, 0), 5);  // the first request wins
             c.p->BlurToExplode();
         },
         at, PLST_BLUR, [&](Ctx& c) { return c.t->Grid().GetPlatform(at) == nullptr; }, 55, 55, at, PLST_FREE, {},
         false},
        {"FlyShuffle 8", false,
         [&](Ctx& c) {
             c.p->FlyShuffle(target, source, 8);
             EXPECT_EQ(c.t->Grid().GetPlatform(at), nullptr);
             EXPECT_EQ(c.t->Grid().GetPlatform(target), nullptr);
             EXPECT_TRUE(c.p->IsShuffling());
         },
         at, PLST_SHUF, stateIs(target, PLST_ARRIVED), 70, 70, target, PLST_ARRIVED, {}, true},
        {"RecolorBonus 12", false, [&](Ctx& c) { c.p->RecolorBonus(5, source, 12); }, at, PLST_RCLR,
         stateIs(at, PLST_ARRIVED), 30, 30, at, PLST_ARRIVED, {}, true},
        {"TurnAround", false, [](Ctx& c) { c.p->TurnAround(); }, at, PLST_FREE, ownerHeard, 20, 20, at, PLST_FREE,
         {{TAG_PLATFORM, 0, 1, atIndex}}, true},
        {"TurnAroundBack", false, [](Ctx& c) { c.p->TurnAroundBack(2); }, at, PLST_CHANGED, ownerHeard, -1, -1, at,
         PLST_CHANGED, {}, true},
        {"FallOut", false, [](Ctx& c) { c.p->FallOut(); }, at, PLST_FREE, ownerHeard, 80, 89, at, PLST_FREE,
         {{TAG_PLATFORM, 0, 1, -1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid().Clear();
        Grid().ClearPlatesAndStates();
        rig.Frames(1);
        Ctx ctx{this, c.fresh ? MakePlatform() : Settled(at, 2)};
        ASSERT_NE(ctx.p, nullptr);
        host->messages.clear();
        c.act(ctx);
        if (c.stateNow >= 0) { EXPECT_EQ(Grid().GetState(c.watchNow), c.stateNow); }
        const int ticks = FramesUntil([&] { return c.reported(ctx); });
        EXPECT_GE(ticks, c.ticksMin);
        EXPECT_LE(ticks, c.ticksMax);
        // A wait of 1 holds nothing, so a fall never reports 81 ticks after its call.
        EXPECT_NE(ticks, 81);
        if (c.stateThen >= 0) { EXPECT_EQ(Grid().GetState(c.watchThen), c.stateThen); }
        EXPECT_EQ(host->messages, c.owner);
        if (c.ballInCellThen) { EXPECT_EQ(Grid().GetPlatform(c.watchThen), ctx.p); }
        if (std::string(c.name) == "RecolorBonus 12") { EXPECT_EQ(ctx.p->GetBall().GetColor(), 5); }
        if (std::string(c.name) == "FlyShuffle 8") { EXPECT_FALSE(ctx.p->IsShuffling()); }
        if (std::string(c.name) == "BlurToExplode bonus 14") {
            EXPECT_EQ(ctx.p->GetPendingBonus(), 14);
            EXPECT_EQ(ctx.p->GetSource(), source);
            // The explosion then takes its own 12 ticks.
            EXPECT_EQ(FramesUntil([&] { return !Alive(ctx.p); }), 12);
        }
    }
}

// The bonus level's reveal: the face-down picture gives way to the ball's true colour.
TEST_F(PlatformTest, TurnAroundBackShowsTheTrueColourAgain) {
    Platform* p = Settled(CellPos(0, 3), 4);
    p->TurnAround();
    rig.Frames(25);
    EXPECT_EQ(p->GetBall().GetSprite()->GetPck(), GetPicBonusGameMarker());
    p->TurnAroundBack(4);
    rig.Frames(20);
    EXPECT_EQ(p->GetBall().GetSprite()->GetPck(), GetPicFieldObject(FieldObject::ColorVariant(4)));
    EXPECT_FLOAT_EQ(p->GetBall().GetSprite()->GetProperties().scaleX, 1.0f);
}

// A cover takes one layer off per explosion and plays the plate explosion of the new level for
// 20 ticks; a plain board stays.
TEST_F(PlatformTest, ExplosionTakesALayerOffACover) {
    struct Case {
        int plate, plateAfter;
        bool hit;
    };
    for (const Case& c : {Case{2, 1, true}, Case{1, 1, false}, Case{4, 3, true}}) {
        SCOPED_TRACE(c.plate);
        Grid().Clear();
        Grid().ClearPlatesAndStates();
        host->GetScoring().SetPlateHit(false);
        rig.Frames(21);
        const CellPos at(1, 2);
        Platform* p = Settled(at, 1, c.plate);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(SpritesOnLayer(LAYER_FIELD_PLATE_EXPLODE), 0);
        p->BlurToExplode();
        EXPECT_EQ(Grid().GetPlate(at), c.plateAfter);
        EXPECT_EQ(host->GetScoring().IsPlateHit(), c.hit);
        EXPECT_EQ(Grid().Cloud().GetPlatePicture(at.GetIndex())->GetPckSprite()->GetPck(),
                  FieldCloud::PlatePicture(c.plateAfter));
        if (!c.hit) {
            EXPECT_EQ(SpritesOnLayer(LAYER_FIELD_PLATE_EXPLODE), 0);
            continue;
        }
        // The explosion of the lowered level, at the cell.
        FXSprite* fx = nullptr;
        for (Sprite* s = SpriteChain::First(); s; s = s->Next())
            if (s->GetLayer() == LAYER_FIELD_PLATE_EXPLODE) fx = dynamic_cast<FXSprite*>(s);
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(fx->GetX(), CellScreenX(2));
        EXPECT_EQ(fx->GetY(), CellScreenY(1));
        const std::string name = "fx_plate_explode_" + std::to_string(c.plateAfter) + ".fx";
        const EffectTemplates* templates = EffectLibrary::Instance().Find(name);
        ASSERT_NE(templates, nullptr) << name;
        EXPECT_EQ(fx->Emitters().size(), templates->size());
        const int lives = FramesUntil([] { return SpritesOnLayer(LAYER_FIELD_PLATE_EXPLODE) == 0; });
        EXPECT_EQ(lives, PLATE_EXPLODE_TICKS);
    }
}

// Balls fall away from the middle of the screen: x 400 (column 1 at scale factor 359) falls to
// the left onto x 400, x 401 (column 9 at 40) to the right onto x 402, both below the screen.
TEST_F(PlatformTest, FallOutLandsBelowTheScreenAwayFromTheMiddle) {
    struct Case {
        int scalefactor, column, x, targetX;
    };
    for (const Case& c : {Case{359, 1, 400, 400}, Case{40, 9, 401, 402}}) {
        SCOPED_TRACE(c.x);
        Grid().Clear();
        rig.Frames(1);
        host->messages.clear();
        Profile::Instance().LevelDesc.scalefactor = c.scalefactor;
        ASSERT_EQ(CellScreenX(c.column), c.x);
        Platform* p = Settled(CellPos(0, c.column), 3);
        ASSERT_NE(p, nullptr);
        Sprite* ball = p->GetBall().GetSprite();
        p->FallOut();
        EXPECT_EQ(p->GetCell(), CellPos(-1, -1));
        EXPECT_EQ(Grid().GetPlatform(CellPos(0, c.column)), nullptr);
        EXPECT_FALSE(ball->HasInputZone());
        rig.Frames(80);
        EXPECT_EQ(ball->GetX(), c.targetX);
        EXPECT_EQ(ball->GetY(), 600);
        EXPECT_EQ(ball->GetAlpha(), 0);
        rig.Frames(10);
        EXPECT_EQ(host->messages, (std::vector<Message>{{TAG_PLATFORM, 0, 1, -1}}));
    }
}

// A stopped sequence and a killed platform report nothing, and leave the cell as it was.
TEST_F(PlatformTest, StoppedOrKilledSequencesNeverReport) {
    Platform* swapped = Settled(CellPos(0, 0), 1);
    Platform* turned = Settled(CellPos(0, 1), 2);
    Platform* falling = Settled(CellPos(0, 2), 3);
    swapped->Swap(600, 300, 4, 0);
    turned->TurnAround();
    falling->FallOut();
    rig.Frames(5);
    swapped->GetBall().StopAll();
    turned->GetBall().StopAll();
    falling->Kill();
    rig.Frames(100);
    EXPECT_TRUE(host->messages.empty());
    EXPECT_EQ(Grid().GetState(CellPos(0, 0)), PLST_CHNG);
    EXPECT_EQ(swapped->GetBall().GetColor(), 1);
    EXPECT_TRUE(Alive(turned));

    // Appearing platforms stand in no cell yet; clearing the field still ends them.
    Grid().Clear();
    Grid().PlaceBall(CellPos(1, 0), 2, 0, 1);
    Grid().Clear();
    rig.Frames(40);
    EXPECT_TRUE(host->messages.empty());
    EXPECT_TRUE(Grid().Platforms().empty());
}

class MouseRecorder : public Actor {
public:
    int OnMouse(int code, int value) override {
        events.push_back({code, value});
        return 1;
    }
    std::vector<test::FieldTestHost::Mouse> events;
};

std::vector<test::FieldTestHost::Mouse> LeftUps(const std::vector<test::FieldTestHost::Mouse>& events) {
    std::vector<test::FieldTestHost::Mouse> out;
    for (const auto& e : events)
        if (e.code == InputZoneFlags::LEFT_UP) out.push_back(e);
    return out;
}

// A click on a ball reaches the field's owner through the real input walk as (left up, cell
// index); the ball's zone is opaque, so a zone beneath it hears nothing.
TEST_F(PlatformTest, ClickOnABallReachesTheOwnerOnly) {
    const CellPos at(1, 4);
    ASSERT_NE(Settled(at, 2), nullptr);
    const int x = CellScreenX(4), y = CellScreenY(1), half = CellHalf();
    auto* beneath = new MouseRecorder;
    PckSprite under;
    under.SetPck(FieldCloud::PlatePicture(1), 0);
    under.SetLayer(50);
    under.SetPos(x + half, y + half);
    under.SetInputZoneAndRefresh(InputZoneFlags::LEFT_UP, beneath, 77);
    ASSERT_TRUE(under.HasInputZone());
    rig.Frames(1);

    rig.Click(x + half, y + half);
    rig.Frames(1);
    EXPECT_EQ(LeftUps(host->mouse), (std::vector<test::FieldTestHost::Mouse>{{InputZoneFlags::LEFT_UP, at.GetIndex()}}));
    EXPECT_TRUE(LeftUps(beneath->events).empty());

    // Beside the ball the zone beneath hears the click, the owner nothing more.
    rig.Click(x + 2 * half + 10, y + 2 * half + 10);
    rig.Frames(1);
    EXPECT_EQ(LeftUps(beneath->events), (std::vector<test::FieldTestHost::Mouse>{{InputZoneFlags::LEFT_UP, 77}}));
    EXPECT_EQ(LeftUps(host->mouse).size(), 1u);
    under.RemoveInputZone();
    beneath->Kill();
}

}  // namespace
