// The command library: what every command sets at each tick, the random draws of the hop and
// the shake, the view transform as the null device receives it, and the tick rate ramp.
// Commands run on a slide show's own picture sprite with the tick rate at 0 unless a case
// changes it.

#include "engine/anim/SSC_AlphaFromTo.h"
#include "engine/anim/SSC_Appear.h"
#include "engine/anim/SSC_Backward.h"
#include "engine/anim/SSC_DeShakeScreen.h"
#include "engine/anim/SSC_Dissapear.h"
#include "engine/anim/SSC_Dual.h"
#include "engine/anim/SSC_Forward.h"
#include "engine/anim/SSC_FrameMorph.h"
#include "engine/anim/SSC_FXDone.h"
#include "engine/anim/SSC_MorphTo.h"
#include "engine/anim/SSC_Move.h"
#include "engine/anim/SSC_Msg.h"
#include "engine/anim/SSC_Pokachivanie.h"
#include "engine/anim/SSC_RotateFromTo.h"
#include "engine/anim/SSC_RoundFallCmd.h"
#include "engine/anim/SSC_RoundMoveCmd.h"
#include "engine/anim/SSC_ScaleFromTo.h"
#include "engine/anim/SSC_ScaleFromToEXSin.h"
#include "engine/anim/SSC_SetAlpha.h"
#include "engine/anim/SSC_SetLayer.h"
#include "engine/anim/SSC_SetPck.h"
#include "engine/anim/SSC_SetScale.h"
#include "engine/anim/SSC_SetVisible.h"
#include "engine/anim/SSC_ShakeScreen.h"
#include "engine/anim/SSC_SinRotate.h"
#include "engine/anim/SSC_SinusMorphTo.h"
#include "engine/anim/SSC_SpeedDownTo.h"
#include "engine/anim/SSC_SpeedUpTo.h"
#include "engine/anim/SSC_StretchCustom.h"
#include "engine/anim/SSC_TpsFromTo.h"
#include "engine/anim/SSC_Wait.h"
#include "engine/anim/SSC_ZoomInOutXY.h"
#include "engine/anim/SlideShow.h"
#include "engine/anim/SlideShowFX.h"
#include "engine/app/Settings.h"
#include "engine/particles/EffectLibrary.h"
#include "engine/render/Gfx.h"
#include "engine/scene/ActorHolder.h"
#include "engine/scene/GroupSprite.h"
#include "engine/scene/LogicTick.h"
#include "engine/scene/Pck.h"
#include "engine/scene/SpriteChain.h"
#include "platform/crt/CrtRandom.h"
#include "platform/gfx/GfxDriver.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

void Tick() {
    ASSERT_TRUE(TickActors());
    DeleteDeadActors();
}

// "%g" with four significant digits is enough to tell every expected value apart.
std::string Num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", std::fabs(v) < 1e-9 ? 0.0 : v);
    return text;
}

struct Library : ::testing::Test {
    void SetUp() override {
        SetTicksPerSecond(0);
        show = holder.CreateSlideShow();
        Tick();
    }
    void TearDown() override {
        holder.Release();
        DeleteDeadActors();
        SetTicksPerSecond(0);
    }
    PckSprite* Picture() { return show->GetPckSprite(); }

    ActorHolder holder;
    SlideShow* show = nullptr;
};

SlideShowCommand* Long(SlideShowLongCommand* command, int ticks) {
    command->SetDuration(ticks);
    return command;
}

