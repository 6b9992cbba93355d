// What the score label and the time bar put on screen (offscreen GL): the score's right edge
// at x 156, and the bar at half width halfway through the level time.
#include "engine/scene/Pck.h"
#include "game/pictures/Pictures.h"
#include "game/play/LevelTimer.h"
#include "game/play/Scoring.h"
#include "GameRig.h"

#include <gtest/gtest.h>

namespace {

// The rightmost lit column in rows top..bottom, or -1.
int RightmostLit(const test::GameRig& rig, int top, int bottom) {
    for (int x = 799; x >= 0; --x)
        for (int y = top; y <= bottom; ++y)
            if ((rig.Pixel(x, y) & 0x00FFFFFF) != 0) return x;
    return -1;
}

TEST(PlayPixels, TheScoreEndsAtX156) {
    test::GameRig rig{test::GameRig::Device::Gl};
    ASSERT_TRUE(rig.Start());
    // Play always comes after the loading bar, whose first group trims the fonts.
    PreloadPictures(0);
    auto* score = new Scoring();
    score->SetShown(12345);
    rig.Frames(2);
    ASSERT_TRUE(rig.Capture());
    rig.SaveCapture("play_score_label");
    int h = GetFont1()->GetFrameHeight('1');
    EXPECT_EQ(RightmostLit(rig, 1, 1 + h), 155);
    score->Kill();
}

TEST(PlayPixels, TheTimeBarIsHalfWideAtHalfTime) {
    test::GameRig rig{test::GameRig::Device::Gl};
    ASSERT_TRUE(rig.Start());
    auto* timer = new LevelTimer();
    timer->Start(2);
    timer->Resume();
    rig.Frames(80);  // half of 2 × 80 timer ticks
    ASSERT_TRUE(rig.Capture());
    rig.SaveCapture("play_time_bar_half");
    Pck* bar = GetPicPanelInfoBar();
    int w = bar->GetFrameWidth(0);
    int mid = TIME_BAR_Y + bar->GetFrameHeight(0) / 2;
    int right = RightmostLit(rig, mid, mid);
    EXPECT_NEAR(right, TIME_BAR_X + w / 2 - 1, 2);
    timer->Kill();
}

}  // namespace
