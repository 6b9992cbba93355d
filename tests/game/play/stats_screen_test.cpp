// The statistics panel on the rig, with the game in play: the fade-in, the time bonus paid
// once with its clock and the level timer following it, the unlocked bonuses, the buttons
// that wait for the panel, the reports, and the panel's picture on offscreen GL.
#include "GameRig.h"

#include "engine/scene/Pck.h"
#include "engine/scene/PckSprite.h"
#include "engine/ui/Button.h"
#include "game/field/FieldGrid.h"
#include "game/pictures/Pictures.h"
#include "game/play/Game.h"
#include "game/play/GameMessages.h"
#include "game/play/LevelTimer.h"
#include "game/play/Scoring.h"
#include "game/play/StatsScreen.h"
#include "game/play/TimeCounter.h"
#include "game/profile/Profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Msg = test::RecordingActor::Message;

const bool resetGame = test::AddRigReset([] {
    GameInstance = nullptr;
    GamePaused = 0;
});

std::string Levels(int timer, const std::string& unlocks) {
    std::string text = "[GameGlobal]\nepisodemax=1\n[episode1]\nlevelmax=2\n[level1-1]\nrows=1\ncolors=1\ntimer=" +
                       std::to_string(timer) + "\n";
    if (!unlocks.empty()) text += "bonusunlocked=" + unlocks + "\n";
    return text + "[level1-2]\nrows=1\n";
}

class StatsRig {
public:
    explicit StatsRig(test::GameRig::Device device = test::GameRig::Device::Null) : rig(device) {}
    ~StatsRig() {
        if (GameInstance) {
            GameInstance->Grid().Clear();
            Game::Destroy();
        }
    }

    // A level of `timer` seconds (0: untimed) with `left` timer ticks left.
    bool Begin(int timer, int left, const std::string& unlocks = "") {
        rig.WriteLevels(Levels(timer, unlocks));
        if (!rig.Start()) return false;
        owner = new test::RecordingActor;
        game = &Game::Instance();
        Profile::Instance().LoadEpisode();
        game->StartLevel();
        game->Timer().SetRemaining(left);
        return true;
    }
    StatsScreen* Make() {
        auto* panel = new StatsScreen(500);
        panel->SetListener(owner, TAG_STATS);
        return panel;
    }
    void ClickOn(Button* b) {
        Sprite* s = b->GetSprite();
        rig.Click(s->GetX() + 5, s->GetY() + 5);
    }
    int Asked(const std::string& name) {
        for (const std::string& s : rig.SoundsAsked()) asked.push_back(s);
        return static_cast<int>(std::count(asked.begin(), asked.end(), name));
    }
    // Frames until the owner has a report, at most `limit`; the count, or -1.
    int FramesUntilReport(int limit) {
        for (int f = 1; f <= limit; ++f) {
            rig.Frames(1);
            if (!owner->messages.empty()) return f;
        }
        return -1;
    }

    test::GameRig rig;
    test::RecordingActor* owner = nullptr;
    Game* game = nullptr;
    std::vector<std::string> asked;
};

TEST(StatsScreen, FadesInFromHalfOpacityAndOpensOnlyAtTheEnd) {
    StatsRig t;
    ASSERT_TRUE(t.Begin(60, 2400));
    StatsScreen* panel = t.Make();
    EXPECT_EQ(panel->GetAlpha(), 0);
    EXPECT_FALSE(panel->NextButton()->IsEnabled());
    EXPECT_FALSE(panel->StoreButton()->IsEnabled());

    t.rig.Frames(1);
    EXPECT_EQ(panel->GetAlpha(), 131);
    EXPECT_EQ(panel->Background()->GetAlpha(), 131);
    EXPECT_EQ(panel->ScoreLabel().GetAlpha(), 131);
    EXPECT_EQ(panel->Clock()->GetLabel().GetAlpha(), 131);
    EXPECT_EQ(panel->NextButton()->GetSprite()->GetAlpha(), 131);

    // Clicks while it fades in reach disabled buttons.
    t.ClickOn(panel->NextButton());
    t.rig.Frames(37);
    t.ClickOn(panel->StoreButton());
    t.rig.Frames(1);
    EXPECT_EQ(panel->GetAlpha(), 252);
    EXPECT_EQ(panel->GetPhase(), StatsScreen::FADING_IN);
    EXPECT_EQ(t.game->GetScoring().GetValue(), 0);
    EXPECT_EQ(t.Asked("score_add"), 0);
    EXPECT_FALSE(panel->NextButton()->IsEnabled());

    t.rig.Frames(1);
    EXPECT_EQ(panel->GetAlpha(), 255);
    EXPECT_EQ(panel->GetPhase(), StatsScreen::SHOWN);
    EXPECT_EQ(panel->StoreButton()->GetSprite()->GetAlpha(), 255);
    EXPECT_EQ(t.game->GetScoring().GetValue(), 2400);
    EXPECT_EQ(t.Asked("score_add"), 1);
    EXPECT_TRUE(panel->NextButton()->IsEnabled());
    EXPECT_TRUE(panel->StoreButton()->IsEnabled());
    EXPECT_TRUE(t.owner->messages.empty());
}