TEST_F(Library, EveryCommandPerTick) {
    // Eight empty frames, 40 pixels wide in frame 0: enough for the frame animations and the
    // rocking pivot.
    Pck pack("absent_picture", false, 0, 1);
    pack.AddFrame(0, 0, 40, 30);
    for (int i = 1; i < 8; ++i) pack.AddFrame(0, 0, 1, 1);
    Pck three("absent_picture_3", false, 3, 3);

    using Probe = std::function<std::string(PckSprite*)>;
    const Probe x = [](PckSprite* s) { return Num(s->GetXF()); };
    const Probe pos = [](PckSprite* s) { return Num(s->GetXF()) + "," + Num(s->GetYF()); };
    const Probe alpha = [](PckSprite* s) { return Num(s->GetAlpha()); };
    const Probe scale = [](PckSprite* s) {
        return Num(s->GetProperties().scaleX) + "," + Num(s->GetProperties().scaleY);
    };
    const Probe angle = [](PckSprite* s) { return Num(s->GetProperties().angle); };
    const Probe frame = [](PckSprite* s) { return Num(s->GetFrame()); };
    const Probe rate = [](PckSprite*) { return Num(GetTicksPerSecond()); };

    struct Case {
        const char* name;
        std::function<SlideShowCommand*()> make;
        Probe probe;
        std::vector<std::string> perTick;
        int startX = 0, startY = 0;
    };
    const Case cases[] = {
        {"MorphTo over 5", [] { return Long(new SSC_MorphTo(100, 0), 5); }, x, {"0", "25", "50", "75", "100"}},
        // Over one tick the only step is the first, which leaves the sprite where it was.
        {"MorphTo over 1", [] { return Long(new SSC_MorphTo(100, 0), 1); }, x, {"0"}},
        {"MorphTo back", [] { return Long(new SSC_MorphTo(0, 0), 4); }, pos, {"10,-5", "7,-4", "4,-2", "0,0"}, 10, -5},
        {"SpeedUpTo", [] { return Long(new SSC_SpeedUpTo(100, 0), 4); }, x, {"6", "25", "56", "100"}},
        {"SpeedDownTo", [] { return Long(new SSC_SpeedDownTo(100, 0), 4); }, x, {"50", "70", "86", "100"}},
        {"SinusMorphTo", [] { return Long(new SSC_SinusMorphTo(100, -100), 4); }, pos,
         {"9,-9", "50,-50", "90,-90", "100,-100"}},
        // Truncation toward zero on a leftward eased move.
        {"SpeedUpTo left", [] { return Long(new SSC_SpeedUpTo(0, 0), 2); }, x, {"8", "0"}, 10, 0},
        {"Appear", [] { return Long(new SSC_Appear, 4); }, alpha, {"63", "127", "191", "255"}},
        {"Dissapear", [] { return Long(new SSC_Dissapear, 4); }, alpha, {"191", "127", "63", "0"}},
        {"AlphaFromTo", [] { return Long(new SSC_AlphaFromTo(0, 100), 3); }, alpha, {"33", "66", "100"}},
        {"ScaleFromTo", [] { return Long(new SSC_ScaleFromTo(0.5, 1.5), 4); }, scale,
         {"0.75,0.75", "1,1", "1.25,1.25", "1.5,1.5"}},
        {"ScaleFromToEXSin", [] { return Long(new SSC_ScaleFromToEXSin(1, 1, 2, 3, 0), 2); }, scale,
         {"1.707,2.414", "2,3"}},
        // Phase 0.5: the quarter wave runs from the end values back to the start ones.
        {"ScaleFromToEXSin phase 0.5", [] { return Long(new SSC_ScaleFromToEXSin(1, 1, 2, 3, 0.5), 2); }, scale,
         {"1.707,2.414", "1,1"}},
        {"StretchCustom", [] { return Long(new SSC_StretchCustom(1.0f), 4); }, scale,
         {"1.25,1.25", "1.5,1.5", "1.25,1.25", "1,1"}},
        {"StretchCustom odd", [] { return Long(new SSC_StretchCustom(2.0f), 3); }, scale,
         {"2.667,2.667", "2.667,2.667", "2,2"}},
        {"RotateFromTo", [] { return Long(new SSC_RotateFromTo(0, kPi), 4); }, angle,
         {"0.7854", "1.571", "2.356", "3.142"}},
        {"SinRotate", [] { return Long(new SSC_SinRotate(0.25f, 1.25f, 10, 20), 4); }, angle,
         {"0.7071", "0", "-0.7071", "-1"}},
        {"Pokachivanie", [] { return Long(new SSC_Pokachivanie(2, 0.25f), 4); }, angle, {"0.5", "0", "-0.5", "0"}},
        {"RoundMoveCmd +1", [] { return Long(new SSC_RoundMoveCmd(100, 0, 1), 4); }, pos,
         {"15,-35", "50,-49", "85,-35", "100,0"}},
        // The mirrored half circle, bulging the other way.
        {"RoundMoveCmd -1", [] { return Long(new SSC_RoundMoveCmd(100, 0, -1), 4); }, pos,
         {"85,35", "50,49", "15,35", "100,0"}},
        // Level and leftward: the formula starts at the start and bulges toward larger y.
        {"RoundMoveCmd left", [] { return Long(new SSC_RoundMoveCmd(0, 0, 1), 2); }, pos, {"50,49", "0,0"}, 100, 0},
        // Straight down: the swing bulges toward larger x.
        {"RoundMoveCmd down", [] { return Long(new SSC_RoundMoveCmd(0, 100, 1), 2); }, pos, {"49,50", "0,100"}},
        {"FrameMorph", [&] { return new SSC_FrameMorph(&pack, 5, 2); }, frame, {"5", "4", "3", "2"}},
        // Given another duration, frames repeat.
        {"FrameMorph slow", [&] { return Long(new SSC_FrameMorph(&pack, 0, 2), 5); }, frame, {"0", "0", "1", "1", "2"}},
        {"Forward", [&] { return new SSC_Forward(&pack); }, frame, {"0", "1", "2", "3", "4", "5", "6", "7"}},
        {"Backward", [&] { return new SSC_Backward(&three); }, frame, {"2", "1", "0"}},
        {"Wait", [] { return new SSC_Wait(3); }, pos, {"7,8", "7,8", "7,8"}, 7, 8},
        {"TpsFromTo", [] { return Long(new SSC_TpsFromTo(68, 17), 4); }, rate, {"55", "42", "29", "17"}},
    };

    test::ManualClock clock;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTicksPerSecond(0);
        show->Stop();
        Picture()->SetPck(nullptr, 0);
        Picture()->SetPos(c.startX, c.startY);
        Picture()->SetAlpha(255);
        Picture()->SetScale(1, 1);
        Picture()->SetAngle(0);

        SlideShowCommand* command = c.make();
        auto* asLong = dynamic_cast<SlideShowLongCommand*>(command);
        ASSERT_NE(asLong, nullptr);
        EXPECT_EQ(asLong->GetDuration(), static_cast<int>(c.perTick.size()));
        show->Add(command);
        std::vector<std::string> got;
        while (!show->IsIdle() && got.size() < c.perTick.size() + 2) {
            // A second of clock per tick: ticks are due at any rate the command sets.
            clock.Advance(1000);
            LastTickTime = clock.Now() - 1000;
            Tick();
            got.push_back(c.probe(Picture()));
        }
        EXPECT_EQ(got, c.perTick);
    }
}

