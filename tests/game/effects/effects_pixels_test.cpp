// Captions and flares on real pixels (offscreen GL): the level caption's digits and line where
// its slide-in ends, and a flare's glow lit, then gone once it has faded.
#include "engine/scene/Pck.h"
#include "game/effects/BonusLevelSpoiler.h"
#include "game/effects/CFlare.h"
#include "game/pictures/Pictures.h"
#include "platform/crt/CrtRandom.h"
#include "GameRig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int LAYER = 400;

TEST(EffectsPixels, TheLevelCaptionShowsItsDigitsAndLineWhereItsSlideInEnds) {
    test::GameRig rig{test::GameRig::Device::Gl};
    ASSERT_TRUE(rig.Start());
    // Level 2-3: "2", the line, "3", centred on the line at y 300 (the caption tests give the
    // places on the null device).
    auto* caption = new BonusLevelSpoiler(GetPicMessage(0), LAYER, GetPicLevelNo(), 2, 3);
    rig.Frames(25);
    rig.ExpectPictureAt(GetPicLevelNo(), 2, 340, 300, 12, 4);
    rig.ExpectPictureAt(GetPicLevelLine(), 0, 380, 300, 12, 4);
    rig.ExpectPictureAt(GetPicLevelNo(), 3, 420, 300, 12, 4);
    rig.ExpectPictureAt(GetPicMessage(0), 0, 280, 236, 12, 8);
    rig.SaveCapture("effects_level_caption");
    caption->Kill();
    rig.Frames(1);
}

TEST(EffectsPixels, AGlowIsLitWhileTheFlareRunsAndGoneAfterItsFade) {
    test::GameRig rig{test::GameRig::Device::Gl};
    ASSERT_TRUE(rig.Start());
    crt::srand(7);
    auto* flare = new CFlare;
    flare->Create(1, GetPicPanelInfoGlow(), LAYER);
    flare->SetPosition(400, 300);
    // The brightest pixel of the box the glow is drawn in (its top left at the position).
    auto brightest = [&rig] {
        int best = 0;
        for (int y = 290; y < 400; ++y)
            for (int x = 390; x < 500; ++x) {
                const uint32_t p = rig.Pixel(x, y);
                best = std::max(best, static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)));
            }
        return best;
    };
    ASSERT_TRUE(rig.Capture());
    const int background = brightest();
    flare->Start();
    rig.Frames(5);
    ASSERT_TRUE(rig.Capture());
    EXPECT_GT(brightest(), background + 60);
    rig.SaveCapture("effects_glow_lit");

    flare->Fade();
    for (int i = 0; i < 1000 && flare->GetState() != CAbstractFlare::HIDDEN; ++i) rig.Frames(1);
    ASSERT_EQ(flare->GetState(), CAbstractFlare::HIDDEN);
    rig.Frames(1);  // the pictures go in the tick after
    ASSERT_TRUE(rig.Capture());
    EXPECT_EQ(brightest(), background);
    flare->Kill();
    rig.Frames(1);
}

}  // namespace
