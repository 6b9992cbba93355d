// What play puts on screen (offscreen GL): the score's right edge at x 156, the bar at half
// width halfway through the level time, the dressing of the playing screen, the finale zoom
// at twice the size on its cell, and the high-score plate once it has slid in.
#include "engine/scene/LogicTick.h"
#include "engine/scene/Pck.h"
#include "engine/ui/Button.h"
#include "game/effects/CFlare.h"
#include "game/effects/CLeaf.h"
#include "game/effects/CFlasyZellEyes.h"
#include "game/effects/Decorations.h"
#include "game/field/FieldGrid.h"
#include "game/field/PlatformShoot.h"
#include "game/pictures/Pictures.h"
#include "game/play/GS_ZoomIn.h"
#include "game/play/Game.h"
#include "game/play/LevelTimer.h"
#include "game/play/Scoring.h"
#include "game/profile/Profile.h"
#include "game/shell/Top10Table.h"
#include "engine/scene/FXSprite.h"
#include "GameRig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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

const bool resetGame = test::AddRigReset([] {
    GameInstance = nullptr;
    GamePaused = 0;
});

// One level of the given rows in an episode drawn with background set 0, without a level effect.
std::string OneLevel(int rows, const std::string& scheme) {
    return "[GameGlobal]\nepisodemax=1\n[episode1]\nlevelmax=1\nfonno=0\n[level1-1]\nrows=" + std::to_string(rows) +
           "\ncolors=2\ntimer=0\nfxenabled=0\nLevelScheme=" + scheme + "\n";
}

TEST(PlayPixels, ThePlayingScreenShowsItsBackgroundFrontBorderAndLivesPanel) {
    test::GameRig rig{test::GameRig::Device::Gl};
    rig.WriteLevels(OneLevel(1, ""));
    ASSERT_TRUE(rig.Start());
    Profile::Instance().LoadEpisode();
    Profile::Instance().LoadLevel();
    auto* decor = new Decorations;
    decor->Setup();
    rig.Frames(2);
    // Top down: the panel over everything of the dressing, then the border once the panel,
    // its glow and the drops are hidden, then the background once the border, the leaves
    // and the eyes are.
    rig.ExpectPictureAt(GetPicPanelInfoLife(), 0, 195, 3);
    rig.SaveCapture("play_screen");
    decor->LivesPanel().SetVisible(false);
    decor->GetFlare()->Clear();
    decor->GetDrops()->SetEnabled(false);
    decor->GetDrops()->SetVisible(false);
    rig.Frames(1);
    rig.ExpectPictureAt(GetPicFrontBorder(), 0, 0, 0);
    decor->FrontBorder().SetVisible(false);
    for (int i = 0; i < decorations::LEAVES; ++i) decor->GetLeaf(i)->StopAndHide();
    for (int i = 0; i < decorations::EYES; ++i) decor->GetEyes(i)->GetSprite()->SetVisible(false);
    rig.Frames(1);
    rig.ExpectPictureAt(GetPicBack(0), 0, 0, 0);
    decor->Kill();
}

TEST(PlayPixels, TheFinaleZoomShowsItsCellTwiceAsLarge) {
    test::GameRig rig{test::GameRig::Device::Gl};
    // One ball, on cell (2, 3).
    std::string scheme;
    for (int i = 0; i < 3 * FIELD_COLUMNS; ++i)
        scheme += std::to_string(i) + (i == 2 * FIELD_COLUMNS + 3 ? " 0 0 1 " : " 10 0 0 ");
    rig.WriteLevels(OneLevel(3, scheme));
    ASSERT_TRUE(rig.Start());
    Game* game = &Game::Instance();
    Profile::Instance().LoadEpisode();
    game->StartLevel();
    game->Shooter().Init();
    game->Grid().ClearPlatesAndStates();
    game->Grid().LoadLevelScheme();
    rig.Frames(40);
    const int cx = CellScreenX(3) + CellHalf();
    const int cy = CellScreenY(2) + CellHalf();
    ASSERT_TRUE(rig.Capture());
    uint32_t near[5];
    for (int k = 0; k < 5; ++k) near[k] = rig.Pixel(cx + (k - 2) * 10, cy);
    ASSERT_NE(near[0] & 0x00FFFFFF, 0u) << "no ball 20 px left of the cell's centre";

    new GS_ZoomIn(CellPos(2, 3));
    // The zoom slows the ticks: each frame is given one tick's time at the current rate. The
    // zoom-in takes 40 ticks; the next 5 hold it at 2.0.
    for (int i = 0; i < 42; ++i) {
        const int rate = GetTicksPerSecond();
        rig.Clock().Advance(static_cast<uint32_t>(1000 / rate - 15 + 1));
        rig.Frames(1);
    }
    ASSERT_TRUE(rig.Capture());
    rig.SaveCapture("play_zoom");
    for (int k = 0; k < 5; ++k) {
        const uint32_t want = near[k];
        const uint32_t got = rig.Pixel(cx + (k - 2) * 20, cy);
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF), 24)
                << "at " << (k - 2) * 20 << " px from the centre";
    }
    game->Grid().Clear();
    Game::Destroy();
    rig.Frames(1);
}

TEST(PlayPixels, TheHighScorePlateStandsCentredOnceItHasSlidIn) {
    test::GameRig rig{test::GameRig::Device::Gl};
    ASSERT_TRUE(rig.Start());
    PreloadPictures(0);
    auto* table = new Top10Table;
    rig.Frames(17);
    // The labels and the button stand over the plate: the plate alone is checked.
    for (int row = 0; row < Top10List::ROWS; ++row) {
        table->NameLabel(row).SetVisible(false);
        table->ScoreLabel(row).SetVisible(false);
    }
    table->DoneButton()->GetSprite()->SetVisible(false);
    rig.Frames(1);
    Pck* plate = GetPicHiscoresPlate();
    ASSERT_NE(plate, nullptr);
    rig.ExpectPictureAt(plate, 0, 400 - plate->GetFrameWidth(0) / 2, 300 - plate->GetFrameHeight(0) / 2);
    rig.SaveCapture("play_hiscores");
    table->Kill();
}

}  // namespace