TEST_F(Library, StartValuesAndPivots) {
    Pck pack("absent_picture", false, 0, 1);
    pack.AddFrame(0, 0, 40, 30);

    // Long commands that prepare the sprite do it in the start's own call.
    Picture()->SetPck(&pack, 0);
    show->Add(Long(new SSC_ScaleFromTo(1, 2), 2));
    EXPECT_TRUE(Picture()->GetProperties().centeredScaling);
    show->Stop();
    Picture()->SetCenteredScaling(false);
    show->Add(Long(new SSC_ScaleFromToEXSin(1, 1, 2, 2, 0), 2));
    EXPECT_TRUE(Picture()->GetProperties().centeredScaling);
    show->Stop();
    show->Add(Long(new SSC_RotateFromTo(0, 1), 2));
    EXPECT_FLOAT_EQ(Picture()->GetProperties().centerX, 20);
    EXPECT_FLOAT_EQ(Picture()->GetProperties().centerY, 15);
    show->Stop();
    show->Add(Long(new SSC_SinRotate(0, 1, 7, 9), 2));
    EXPECT_FLOAT_EQ(Picture()->GetProperties().centerX, 7);
    EXPECT_FLOAT_EQ(Picture()->GetProperties().centerY, 9);
    show->Stop();
    // The rocking pivot: 5 pixels below the middle of the top edge of frame 0.
    show->Add(Long(new SSC_Pokachivanie(1, 0.1f), 2));
    EXPECT_FLOAT_EQ(Picture()->GetProperties().centerX, 20);
    EXPECT_FLOAT_EQ(Picture()->GetProperties().centerY, 5);
    show->Stop();

    // A picture without a pack keeps its pivot.
    Picture()->SetPck(nullptr, 0);
    Picture()->SetRotationCenter(1, 2);
    show->Add(Long(new SSC_Pokachivanie(1, 0.1f), 2));
    EXPECT_FLOAT_EQ(Picture()->GetProperties().centerX, 1);
    EXPECT_FLOAT_EQ(Picture()->GetProperties().centerY, 2);
    show->Stop();

    // Start positions are taken when the command starts, after the instant commands before it,
    // truncated to whole pixels.
    Picture()->SetPosF(3.75f, -2.5f);
    show->Add(Long(new SSC_Wait(1), 1));
    show->Add(new SSC_Move(40, 60));
    show->Add(Long(new SSC_MorphTo(0, 0), 2));
    Tick();
    Tick();
    EXPECT_EQ(Picture()->GetX(), 40);
    EXPECT_EQ(Picture()->GetY(), 60);
    Picture()->SetPosF(3.75f, -2.5f);
    show->Stop();
    show->Add(Long(new SSC_MorphTo(10, 10), 2));
    Tick();
    EXPECT_FLOAT_EQ(Picture()->GetXF(), 3);
    EXPECT_FLOAT_EQ(Picture()->GetYF(), -2);
}