struct BonusCase {
    const char* name;
    int timer;       // seconds, 0 untimed
    int left;        // timer ticks left
    int paid;
    int sounds;
    const char* clockBefore;
};

class TimeBonus : public ::testing::TestWithParam<BonusCase> {};

TEST_P(TimeBonus, IsPaidOnceWhileTheClockAndTheTimerCountDown) {
    const BonusCase& c = GetParam();
    StatsRig t;
    ASSERT_TRUE(t.Begin(c.timer, c.left));
    StatsScreen* panel = t.Make();
    TimeCounter* clock = panel->Clock();
    EXPECT_EQ(clock->GetLabel().GetText(), c.clockBefore);
    // An untimed level has no time left, whatever its timer was told.
    EXPECT_EQ(panel->GetTimeLeft(), c.paid);

    t.rig.Frames(40);
    EXPECT_EQ(t.game->GetScoring().GetValue(), c.paid);
    // The clock counts down to what is left below a second.
    EXPECT_EQ(clock->GetValue(), std::min(c.paid, StatsScreen::CLOCK_REST));
    t.rig.Frames(30);
    // The level timer follows what the clock still had to count down when the panel ticked
    // (before the clock's own step of that tick).
    const int before = std::abs(clock->GetPending());
    t.rig.Frames(1);
    EXPECT_EQ(t.game->Timer().GetRemaining(), c.timer ? before : 0);

    t.rig.Frames(600);
    EXPECT_EQ(clock->GetPending(), 0);
    EXPECT_EQ(clock->GetLabel().GetText(), "00:00");
    EXPECT_EQ(t.game->Timer().GetRemaining(), 0);
    EXPECT_EQ(t.game->GetScoring().GetValue(), c.paid);
    EXPECT_EQ(panel->ScoreLabel().GetText(), std::to_string(c.paid));
    EXPECT_EQ(panel->LevelScoreLabel().GetText(), std::to_string(c.paid));
    EXPECT_EQ(t.Asked("score_add"), c.sounds);
    if (c.timer == 0) {
        // Every shown tick set the untimed level's remaining time to 0: nothing to divide by,
        // nothing elapsed, no bar.
        EXPECT_EQ(t.game->Timer().GetElapsed(), 0);
        EXPECT_FALSE(t.game->Timer().IsExpired());
        EXPECT_EQ(static_cast<PckSprite*>(t.game->Timer().GetBarSprite())->GetPck(), nullptr);
    } else {
        // The bar shrank with the clock to nothing.
        EXPECT_FLOAT_EQ(t.game->Timer().GetBarSprite()->GetProperties().scaleX, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(StatsScreen, TimeBonus,
                         ::testing::Values(BonusCase{"ThirtySeconds", 60, 2400, 2400, 1, "00:30"},
                                           BonusCase{"OneSecond", 60, 100, 100, 1, "00:01"},
                                           BonusCase{"BelowASecond", 60, 50, 50, 1, "00:00"},
                                           BonusCase{"Untimed", 0, 2400, 0, 0, "00:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StatsScreen, NextReportsWhenFadedOutAndASecondClickReportsAtOnce) {
    StatsRig t;
    ASSERT_TRUE(t.Begin(60, 0));
    StatsScreen* panel = t.Make();
    t.rig.Frames(40);
    t.ClickOn(panel->NextButton());
    t.rig.Frames(1);
    EXPECT_EQ(panel->GetPhase(), StatsScreen::FADING_OUT);
    EXPECT_EQ(t.FramesUntilReport(40), 26);
    EXPECT_EQ(t.owner->messages, (std::vector<Msg>{{TAG_STATS, 1, 0, 0}}));

    StatsScreen* again = t.Make();
    t.rig.Frames(40);
    t.ClickOn(again->NextButton());
    t.rig.Frames(3);
    t.ClickOn(again->StoreButton());
    t.rig.Frames(1);
    EXPECT_EQ(t.owner->messages.back(), (Msg{TAG_STATS, 2, 0, 0}));
    t.rig.Frames(40);
    EXPECT_EQ(t.owner->messages.size(), 2u);
}

TEST(StatsScreen, ClicksOfOneFrameReportOnce) {
    StatsRig t;
    ASSERT_TRUE(t.Begin(60, 0));
    StatsScreen* panel = t.Make();
    t.rig.Frames(40);
    // The first starts the fade-out, the second reports, the third finds the panel done.
    for (int i = 0; i < 3; ++i) t.ClickOn(panel->NextButton());
    t.rig.Frames(1);
    EXPECT_EQ(t.owner->messages, (std::vector<Msg>{{TAG_STATS, 1, 0, 0}}));
    t.rig.Frames(40);
    EXPECT_EQ(t.owner->messages.size(), 1u);
}

TEST(StatsScreen, OnlyTheButtonsSpeakToIt) {
    StatsRig t;
    ASSERT_TRUE(t.Begin(60, 0));
    StatsScreen* panel = t.Make();
    t.rig.Frames(40);
    panel->OnMessage(0, 0, 4, 0);
    panel->OnMessage(7, 0, 4, 0);
    EXPECT_EQ(panel->GetPhase(), StatsScreen::SHOWN);
    EXPECT_EQ(panel->GetReply(), 0);
}

// The store opened in the very frame the buttons come on: the clock has not driven the timer
// once, and the panel made again after the store must not pay the time a second time.
TEST(StatsScreen, TheTimeBonusIsPaidOnceAcrossTheStore) {
    StatsRig t;
    ASSERT_TRUE(t.Begin(60, 2400));
    StatsScreen* panel = t.Make();
    t.rig.Frames(39);
    t.ClickOn(panel->StoreButton());
    t.rig.Frames(1);
    EXPECT_EQ(panel->GetPhase(), StatsScreen::FADING_OUT);
    EXPECT_EQ(t.game->Timer().GetRemaining(), 0);
    t.ClickOn(panel->StoreButton());
    t.rig.Frames(1);
    ASSERT_EQ(t.owner->messages, (std::vector<Msg>{{TAG_STATS, 2, 0, 0}}));

    StatsScreen* again = t.Make();
    EXPECT_EQ(again->GetTimeLeft(), 0);
    EXPECT_EQ(again->Clock()->GetLabel().GetText(), "00:00");
    t.rig.Frames(700);
    EXPECT_EQ(t.game->GetScoring().GetValue(), 2400);
    EXPECT_EQ(t.Asked("score_add"), 1);
}

TEST(StatsScreen, UnlocksTheAccumulatedBonusesWhenShown) {
    StatsRig t;
    ASSERT_TRUE(t.Begin(60, 0, "0 0 0 1 1"));
    auto& unlocked = Profile::Instance().UserRecord.UserBonusesUnlocked;
    unlocked.fill(0);
    // Compared as unsigned: -1 is above every level value, and a level's -1 above every user's.
    unlocked[3] = -1;
    Profile::Instance().LevelDesc.bonusunlocked[20] = -1;
    t.Make();
    t.rig.Frames(39);
    EXPECT_EQ(unlocked[4], 0);
    t.rig.Frames(1);
    std::array<int32_t, BONUS_KINDS> expected{};
    expected[3] = -1;
    expected[4] = 1;
    expected[20] = 1;
    EXPECT_EQ(unlocked, expected);
}

TEST(StatsScreen, ValuesStandRightAlignedAtX550) {
    StatsRig t;
    ASSERT_TRUE(t.Begin(60, 0));
    Profile::Instance().UserRecord.LastResetScore = 10000;
    t.game->GetScoring().SetShown(12500);
    t.game->GetScoring().AddMatch(3, true);
    t.game->GetScoring().AddMatch(3, false);
    t.game->GetScoring().UpdateMaxCombo();
    StatsScreen* panel = t.Make();
    // Made from the whole score; rewritten from the shown part once it is shown.
    EXPECT_EQ(panel->ScoreLabel().GetText(), "12700");
    EXPECT_EQ(panel->LevelScoreLabel().GetText(), "2700");
    EXPECT_EQ(panel->ComboLabel().GetText(), "2");
    t.game->GetScoring().SetPending(0);
    t.rig.Frames(41);
    EXPECT_EQ(panel->ScoreLabel().GetText(), "12500");
    EXPECT_EQ(panel->LevelScoreLabel().GetText(), "2500");
    struct Where {
        TextLabel* label;
        int y;
    };
    const Where all[] = {{&panel->ScoreLabel(), 160},
                         {&panel->Clock()->GetLabel(), 205},
                         {&panel->LevelScoreLabel(), 250},
                         {&panel->ComboLabel(), 295}};
    for (const Where& w : all) {
        EXPECT_EQ(w.label->GetX(), 550);
        EXPECT_EQ(w.label->GetY(), w.y);
        EXPECT_EQ(w.label->GetAlign(), TextLabel::ALIGN_RIGHT);
        EXPECT_EQ(w.label->GetFont(), GetFont2());
        EXPECT_EQ(w.label->GetLayer(), 501);
    }
    EXPECT_EQ(panel->Background()->GetLayer(), 500);
    EXPECT_EQ(panel->NextButton()->GetSprite()->GetLayer(), 502);
    EXPECT_EQ(panel->NextButton()->GetSprite()->GetX(), 223);
    EXPECT_EQ(panel->StoreButton()->GetSprite()->GetX(), 429);
    EXPECT_EQ(panel->StoreButton()->GetSprite()->GetY(), 358);
}

TEST(StatsScreen, WithoutAGameThereIsNothingToPayAndItStillReports) {
    test::GameRig rig;
    ASSERT_TRUE(rig.Start());
    auto* owner = new test::RecordingActor;
    auto* panel = new StatsScreen(500);
    panel->SetListener(owner, TAG_STATS);
    EXPECT_EQ(panel->GetTimeLeft(), 0);
    EXPECT_EQ(panel->ScoreLabel().GetText(), "0");
    rig.Frames(41);
    EXPECT_EQ(panel->GetPhase(), StatsScreen::SHOWN);
    panel->OnMessage(StatsScreen::TAG_NEXT, 0, 4, 0);
    panel->OnMessage(StatsScreen::TAG_NEXT, 0, 4, 0);
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{TAG_STATS, 1, 0, 0}}));
    rig.Frames(1);
}

// The rightmost column in rows top..bottom where two captures differ, or -1.
int RightmostChange(const test::ScreenCapture& a, const test::ScreenCapture& b, int top, int bottom) {
    for (int x = 799; x >= 0; --x)
        for (int y = top; y <= bottom; ++y)
            if (a.At(x, y) != b.At(x, y)) return x;
    return -1;
}

TEST(StatsScreen, ThePlateStandsAtTheTopLeftAndTheScoreEndsAtX550) {
    StatsRig t{test::GameRig::Device::Gl};
    ASSERT_TRUE(t.Begin(60, 0));
    PreloadPictures(0);
    t.game->GetScoring().SetShown(12345);
    StatsScreen* panel = t.Make();
    t.rig.Frames(41);
    panel->NextButton()->GetSprite()->SetVisible(false);
    panel->StoreButton()->GetSprite()->SetVisible(false);
    panel->ScoreLabel().SetVisible(false);
    panel->LevelScoreLabel().SetVisible(false);
    panel->ComboLabel().SetVisible(false);
    panel->Clock()->GetLabel().SetVisible(false);
    t.rig.Frames(1);
    t.rig.ExpectPictureAt(GetPicStatsPlate(), 0, 0, 0, 12);
    ASSERT_TRUE(t.rig.Capture());
    const test::ScreenCapture plain = t.rig.Captured();

    panel->ScoreLabel().SetVisible(true);
    t.rig.Frames(1);
    ASSERT_TRUE(t.rig.Capture());
    t.rig.SaveCapture("stats_panel");
    const int h = GetFont2()->GetFrameHeight('1');
    // The last glyph's own blank columns may leave the lit part a little short of the edge.
    const int right = RightmostChange(plain, t.rig.Captured(), 160, 160 + h);
    EXPECT_LE(right, 549);
    EXPECT_GE(right, 545);
}

}  // namespace
