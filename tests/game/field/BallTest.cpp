// The ball: command timings and its report, the wobble, the layers and the effects it makes,
// the bounds of the level's schemes, the screen shake and the effects that are killed and
// made again.

#include "BallFixture.h"
#include "engine/anim/SSC_Wait.h"
#include "engine/anim/SlideShow.h"
#include "engine/anim/SlideShowFX.h"
#include "engine/render/Gfx.h"
#include "engine/scene/Layers.h"
#include "engine/scene/PckSprite.h"
#include "game/field/OC_Appear.h"
#include "game/field/OC_Msg.h"
#include "game/field/OC_SetBonus.h"
#include "game/field/OC_SetColor.h"
#include "game/field/OC_SinusMorphTo.h"
#include "game/field/OC_Wait.h"
#include "game/pictures/Pictures.h"
#include "platform/gfx/D3D8.h"

#include <functional>
#include <numbers>
#include <string>

namespace {

using test::BallFixture;
using Ball = BallFixture;

// The code the tests' own report carries, so that it can be told from other messages the host
// receives.
constexpr int kCode = 7;

// A command holds back those behind it for as long as it runs, so the tick at which a report
// queued last arrives gives the length of everything before it.
TEST_F(Ball, CommandsHoldTheQueueForTheirAnimation) {
    struct Case {
        const char* name;
        int colour;
        std::function<void(FieldObject*)> queue;
        int ticks;  // from the call to the report
    };
    // A wait of 1 costs no tick, just like a wait of 0, while 2 costs its full 2. Lengths add up
    // along the queue: the move of 12 and the wait of 5 report at 17. An empty ball skips its
    // appearance but still takes the full time of a move.
    const Case cases[] = {
        {"wait 0", 1, [](FieldObject* b) { b->AddCommand(new OC_Wait(0)); }, 0},
        {"wait 1", 1, [](FieldObject* b) { b->AddCommand(new OC_Wait(1)); }, 0},
        {"wait 2", 1, [](FieldObject* b) { b->AddCommand(new OC_Wait(2)); }, 2},
        {"appear", 1, [](FieldObject* b) { b->AddCommand(new OC_Appear(24)); }, 24},
        {"appear of an empty ball", BALL_EMPTY, [](FieldObject* b) { b->AddCommand(new OC_Appear(24)); }, 0},
        {"move of an empty ball", BALL_EMPTY, [](FieldObject* b) { b->AddCommand(new OC_SinusMorphTo(12, 300, 200)); },
         12},
        {"move", 1, [](FieldObject* b) { b->AddCommand(new OC_SinusMorphTo(12, 300, 200)); }, 12},
        {"wait behind a move", 1,
         [](FieldObject* b) {
             b->AddCommand(new OC_SinusMorphTo(12, 300, 200));
             b->AddCommand(new OC_Wait(5));
         },
         17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host serves all cases, and a report left from the case before would be found at
        // frame 0.
        host->messages.clear();
        FieldObject* ball = MakeBall(c.colour);
        // The ball starts invisible so that the appear case has a fade to run.
        ball->SetAlpha(0);
        c.queue(ball);
        ball->AddCommand(new OC_Msg(kCode));
        EXPECT_EQ(FramesUntilReport(kCode), c.ticks);
        // Comparing the whole list also rules out a second report and messages with any other
        // code.
        EXPECT_EQ(host->messages, (std::vector<test::FieldTestHost::Message>{{0, 1, kCode, 0}}));
        ball->Kill();
    }
}

// The returned number is how many ticks the command holds the queue. Appearing and disappearing
// cost an empty ball nothing, but the move returns 12 although the ball has already arrived, so
// what is queued behind it comes at the same tick as for a visible ball.
TEST_F(Ball, EmptyBallShortcutsActAtOnce) {
    FieldObject* ball = MakeBall(BALL_EMPTY);
    ball->SetAlpha(0);
    EXPECT_EQ(ball->Appear(24), 0);
    EXPECT_EQ(ball->GetSprite()->GetAlpha(), 255);
    EXPECT_EQ(ball->Dissapear(24), 0);
    EXPECT_EQ(ball->GetSprite()->GetAlpha(), 0);
    EXPECT_EQ(ball->SinusMorphTo(12, 300, 200), 12);
    EXPECT_EQ(ball->GetSprite()->GetX(), 300);
    EXPECT_EQ(ball->GetSprite()->GetY(), 200);
    EXPECT_TRUE(ball->IsIdle());
}

// No frame is run here: colour, bonus and report all have to be done inside AddCommand.
TEST_F(Ball, InstantCommandsReportWithinTheCall) {
    FieldObject* ball = MakeBall(1);
    ball->AddCommand(new OC_SetColor(3));
    ball->AddCommand(new OC_SetBonus(5));
    ball->AddCommand(new OC_Msg(kCode));
    EXPECT_EQ(ball->GetColor(), 3);
    EXPECT_EQ(ball->GetBonus(), 5);
    EXPECT_EQ(Reports(kCode), 1);
}

TEST_F(Ball, ReportWaitsForThePictureOnEvenTicks) {
    // The picture is kept busy by an animation longer than its command: the report comes at
    // the first even tick at which the picture is idle.
    const int busy[] = {1, 2, 3, 5, 6};
    // Odd lengths are rounded up to the next even tick, 1 to 2, 3 to 4 and 5 to 6, while 2 and 6
    // stay as they are.
    const int expected[] = {2, 2, 4, 6, 6};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(busy[i]);
        host->messages.clear();
        FieldObject* ball = MakeBall(1);
        // The wait goes straight to the picture and past the ball's own queue, so the ball has no
        // command running and just the busy picture holds the report back.
        ball->GetPicture()->Add(new SSC_Wait(busy[i]));
        ball->AddCommand(new OC_Msg(kCode));
        EXPECT_EQ(FramesUntilReport(kCode), expected[i]);
        EXPECT_EQ(Reports(kCode), 1);
        ball->Kill();
    }
}

TEST_F(Ball, StoppedSequenceNeverReports) {
    FieldObject* ball = MakeBall(1);
    ball->AddCommand(new OC_Appear(24));
    ball->AddCommand(new OC_Msg(kCode));
    // Five frames stop the sequence in the middle of the 24-tick appearance. The 40 that follow
    // are well past the point where the report would have come, so a queue that was merely paused
    // would show up.
    rig.Frames(5);
    ball->StopAll();
    rig.Frames(40);
    EXPECT_EQ(Reports(kCode), 0);
    EXPECT_TRUE(ball->IsIdle());
}

TEST_F(Ball, WobbleRisesFallsAndStopsAt36) {
    // Pi / 3, from which all the expected angles follow. The tilt changes by k / 36 per tick: up
    // to k / 4 at tick 9, down through 0 at 18 to -k / 4 at 27, and up to 0 at 36.
    const float k = 1.0471976f;
    FieldObject* ball = MakeBall(2);
    ball->StartWobble();
    std::vector<float> angles;
    for (int tick = 1; tick <= 36; ++tick) {
        rig.Frames(1);
        // The angle of tick n is stored at index n - 1, so angles[8] below is tick 9.
        angles.push_back(ball->GetSprite()->GetProperties().angle);
        if (tick == 5) ball->StartWobble();  // a hover during the wobble changes nothing
    }
    EXPECT_FLOAT_EQ(angles[8], k * 9 / 36);                   // pi/12
    EXPECT_FLOAT_EQ(angles[26], k * 27 / 36 - k);             // -pi/12
    // This value is the difference of two nearly equal numbers. A relative comparison with 0 would
    // fail on the rounding left over, hence the fixed tolerance.
    EXPECT_NEAR(angles[17], 0.5235988f - k * 18 / 36, 1e-6);  // back through 0
    EXPECT_EQ(angles[35], 0.0f);
    EXPECT_FALSE(ball->IsWobbling());
    rig.Frames(3);
    EXPECT_EQ(ball->GetSprite()->GetProperties().angle, 0.0f);

    // The special ball and the empty ball do not wobble.
    for (int colour : {BALL_SPECIAL, BALL_EMPTY}) {
        FieldObject* other = MakeBall(colour);
        other->StartWobble();
        rig.Frames(9);
        // Nine frames are where an ordinary ball would be at its widest tilt, so a wobble that had
        // started couldn't be overlooked.
        EXPECT_EQ(other->GetWobbleCounter(), 0) << colour;
        EXPECT_EQ(other->GetSprite()->GetProperties().angle, 0.0f) << colour;
    }
}

TEST_F(Ball, LayersFollowTheBaseAndEffectsAreLayeredBeforeLoading) {
    FieldObject* ball = MakeBall(3);
    // The ball's layer is the base plus 1 plus its colour: 100 + 1 + 3 = 104, and further down 270
    // + 1 + 6 = 277. The mark, the final effect and the flyer stand at fixed distances of 12, 13
    // and 14 above the base, whatever the colour.
    EXPECT_EQ(ball->GetSprite()->GetLayer(), 104);
    ball->SetBonus(5);
    ball->StartFlyerAndOther(20, CellPos(0, 0), 5);
    ASSERT_NE(ball->GetBonusMark(), nullptr);
    ASSERT_NE(ball->GetFinalEffect(), nullptr);
    ASSERT_NE(ball->GetFlyer(), nullptr);
    EXPECT_EQ(ball->GetBonusMark()->GetSprite()->GetLayer(), 112);
    EXPECT_EQ(ball->GetFinalEffect()->GetSprite()->GetLayer(), 113);
    EXPECT_EQ(ball->GetFlyer()->GetSprite()->GetLayer(), 114);
    for (SlideShowFX* fx : {ball->GetBonusMark(), ball->GetFinalEffect(), ball->GetFlyer()}) {
        ASSERT_FALSE(fx->GetFXSprite()->Emitters().empty());
        // Every emitter carries a layer of its own beside the sprite's. An effect loaded before
        // its sprite was layered would leave its emitters on another layer than the sprite.
        for (const auto& e : fx->GetFXSprite()->Emitters()) EXPECT_EQ(e->layer, fx->GetSprite()->GetLayer());
    }
    ball->SetLayer(270);
    EXPECT_EQ(ball->GetSprite()->GetLayer(), 274);
    EXPECT_EQ(ball->GetBonusMark()->GetSprite()->GetLayer(), 282);
    ball->SetColor(6);
    EXPECT_EQ(ball->GetSprite()->GetLayer(), 277);
}

TEST_F(Ball, MarkEmitsOnlyOnceEnabled) {
    FieldObject* ball = MakeBall(1);
    ball->SetBonus(4);
    ASSERT_NE(ball->GetBonusMark(), nullptr);
    // This reference is used only up to the next SetBonus, which gives the mark other emitters;
    // from there on the mark is fetched again.
    const auto& emitters = ball->GetBonusMark()->GetFXSprite()->Emitters();
    ASSERT_FALSE(emitters.empty());
    for (const auto& e : emitters) EXPECT_FALSE(e->IsEnabled());
    ball->EnableBonusMark();
    for (const auto& e : emitters) EXPECT_TRUE(e->IsEnabled());
    // A new bonus on an enabled ball emits at once; bonus 0 leaves an empty mark.
    ball->SetBonus(7);
    for (const auto& e : ball->GetBonusMark()->GetFXSprite()->Emitters()) EXPECT_TRUE(e->IsEnabled());
    ball->SetBonus(0);
    EXPECT_NE(ball->GetBonusMark(), nullptr);
    // Bonus 0 clears the effect but keeps the mark object, so callers find a mark that emits
    // nothing and not a null pointer.
    EXPECT_TRUE(ball->GetBonusMark()->GetFXSprite()->Emitters().empty());
}

// The glow depends on the ball and the bonus, the flyer on the source cell, and neither needs the
// other. Each case breaks one condition and expects the other effect to stay.
TEST_F(Ball, GlowAndFlyerOnlyWhenTheirConditionsHold) {
    struct Case {
        const char* name;
        int colour, x, bonus;
        CellPos source;
        bool glow, flyer;
    };
    // The fixture sets nine rows, so 8 is the last row in use and a source in row 9 is the first
    // one refused.
    const Case cases[] = {
        {"both", 1, 105, 5, CellPos(2, 3), true, true},
        {"no bonus: no glow", 1, 105, 0, CellPos(2, 3), false, true},
        {"empty ball: no glow", BALL_EMPTY, 105, 5, CellPos(2, 3), false, true},
        {"ball at x 0: no glow", 1, 0, 5, CellPos(2, 3), false, true},
        {"source below the rows in use", 1, 105, 5, CellPos(9, 3), true, false},
        {"source above the field", 1, 105, 5, CellPos(-1, -1), true, false},
        {"source right of the field", 1, 105, 5, CellPos(2, 22), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldObject* ball = MakeBall(c.colour, c.x, 105);
        // The duration asked for comes back even when one of the effects isn't made, so the
        // caller's timing doesn't depend on the conditions.
        EXPECT_EQ(ball->StartFlyerAndOther(30, c.source, c.bonus), 30);
        EXPECT_EQ(ball->GetFinalEffect() != nullptr, c.glow);
        EXPECT_EQ(ball->GetFlyer() != nullptr, c.flyer);
        if (c.flyer) {
            Sprite* flyer = ball->GetFlyer()->GetSprite();
            EXPECT_EQ(flyer->GetX(), CellScreenX(c.source.column));
            EXPECT_EQ(flyer->GetY(), CellScreenY(c.source.row));
            // The flight takes exactly the duration passed in, so after 30 frames the flyer stands
            // on the ball.
            rig.Frames(30);
            EXPECT_EQ(flyer->GetX(), c.x);
            EXPECT_EQ(flyer->GetY(), 105);
            // Arrived: the effect ends.
            EXPECT_TRUE(ball->GetFlyer()->GetFXSprite()->Emitters().empty());
        }
        ball->Kill();
        rig.Frames(1);
    }
}

// Bonus 14 spins when it flies along a row to the right, and 16 when it flies down a column.
// Spinning means that every key of every emitter's spin curve has the value 50; in the other cases
// the keys are not all 50.
TEST_F(Ball, RowAndColumnEffectsSpinTheWayTheyFly) {
    // The target ball stands at cell (4, 4).
    const int x = CellScreenX(4), y = CellScreenY(4);
    struct Case {
        int bonus;
        CellPos source;
        bool spins;
    };
    const Case cases[] = {
        {14, CellPos(4, 1), true},   // from the left
        {14, CellPos(4, 8), false},  // from the right
        {16, CellPos(1, 4), true},   // from above
        {16, CellPos(8, 4), false},  // from below
        {15, CellPos(4, 1), false},  // another kind never spins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bonus << " from " << int(c.source.row) << "," << int(c.source.column));
        FieldObject* ball = MakeBall(1, x, y);
        ball->StartFlyerAndOther(55, c.source, c.bonus);
        ASSERT_NE(ball->GetFlyer(), nullptr);
        const auto& emitters = ball->GetFlyer()->GetFXSprite()->Emitters();
        // With no emitters the loop below would leave all50 true and the spinning cases would pass
        // without testing anything.
        ASSERT_FALSE(emitters.empty());
        bool all50 = true;
        for (const auto& e : emitters)
            for (const auto& key : e->SpinOverLife.keys) all50 &= key.value == 50.0f;
        EXPECT_EQ(all50, c.spins);
        ball->Kill();
    }
}

TEST_F(Ball, SchemesAreUsedOnlyWithinTheirBounds) {
    LevelDesc& level = Profile::Instance().LevelDesc;
    // The two ends hold values outside the picture numbers, so one table tests both limits: the
    // colour is limited to the nine entries, and the entry found is then limited to variants 0 to
    // 50.
    level.colorscheme = {-7, 1, 2, 3, 4, 5, 6, 7, 99};
    Profile::Instance().xplodescheme[0] = 4;
    Profile::Instance().xplodescheme[50] = 3;
    // Colours beyond the scheme take its ends; variants beyond the pictures take theirs.
    EXPECT_EQ(FieldObject::ColorVariant(-3), -7);
    EXPECT_EQ(FieldObject::ColorVariant(12), 99);
    // Colour 8 gives variant 99, which is cut to 50 and finds style 3 there. Colour 0 gives -7,
    // which is raised to 0 and finds style 4.
    EXPECT_EQ(FieldObject::ExplodeStyle(8), 3);
    EXPECT_EQ(FieldObject::ExplodeStyle(0), 4);
    FieldObject* special = MakeBall(BALL_SPECIAL);
    EXPECT_EQ(special->GetSprite()->GetPck(), GetPicFieldObject(50));
    FieldObject* first = MakeBall(0);
    EXPECT_EQ(first->GetSprite()->GetPck(), GetPicFieldObject(0));

    // The explosion of the special ball loads the style of variant 50.
    special->PlayExplode(12, -1, 0.2f, 0);
    const EffectTemplates* style = EffectLibrary::Instance().Find("fx_match3_3.fx");
    ASSERT_NE(style, nullptr);
    // The final effect gets one emitter per template, so equal counts show that the whole of style
    // 3 was loaded and nothing was left over from before.
    EXPECT_EQ(special->GetFinalEffect()->GetFXSprite()->Emitters().size(), style->size());
}

TEST_F(Ball, ColourRulesOfThePicture) {
    FieldObject* ball = MakeBall(2);
    Pck* shown = ball->GetSprite()->GetPck();
    ASSERT_NE(shown, nullptr);
    // The same colour again changes nothing, not even a replaced picture.
    ball->HidePuzzle();
    // SetColor returns early when the colour is unchanged, so the marker stays. To get the ball's
    // own picture back the colour has to change and return, as the next calls do by way of the
    // empty colour.
    ball->SetColor(2);
    EXPECT_EQ(ball->GetSprite()->GetPck(), GetPicBonusGameMarker());
    ball->SetColor(BALL_EMPTY);
    EXPECT_EQ(ball->GetSprite()->GetPck(), nullptr);
    ball->SetColor(2);
    EXPECT_EQ(ball->GetSprite()->GetPck(), shown);

    // In a bonus level the special ball shows nothing.
    Profile::Instance().LevelDesc.isbonuslvl = 1;
    EXPECT_EQ(MakeBall(BALL_SPECIAL)->GetSprite()->GetPck(), nullptr);
    EXPECT_NE(MakeBall(3)->GetSprite()->GetPck(), nullptr);
}

// The view matrix as the device has it. Without a device the result is all zeros, which IsPlain
// rejects, so a test can't take that for an unmoved view.
D3DMATRIX ViewOnDevice() {
    D3DMATRIX m{};
    if (IDirect3DDevice8* device = Gfx_GetDevice()) device->GetTransform(D3DTS_VIEW, &m);
    return m;
}

// True for the identity matrix, within a small tolerance for rounding.
bool IsPlain(const D3DMATRIX& m) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (std::fabs(m.m[i][j] - (i == j ? 1.0f : 0.0f)) > 1e-6f) return false;
    return true;
}

TEST_F(Ball, OneShakeForTwoExplosionsAndOnlyWithPermission) {
    // The view belongs to the device and not to the ball, so the test puts it in a known plain
    // state first.
    Gfx_SetViewTransform(400, 300, 0, 0, 0, 1, 1);
    FieldObject* ball = MakeBall(1);
    ball->SetBonus(6);
    ball->PlayExplode(12, -1, 0.2f, 0);
    SlideShow* shake = ball->GetShakeShow();
    ASSERT_NE(shake, nullptr);
    // The second explosion comes while the first shake still runs and has to keep the same show.
    // It also passes a sound: the 0 before it added nothing to the host's list, so 13 is the
    // single entry.
    ball->PlayExplode(12, -1, 0.2f, 13);
    EXPECT_EQ(ball->GetShakeShow(), shake);
    EXPECT_EQ(host->finalSounds, (std::vector<int>{13}));
    // One moved tick is enough, because a shake may pass through the plain view on some ticks.
    bool shaken = false;
    for (int i = 0; i < 11; ++i) {
        rig.Frames(1);
        shaken |= !IsPlain(ViewOnDevice());
    }
    EXPECT_TRUE(shaken);
    // Stopping drops the show and also puts the view back, which would otherwise stay at the last
    // offset.
    ball->StopShake();
    EXPECT_EQ(ball->GetShakeShow(), nullptr);
    EXPECT_TRUE(IsPlain(ViewOnDevice()));

    // Without the host's permission there is none, and no final sound.
    host->playCurrent = false;
    FieldObject* other = MakeBall(1);
    other->PlayExplode(12, -1, 0.2f, 15);
    EXPECT_EQ(other->GetShakeShow(), nullptr);
    EXPECT_EQ(host->finalSounds, (std::vector<int>{13}));
    rig.Frames(12);
    EXPECT_TRUE(IsPlain(ViewOnDevice()));
}

// Once the finale is done the play state is still current: the final sound plays, but no
// shake starts and ending one leaves the view to the zoom.
TEST_F(Ball, NoShakeAfterTheFinale) {
    host->finaleDone = true;
    // A shifted and enlarged view stands for the zoom. If the ball reset the view at any point
    // below, it would become plain and the last check would fail.
    Gfx_SetViewTransform(400, 300, 30, 0, 0, 2, 2);
    FieldObject* ball = MakeBall(1);
    ball->SetBonus(17);
    ball->PlayExplode(12, -1, 0.2f, 13);
    EXPECT_EQ(ball->GetShakeShow(), nullptr);
    EXPECT_EQ(host->finalSounds, (std::vector<int>{13}));
    // The burst's second argument reaches the host as a sound too, so it is added after the 13 of
    // the explosion.
    ball->PlayFinalFx(5, 9);
    EXPECT_EQ(host->finalSounds, (std::vector<int>{13, 9}));
    rig.Frames(12);
    ball->StopShake();
    EXPECT_FALSE(IsPlain(ViewOnDevice()));
    Gfx_SetViewTransform(400, 300, 0, 0, 0, 1, 1);
}

TEST_F(Ball, StopShakeLeavesTheViewWhenTheBallHadNoShake) {
    // The end-of-level zoom owns the view: a ball without a shake must not reset it.
    Gfx_SetViewTransform(400, 300, 30, 0, 0, 2, 2);
    FieldObject* ball = MakeBall(1);
    ball->StopShake();
    EXPECT_FALSE(IsPlain(ViewOnDevice()));
    Gfx_SetViewTransform(400, 300, 0, 0, 0, 1, 1);
}

// Each effect is killed and then asked for again. The ball has to forget a killed effect at once,
// which the null getters show; keeping the pointer would make the next call work on an actor that
// is about to be deleted.
TEST_F(Ball, KilledEffectsAreMadeAgainWhenNeeded) {
    FieldObject* ball = MakeBall(1);
    ball->StartFlyerAndOther(20, CellPos(0, 0), 7);
    ASSERT_NE(ball->GetFlyer(), nullptr);
    // The final burst ends the flyer; a second flight makes a new one.
    ball->PlayFinalFx(5, 7);
    EXPECT_EQ(ball->GetFlyer(), nullptr);
    // The frames between kill and next use give the killed actors time to be deleted, so the calls
    // that follow really need new ones.
    rig.Frames(2);
    ball->StartFlyerAndOther(20, CellPos(0, 0), 7);
    ASSERT_NE(ball->GetFlyer(), nullptr);
    // A new flyer must also have its effect loaded again; the object alone would show nothing.
    EXPECT_FALSE(ball->GetFlyer()->GetFXSprite()->Emitters().empty());
    ball->StopBonusAnimation();
    // StopBonusAnimation ends the flyer and the final effect together, so both have to be made
    // anew afterwards. The explosion, the turn and the burst below are each tried right after such
    // a stop.
    EXPECT_EQ(ball->GetFlyer(), nullptr);
    EXPECT_EQ(ball->GetFinalEffect(), nullptr);
    rig.Frames(2);
    // Explosion, turn and burst after the kill each use a live effect.
    ball->PlayExplode(12, -1, 0.2f, 7);
    ASSERT_NE(ball->GetFinalEffect(), nullptr);
    ball->StopBonusAnimation();
    rig.Frames(1);
    ball->TurnAroundBack(20);
    ASSERT_NE(ball->GetFinalEffect(), nullptr);
    ball->StopBonusAnimation();
    rig.Frames(1);
    ball->PlayFinalFx(5, 7);
    ASSERT_NE(ball->GetFinalEffect(), nullptr);
    rig.Frames(25);
    // The shake show too: stopped, then made again by the next shaking explosion.
    ball->SetBonus(17);
    ball->PlayExplode(12, -1, 0.2f, 0);
    ASSERT_NE(ball->GetShakeShow(), nullptr);
    ball->StopShake();
    rig.Frames(1);
    ball->PlayExplode(12, -1, 0.2f, 0);
    EXPECT_NE(ball->GetShakeShow(), nullptr);
    rig.Frames(14);
}

// The explosion takes the 12 ticks it returns and then removes the picture. The sprite's alpha
// ends at 255 and not at 0, so a picture set by a later colour change is seen at full strength
// without an appearance first.
TEST_F(Ball, ExplosionLeavesAnEmptyOpaquePicture) {
    FieldObject* ball = MakeBall(2);
    EXPECT_EQ(ball->PlayExplode(12, -1, std::numbers::pi_v<float> / 16, 0), 12);
    rig.Frames(12);
    EXPECT_TRUE(ball->IsIdle());
    EXPECT_EQ(ball->GetSprite()->GetPck(), nullptr);
    EXPECT_EQ(ball->GetSprite()->GetAlpha(), 255);
}

}  // namespace