TEST_F(Library, InstantCommandsRunInsideAdd) {
    Pck pack("absent_picture", false, 4, 4);
    show->Add(new SSC_SetPck(&pack, 3));
    show->Add(new SSC_Move(12, 34));
    show->Add(new SSC_SetVisible(false));
    show->Add(new SSC_SetAlpha(77));
    show->Add(new SSC_SetScale(2.5f));
    show->Add(new SSC_SetLayer(240));
    EXPECT_TRUE(show->IsIdle());
    EXPECT_EQ(Picture()->GetPck(), &pack);
    EXPECT_EQ(Picture()->GetFrame(), 3);
    EXPECT_EQ(Picture()->GetX(), 12);
    EXPECT_EQ(Picture()->GetY(), 34);
    EXPECT_FALSE(Picture()->IsVisible());
    EXPECT_EQ(Picture()->GetAlpha(), 77);
    EXPECT_FLOAT_EQ(Picture()->GetProperties().scaleX, 2.5f);
    EXPECT_FLOAT_EQ(Picture()->GetProperties().scaleY, 2.5f);
    EXPECT_EQ(Picture()->GetLayer(), 240);
    show->Add(new SSC_SetPck(nullptr, 0));
    EXPECT_EQ(Picture()->GetPck(), nullptr);
}

TEST_F(Library, PictureCommandsLeaveOtherSpritesAlone) {
    // A slide show pointed at a group sprite, as a group's slides are: the picture commands
    // find no picture and do nothing, the others act on the group.
    Pck pack("absent_picture", false, 4, 4);
    GroupSprite group(10, 10);
    show->SetTarget(&group);
    show->Add(new SSC_SetPck(&pack, 1));
    show->Add(new SSC_Forward(&pack));
    show->Add(new SSC_Backward(&pack));
    show->Add(new SSC_FrameMorph(&pack, 0, 1));
    show->Add(new SSC_Move(5, 6));
    for (int i = 0; i < 12 && !show->IsIdle(); ++i) Tick();
    EXPECT_TRUE(show->IsIdle());
    EXPECT_EQ(Picture()->GetPck(), nullptr);
    EXPECT_EQ(group.GetX(), 5);
    EXPECT_EQ(group.GetY(), 6);
    show->SetTarget(Picture());

    // A queue with no target at all: every command is harmless.
    auto* bare = new SSC_Complex;
    bare->Add(new SSC_Move(1, 1));
    bare->Add(new SSC_SetPck(&pack, 1));
    bare->Add(Long(new SSC_MorphTo(3, 3), 2));
    bare->Add(Long(new SSC_RoundMoveCmd(3, 3, 1), 2));
    bare->Add(Long(new SSC_RoundFallCmd(3, 3, 1), 2));
    bare->Add(Long(new SSC_Pokachivanie(1, 1), 2));
    bare->Add(Long(new SSC_Appear, 2));
    for (int i = 0; i < 12 && !bare->IsIdle(); ++i) Tick();
    EXPECT_TRUE(bare->IsIdle());
    bare->Kill();
}

