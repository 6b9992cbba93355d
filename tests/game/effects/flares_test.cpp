// Flares: the walk's values and draws under a fixed seed, the bounds over a long run, the clamp
// order, a flare never started, Create twice, the fade to hidden and the position offset.
#include "EffectsFixture.h"

#include "game/effects/CFlare.h"
#include "platform/crt/CrtRandom.h"

#include <cmath>
#include <numbers>

namespace effects_test {
namespace {

// The tests count a flare's copies by the sprites on this layer, so nothing else in a test may be
// put on it.
constexpr int LAYER = 605;
constexpr float PI = std::numbers::pi_v<float>;

// The walk's values are read from the glows and the drawn values from their sprites. Draws of
// random numbers are counted by comparing generator states, so a test fails on one draw too many
// even when the picture looks right.
class Flares : public EffectsTest {
protected:
    // The scale is set before Create because Create already uses it for the copies: a flare scale
    // of 0.5 leaves their sprites at 0.4.
    CFlare* MakeFlare(int copies, float scale = 1.0f) {
        auto* flare = Keep(new CFlare);
        flare->SetScale(scale);
        flare->Create(copies, GetPicPanelInfoGlow(), LAYER);
        return flare;
    }
    // The generator's state after n more draws from the given state.
    static uint32_t StateAfter(uint32_t state, int n) {
        for (int i = 0; i < n; ++i) state = state * 214013u + 2531011u;
        return state;
    }
    static const SpriteProperties& Props(const FlareGlow& glow) { return glow.GetSprite()->GetProperties(); }
};

TEST_F(Flares, TheWalkTakesScaleAngleAndAlphaDrawsCopyAfterCopy) {
    CFlare* flare = MakeFlare(2);
    flare->Start();
    // Seeding after Start makes the walk's first draw the first number of the seed, whatever Start
    // itself may take.
    crt::srand(7);
    // Seed 7 gives rand() % 201 - 100 = -39, 36, 40, -95, -56, -16, then -98, 36, 90, -57, 95, -32.
    struct Expect {
        float scaleVelocity, angularVelocity, angle, alphaVelocity, alpha;
    };
    // The three draws of a copy are scaled by 0.0002, 0.00002 and 0.002. Copy 0 gets -39 × 0.0002
    // = -0.0078, 36 × 0.00002 = 0.00072 and 40 × 0.002 = 0.08. Its alpha would be just 0.08 and is
    // raised to the lower bound of 64.
    const Expect tick1[2] = {{-0.0078f, 0.00072f, 0.00072f, 0.08f, 64.0f},
                             {-0.019f, -0.00112f, -0.00112f, -0.032f, 64.0f}};
    // Copy 1's scale velocity -0.0304 is held at -0.03; its alpha 63.904 is raised to 64.
    const Expect tick2[2] = {{-0.0274f, 0.00144f, 0.00216f, 0.26f, 64.26f},
                             {-0.03f, 0.00078f, -0.00034f, -0.096f, 64.0f}};
    for (const Expect* rows : {tick1, tick2}) {
        uint32_t before = crt::GetRandState();
        Frame();
        EXPECT_EQ(crt::GetRandState(), StateAfter(before, 6)) << "three draws per copy";
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(::testing::Message() << "tick " << (rows == tick1 ? 1 : 2) << " copy " << i);
            const FlareGlow& g = *flare->Glows()[i];
            EXPECT_NEAR(g.scaleVelocity, rows[i].scaleVelocity, 1e-6);
            // The scale velocities are negative in both ticks, so each step would go below 0.5 and
            // is held there.
            EXPECT_FLOAT_EQ(g.scale, 0.5f);
            EXPECT_NEAR(g.angularVelocity, rows[i].angularVelocity, 1e-6);
            EXPECT_NEAR(g.angle, rows[i].angle, 1e-6);
            EXPECT_NEAR(g.alphaVelocity, rows[i].alphaVelocity, 1e-5);
            EXPECT_NEAR(g.alpha, rows[i].alpha, 1e-4);
            // The sprite takes a whole number, so an alpha of 64.26 is drawn as 64 while the walk
            // keeps the fraction.
            EXPECT_EQ(Props(g).a, 64);
            EXPECT_FLOAT_EQ(Props(g).angle, g.angle);
            EXPECT_FLOAT_EQ(Props(g).scaleX, 0.5f);
            // The rotation centre is the picture's centre at every step.
            EXPECT_FLOAT_EQ(Props(g).centerX, 32.0f);
            EXPECT_FLOAT_EQ(Props(g).centerY, 32.0f);
        }
    }
}

TEST_F(Flares, ACreatedFlareNeverStartedShowsNothingAndDrawsNothing) {
    CFlare* flare = MakeFlare(3, 0.5f);
    // The sprites exist from Create on; what is held back until Start is their picture.
    ASSERT_EQ(SpritesOnLayer(LAYER).size(), 3u);
    crt::srand(99);
    uint32_t seeded = crt::GetRandState();
    Frames(50);
    EXPECT_EQ(crt::GetRandState(), seeded);
    EXPECT_EQ(flare->GetState(), CAbstractFlare::HIDDEN);
    for (const auto& g : flare->Glows()) {
        PckSprite* s = g->GetSprite();
        EXPECT_EQ(s->GetPck(), nullptr);
        EXPECT_EQ(s->GetAlpha(), 0);
        EXPECT_FLOAT_EQ(s->GetProperties().scaleX, 0.4f) << "flare scale x 0.8, as Create left it";
        EXPECT_TRUE(s->GetProperties().centeredScaling);
        EXPECT_FLOAT_EQ(s->GetProperties().centerX, 32.0f);
        EXPECT_FLOAT_EQ(g->scale, 0.5f);
        EXPECT_FLOAT_EQ(g->alpha, 0.0f);
    }
    // A fade asked of a hidden flare changes nothing.
    flare->Fade();
    EXPECT_EQ(flare->GetState(), CAbstractFlare::HIDDEN);
}

TEST_F(Flares, ARunningFlareStaysInBoundsThenFadesAwayAndHides) {
    const float flareScale = 1.5f;
    CFlare* flare = MakeFlare(3, flareScale);
    flare->Start();
    crt::srand(2024);
    for (int t = 0; t < 3000; ++t) {
        Frame();
        for (const auto& g : flare->Glows()) {
            const SpriteProperties& p = Props(*g);
            ASSERT_GE(p.a, 64) << t;
            ASSERT_LE(p.a, 128) << t;
            // The walk itself stays between 0.5 and 1, and the flare scale is applied on top, so
            // 1.5 gives a drawn scale of 0.75 to 1.5.
            ASSERT_GE(p.scaleX, 0.5f * flareScale - 1e-6f) << t;
            ASSERT_LE(p.scaleX, 1.0f * flareScale + 1e-6f) << t;
            ASSERT_GE(p.angle, -PI) << t;
            ASSERT_LE(p.angle, PI) << t;
            ASSERT_LE(std::fabs(g->angularVelocity), 0.03f + 1e-7f) << t;
            ASSERT_EQ(g->GetSprite()->GetPck(), GetPicPanelInfoGlow());
        }
    }

    flare->Fade();
    ASSERT_EQ(flare->GetState(), CAbstractFlare::FADING);
    int ticks = 0;
    // The limit of 1000 ends the loop when a flare fails to hide, and the state check after it
    // then reports that.
    while (flare->GetState() == CAbstractFlare::FADING && ticks < 1000) {
        uint32_t before = crt::GetRandState();
        std::vector<float> velocities;
        for (const auto& g : flare->Glows()) velocities.push_back(g->scaleVelocity);
        Frame();
        ++ticks;
        // Three copies with three draws each: fading takes as many random numbers as running does.
        ASSERT_EQ(crt::GetRandState(), StateAfter(before, 9));
        // The walk is biased downward: a copy's scale velocity never rises while fading.
        for (size_t i = 0; i < velocities.size(); ++i)
            EXPECT_LE(flare->Glows()[i]->scaleVelocity, velocities[i] + 1e-7f) << ticks;
    }
    ASSERT_EQ(flare->GetState(), CAbstractFlare::HIDDEN);
    EXPECT_GT(ticks, 1);
    for (const auto& g : flare->Glows()) {
        // Every copy has to have shrunk below 0.55 before the flare counts as hidden, so the
        // slowest one decides how long the fade lasts.
        EXPECT_LT(g->scale, 0.55f);
        EXPECT_NE(g->GetSprite()->GetPck(), nullptr) << "the pictures go in the next tick";
    }
    uint32_t before = crt::GetRandState();
    Frame();
    EXPECT_EQ(crt::GetRandState(), before) << "a hidden tick draws nothing";
    for (const auto& g : flare->Glows()) EXPECT_EQ(g->GetSprite()->GetPck(), nullptr);

    // Started again, the walk goes on from where the copies stand.
    float kept = flare->Glows()[0]->scale;
    flare->Start();
    EXPECT_EQ(flare->Glows()[0]->GetSprite()->GetPck(), GetPicPanelInfoGlow());
    Frame();
    // A tick moves the scale by at most 0.03, so a restart that put the copies back to some first
    // value would be noticed; the extra 0.001 is for rounding.
    EXPECT_NEAR(flare->Glows()[0]->scale, kept, 0.031f);
    EXPECT_GE(flare->Glows()[0]->scale, 0.5f);
}

// Each value is first raised to its lower bound and then cut to its upper one. Alpha goes to 255
// and back to 128, scale to 2 and back to 1.3, and angular velocity to 0.5 and back to 0.03. In
// the other order the lower bounds would win, and alpha would be 255.
TEST_F(Flares, ALowerBoundAboveTheUpperOneLeavesTheUpperInForce) {
    CFlare* flare = MakeFlare(2);
    flare->params.alphaMin = 255.0f;  // alpha max stays 128
    flare->params.scaleMinRunning = 2.0f;
    flare->params.scaleMax = 1.3f;
    flare->params.angularVelocityMin = 0.5f;  // above the max of 0.03
    flare->Start();
    crt::srand(5);
    for (int t = 0; t < 200; ++t) {
        Frame();
        for (const auto& g : flare->Glows()) {
            ASSERT_EQ(Props(*g).a, 128) << t;
            ASSERT_FLOAT_EQ(g->scale, 1.3f) << t;
            ASSERT_FLOAT_EQ(g->angularVelocity, 0.03f) << t;
        }
    }
}

TEST_F(Flares, CreateAgainReplacesTheCopies) {
    CFlare* flare = MakeFlare(3);
    flare->Start();
    Frames(5);
    flare->Create(2, GetPicKamenGlow(), LAYER);
    EXPECT_EQ(flare->Glows().size(), 2u);
    // Replaced copies stay on the layer until dead actors are deleted, so the count of two holds
    // only after this call.
    DeleteDeadActors();
    auto sprites = SpritesOnLayer(LAYER);
    ASSERT_EQ(sprites.size(), 2u);
    for (Sprite* s : sprites) EXPECT_EQ(static_cast<PckSprite*>(s)->GetPck(), nullptr) << "shown only after Start";
    // The flare stays running; Start gives the new copies the new picture.
    flare->Start();
    Frame();
    for (const auto& g : flare->Glows()) EXPECT_EQ(g->GetSprite()->GetPck(), GetPicKamenGlow());
    // Killing the flare takes its copies with it.
    flare->Kill();
    // The list is emptied before the deletion so that it doesn't keep a pointer to the flare that
    // goes away here.
    made.clear();
    DeleteDeadActors();
    EXPECT_TRUE(SpritesOnLayer(LAYER).empty());
}

// The shift is (1 - scale) × 32, cut to a whole number, where 32 is the picture's centre. Scale
// 0.5 gives 16 and moves 100 to 84; a scale above 1 gives a negative shift and moves the copies
// right and down.
TEST_F(Flares, SetPositionShiftsTheCopiesByTheFlareScale) {
    struct Case {
        float scale;
        int x, y;
        float expectX, expectY;
    };
    const Case cases[] = {
        {0.5f, 100, 100, 84.0f, 84.0f},
        {1.0f, 100, 100, 100.0f, 100.0f},
        {0.3f, 100, 50, 78.0f, 28.0f},     // (1 - 0.3) x 32 = 22.4 -> 22
        {1.5f, 100, 100, 116.0f, 116.0f},  // off -16
        {1.3f, 10, 20, 19.0f, 29.0f},      // (1 - 1.3) x 32 = -9.6 -> -9, toward zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        CFlare* flare = MakeFlare(2, c.scale);
        flare->SetPosition(c.x, c.y);
        for (const auto& g : flare->Glows()) {
            EXPECT_FLOAT_EQ(g->GetSprite()->GetXF(), c.expectX);
            EXPECT_FLOAT_EQ(g->GetSprite()->GetYF(), c.expectY);
        }
        // The shift is taken back from the x case and used for both axes. It is a whole number, so
        // the fraction of a float position survives: at scale 0.5, 50.5 becomes 34.5.
        float off = static_cast<float>(c.x) - c.expectX;
        flare->SetPositionF(50.5f, 60.25f);
        EXPECT_FLOAT_EQ(flare->Glows()[1]->GetSprite()->GetXF(), 50.5f - off);
        EXPECT_FLOAT_EQ(flare->Glows()[1]->GetSprite()->GetYF(), 60.25f - off);
    }
}

}  // namespace
}  // namespace effects_test