TEST_F(Library, PacksWithoutFramesPlayFrameZeroOnce) {
    Pck empty("absent_picture", false, 0, 1);
    for (SlideShowLongCommand* c : {static_cast<SlideShowLongCommand*>(new SSC_Forward(&empty)),
                                    static_cast<SlideShowLongCommand*>(new SSC_Backward(nullptr))}) {
        EXPECT_EQ(c->GetDuration(), 1);
        show->Add(c);
        Tick();
        EXPECT_TRUE(show->IsIdle());
        EXPECT_EQ(Picture()->GetFrame(), 0);
    }
}

TEST_F(Library, RoundFallEndsOnItsTargetWhateverTheSpread) {
    for (uint32_t seed : {1u, 2u, 77u, 12345u, 0xdeadbeefu}) {
        SCOPED_TRACE(seed);
        show->Stop();
        Picture()->SetPosF(100.9f, 50.2f);

        // The two draws, x first, then y.
        crt::srand(seed);
        int spreadX = crt::rand() % 128 - 64;
        int spreadY = crt::rand() % 128 - 64;
        uint32_t afterTwo = crt::GetRandState();

        crt::srand(seed);
        show->Add(Long(new SSC_RoundFallCmd(300, 400, 1), 4));
        EXPECT_EQ(crt::GetRandState(), afterTwo);
        int vx = 200 + spreadX;
        int vy = (50 - 400) + spreadY;
        float accel = -2.0f * static_cast<float>(vy);
        for (int i = 1; i <= 4; ++i) {
            Tick();
            if (i == 4) break;
            float t = static_cast<float>(i) / 4.0f;
            EXPECT_FLOAT_EQ(Picture()->GetXF(), 100.0f + static_cast<float>(vx) * t) << i;
            EXPECT_FLOAT_EQ(Picture()->GetYF(), 50.0f + static_cast<float>(vy) * t + accel * t * t) << i;
        }
        EXPECT_EQ(Picture()->GetXF(), 300.0f);
        EXPECT_EQ(Picture()->GetYF(), 400.0f);
        EXPECT_TRUE(show->IsIdle());
    }
}

// The renderer on the null device, one frame per tick, so each tick's view is recorded.
struct View : Library {
    void SetUp() override {
        Library::SetUp();
        platform::gfx::SelectDriver(platform::gfx::Driver::Null);
        platform::gfx::ClearFaults();
        platform::gfx::ClearRecorded();
        ASSERT_TRUE(Gfx_Initialise());
    }
    void TearDown() override {
        Gfx_SetViewTransform(0, 0, 0, 0, 0, 0, 0);
        Gfx_Shutdown();
        Library::TearDown();
    }
    // Ticks once and draws one quad; the view that quad was drawn with.
    D3DMATRIX TickAndDraw() {
        Tick();
        Gfx_ClearScreen(0);
        EXPECT_TRUE(Gfx_BeginScene());
        Gfx_QueueQuad(SpriteQuad{});
        Gfx_PresentScene();
        return platform::gfx::Recorded().draws.back().view;
    }
    static float MapX(const D3DMATRIX& m, float x, float y) { return x * m.m[0][0] + y * m.m[1][0] + m.m[3][0]; }
    static float MapY(const D3DMATRIX& m, float x, float y) { return x * m.m[0][1] + y * m.m[1][1] + m.m[3][1]; }

    test::TempFolder folder;
    test::MessageBoxCatcher boxes;
};

TEST_F(View, ShakeStaysInItsRangesAndDrawsAngleThenXThenY) {
    // Offset amplitude 5, no turning: offsets from -5 to 4.9 in tenths.
    crt::srand(99);
    show->Add(Long(new SSC_ShakeScreen(5, 0), 300));
    bool sawLowest = false, sawHighest = false;
    for (int i = 0; i < 300; ++i) {
        // The same three draws the step will make, then the generator is put back.
        uint32_t before = crt::GetRandState();
        crt::rand();  // the angle's draw
        int rx = crt::rand() % 100;
        int ry = crt::rand() % 100;
        uint32_t after = crt::GetRandState();
        crt::srand(before);
        D3DMATRIX view = TickAndDraw();
        EXPECT_EQ(crt::GetRandState(), after);
        float dx = view.m[3][0], dy = view.m[3][1];
        EXPECT_NEAR(dx, rx * 5.0f / 50.0 - 5.0f, 1e-4);
        EXPECT_NEAR(dy, ry * 5.0f / 50.0 - 5.0f, 1e-4);
        for (float d : {dx, dy}) {
            EXPECT_GE(d, -5.0f);
            EXPECT_LE(d, 4.9f + 1e-4f);
            EXPECT_NEAR(d * 10, std::round(d * 10), 1e-3);
            sawLowest |= d == -5.0f;
            sawHighest |= std::fabs(d - 4.9f) < 1e-4f;
        }
        EXPECT_EQ(view.m[0][0], 1.0f);  // never turned
        EXPECT_EQ(view.m[0][1], 0.0f);
    }
    EXPECT_TRUE(sawLowest);
    EXPECT_TRUE(sawHighest);
    EXPECT_TRUE(show->IsIdle());
}

TEST_F(View, ShakeTurnsByItsFirstDrawAndDeShakeRestoresTheView) {
    crt::srand(5);
    int ra = crt::rand() % 100;
    crt::srand(5);
    show->Add(Long(new SSC_ShakeScreen(0, 0.5f), 2));
    show->Add(new SSC_DeShakeScreen);
    D3DMATRIX shaken = TickAndDraw();
    float angle = static_cast<float>(ra * 0.5f / 50.0 - 0.5f);
    ASSERT_NE(angle, 0.0f);
    EXPECT_NEAR(std::atan2(-shaken.m[0][1], shaken.m[0][0]), angle, 1e-6);
    // The screen centre is the pivot: it stays put.
    EXPECT_NEAR(MapX(shaken, 400, 300), 400, 1e-3);
    EXPECT_NEAR(MapY(shaken, 400, 300), 300, 1e-3);
    // The de-shake runs inside the shake's report, in the tick of its last step: the frame
    // drawn after that tick is plain.
    Tick();
    EXPECT_TRUE(show->IsIdle());
    Gfx_ClearScreen(0);
    ASSERT_TRUE(Gfx_BeginScene());
    Gfx_QueueQuad(SpriteQuad{});
    Gfx_PresentScene();
    const D3DMATRIX& plain = platform::gfx::Recorded().draws.back().view;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(plain.m[i][j], i == j ? 1.0f : 0.0f) << i << j;
}

TEST_F(View, ZoomMovesTheCentreAndScalesAboutIt) {
    show->Add(Long(new SSC_ZoomInOutXY(400, 300, 200, 100, 1, 2), 2));
    D3DMATRIX half = TickAndDraw();
    // Centre (300, 200) at zoom 1.5: the centre stays, a pixel beside it moves 1.5 pixels.
    EXPECT_NEAR(MapX(half, 300, 200), 300, 1e-3);
    EXPECT_NEAR(MapY(half, 300, 200), 200, 1e-3);
    EXPECT_NEAR(MapX(half, 301, 200) - MapX(half, 300, 200), 1.5, 1e-4);
    EXPECT_NEAR(MapY(half, 300, 201) - MapY(half, 300, 200), 1.5, 1e-4);
    D3DMATRIX full = TickAndDraw();
    EXPECT_NEAR(MapX(full, 200, 100), 200, 1e-3);
    EXPECT_NEAR(MapX(full, 201, 100) - MapX(full, 200, 100), 2, 1e-4);
    // Nothing restores the view: it stays zoomed after the command.
    D3DMATRIX after = TickAndDraw();
    EXPECT_NEAR(MapX(after, 201, 100) - MapX(after, 200, 100), 2, 1e-4);
}

TEST_F(Library, TickRateRampTakesEffectFromTheNextTick) {
    test::ManualClock clock;
    SetTicksPerSecond(0);
    show->Add(Long(new SSC_TpsFromTo(68, 17), 4));
    Tick();
    ASSERT_EQ(GetTicksPerSecond(), 55);
    // At 55 a second a tick is due after 19 ms (19 * 55 >= 1000), not after 18.
    LastTickTime = clock.Now();
    clock.Advance(18);
    EXPECT_FALSE(TickActors());
    clock.Advance(1);
    EXPECT_TRUE(TickActors());
    EXPECT_EQ(GetTicksPerSecond(), 42);
    // Stopped halfway, the rate stays where the ramp left it.
    show->Stop();
    clock.Advance(1000);
    EXPECT_TRUE(TickActors());
    EXPECT_EQ(GetTicksPerSecond(), 42);
}

TEST_F(Library, DualOfFallAndFadeAsTheFieldUsesIt) {
    // The ball's fall: hop and fade together for the fall's duration, ending on the target
    // and transparent in the same tick, with one report.
    auto* owner = new test::RecordingActor;
    show->SetListener(owner, 3);
    show->Add(new SSC_Dual(Long(new SSC_RoundFallCmd(50, 80, -1), 6), new SSC_Dissapear));
    show->Add(new SSC_Msg(11, 0));
    for (int i = 0; i < 5; ++i) Tick();
    EXPECT_TRUE(owner->messages.empty());
    Tick();
    EXPECT_EQ(Picture()->GetX(), 50);
    EXPECT_EQ(Picture()->GetY(), 80);
    EXPECT_EQ(Picture()->GetAlpha(), 0);
    EXPECT_EQ(owner->messages, (std::vector<test::RecordingActor::Message>{{3, 0, 11, 0}}));
    owner->Kill();
}

TEST_F(View, EffectSlideShowEndsItsEffectAndLeavesPicturesAlone) {
    std::string savedIniFile = CurrentIniFile;
    std::filesystem::create_directories(folder / "fx");
    folder.Write("fx/sparks.fx", "Emitter Velocity 10 Emitter Velocity 20");
    EffectLibrary::Instance().Clear();
    LoadEffectLibrary();

    ActorHolder fxHolder;
    int sprites = SpriteChain::Count();
    SlideShowFX* fx = fxHolder.CreateSlideShowFX(nullptr, 0);
    EXPECT_EQ(SpriteChain::Count(), sprites + 1);
    EXPECT_EQ(fx->GetTarget(), fx->GetSprite());
    fx->GetFXSprite()->Load("sparks.fx");
    ASSERT_EQ(fx->GetFXSprite()->Emitters().size(), 2u);

    // Picture commands find no picture on the effect; the effect's end finds no effect on a
    // picture.
    Pck pack("absent_picture", false, 2, 2);
    fx->Add(new SSC_SetPck(&pack, 1));
    fx->Add(new SSC_Forward(&pack));
    show->Add(new SSC_FXDone);
    Tick();
    Tick();
    EXPECT_TRUE(fx->IsIdle());
    EXPECT_EQ(fx->GetFXSprite()->Emitters().size(), 2u);

    fx->Add(Long(new SSC_Wait(1), 1));
    fx->Add(new SSC_FXDone);
    EXPECT_EQ(fx->GetFXSprite()->Emitters().size(), 2u);
    Tick();
    EXPECT_TRUE(fx->GetFXSprite()->Emitters().empty());

    fxHolder.Release();
    DeleteDeadActors();
    EXPECT_EQ(SpriteChain::Count(), sprites);
    EffectLibrary::Instance().Clear();
    CurrentIniFile = savedIniFile;
}

}  // namespace
