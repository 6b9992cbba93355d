// The bonus level on the rig: the countdown's captions and sounds, clicks that come too early,
// the level time after the turn-down, reveals, the special ball, the two ways to win, a pause
// in the countdown, and what the turned and the revealed balls look like on screen.
#include "flow_fixture.h"

#include "engine/scene/Pck.h"
#include "engine/scene/PckSprite.h"
#include "game/field/FieldObject.h"
#include "game/pictures/Pictures.h"
#include "game/play/LevelTimer.h"
#include "game/play/Scoring.h"

#include <algorithm>
#include <map>

namespace {

using test::Level;
using test::Levels;
using test::Users;

// Four ordinary balls and the special ball at (0, 4); a second level so that the won bonus
// level is followed by the level-won pop-up.
const std::vector<std::string> BONUS_FIELD = {"0123S"};

std::string BonusLevels(int seconds) {
    return Levels({2}, Level(1, 1, BONUS_FIELD, 4, "timer=" + std::to_string(seconds) + "\nisbonuslvl=1\n") +
                           Level(1, 2, {"0a"}));
}

class BonusLevelTest : public test::FlowFixture {
protected:
    // Enters the bonus level; afterwards tick k of the countdown is the k-th frame.
    void Enter(int seconds = 5, const std::string& users = Users(), test::GameRig::Device device = test::GameRig::Device::Null) {
        Begin(BonusLevels(seconds), users, device);
        NewGame();
        ASSERT_TRUE(RunUntil(&game->bonusGame));
        ASSERT_EQ(game->bonusGame.GetCountdownTicks(), 0);
        rig->SoundsAsked();
    }
    // Frames until every ball lies face down and play runs.
    void TurnDown() {
        for (int i = 0; i < 400 && (game->bonusGame.IsCountdownRunning() || game->bonusGame.GetAwaited() > 0); ++i)
            rig->Frames(1);
        ASSERT_FALSE(game->bonusGame.IsCountdownRunning());
        ASSERT_EQ(game->bonusGame.GetAwaited(), 0);
        rig->SoundsAsked();
    }
    // Frames until the "go" caption, which takes every click on its way out, has gone.
    void WaitForGo() {
        for (int i = 0; i < 200 && Caption(GetPicMessage(1)); ++i) rig->Frames(1);
        ASSERT_EQ(Caption(GetPicMessage(1)), nullptr);
    }
    // The sprite on the caption layer that shows the picture, or null.
    PckSprite* Caption(Pck* picture) const {
        for (Sprite* s : rig->SpritesOnLayer(400))
            if (auto* p = dynamic_cast<PckSprite*>(s); p && p->GetPck() == picture) return p;
        return nullptr;
    }
    int Count(const std::vector<std::string>& sounds, const std::string& name) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
    FieldObject& Ball(int column) const { return game->Grid().GetPlatform(CellPos(0, column))->GetBall(); }
};

TEST_F(BonusLevelTest, TheCountdownComesInTicks2_81_161And241AndClicksBeforePlayAreIgnored) {
    Enter();
    std::map<std::string, int> heard;
    for (int tick = 1; tick <= 262; ++tick) {
        if (tick == 100 || tick == 250) {
            ClickCell(0, 0);
            ClickCell(0, 4);  // the special ball, while the balls turn too
        }
        rig->Frames(1);
        for (const std::string& s : rig->SoundsAsked())
            if (!heard.count(s)) heard[s] = tick;
    }
    EXPECT_EQ(heard["bonusgame_3"], 2);
    EXPECT_EQ(heard["bonusgame_2"], 81);
    EXPECT_EQ(heard["bonusgame_1"], 161);
    EXPECT_EQ(heard["bonusgame_go"], 241);
    EXPECT_EQ(heard.count("bonusgame_find"), 0u);
    EXPECT_EQ(heard.count("bonusgame_lost"), 0u);
    EXPECT_FALSE(game->bonusGame.IsEnded());
    EXPECT_EQ(game->bonusGame.GetPoints(), 0);
    for (int c = 0; c < 5; ++c) EXPECT_EQ(Ball(c).GetSprite()->GetPck(), GetPicBonusGameMarker()) << c;
}

TEST_F(BonusLevelTest, TheLevelTimeStartsOnlyOnceEveryBallLiesFaceDown) {
    for (int timerEnabled : {1, 0}) {
        SCOPED_TRACE(timerEnabled);
        Enter(5, Users("TimerEnabled=" + std::to_string(timerEnabled) + "\n"));
        EXPECT_EQ(game->Timer().GetDuration(), 0);
        EXPECT_EQ(Reports().back(), MSG_PLAY_HALTED);
        rig->Frames(241);
        EXPECT_EQ(game->bonusGame.GetAwaited(), 5);
        EXPECT_EQ(game->Timer().GetDuration(), 0);
        TurnDown();
        EXPECT_EQ(game->Timer().GetDuration(), timerEnabled ? 5 * 80 : 0);
        EXPECT_TRUE(game->Timer().IsRunning());
        EXPECT_EQ(Reports().back(), MSG_PLAY_RESUMED);
        EXPECT_TRUE(menu->GetMenuButton()->IsEnabled());
        TearDown();
        rig.reset();
    }
}

TEST_F(BonusLevelTest, ABallClickedTwiceCountsOnce) {
    Enter();
    TurnDown();
    WaitForGo();
    ClickCell(0, 1);
    rig->Frames(1);
    ClickCell(0, 1);
    rig->Frames(25);
    ClickCell(0, 1);
    rig->Frames(1);
    EXPECT_EQ(Count(rig->SoundsAsked(), "bonusgame_find"), 1);
    EXPECT_EQ(game->bonusGame.GetPoints(), 100);
    EXPECT_EQ(game->Grid().GetState(CellPos(0, 1)), PLST_CHANGED);
    EXPECT_FALSE(game->bonusGame.IsEnded());
}

TEST_F(BonusLevelTest, TheSpecialBallAfterThreeFindsEndsTheLevelWithTheirPoints) {
    Enter();
    TurnDown();
    WaitForGo();
    const int before = game->GetScoring().GetValue();
    for (int c : {0, 1, 2}) {
        ClickCell(0, c);
        rig->Frames(2);
    }
    ClickCell(0, 4);
    rig->Frames(1);
    const std::vector<std::string> sounds = rig->SoundsAsked();
    EXPECT_EQ(Count(sounds, "bonusgame_find"), 3);
    EXPECT_EQ(Count(sounds, "bonusgame_lost"), 1);
    EXPECT_EQ(Count(sounds, "score_bonus"), 1);
    EXPECT_TRUE(game->bonusGame.IsEnded());
    EXPECT_EQ(game->GetScoring().GetValue(), before + 300);
    // A game left during the result caption goes on after the level.
    EXPECT_EQ(Profile::Instance().UserRecord.LevelSession, 2);
    EXPECT_EQ(Reports().back(), MSG_PLAY_HALTED);
    rig->Frames(20);
    EXPECT_NE(Caption(GetPicMessage(22)), nullptr);
    EXPECT_EQ(Caption(GetPicMessage(23)), nullptr);
    // Further clicks change nothing; the caption's end leads to the level-won pop-up.
    ClickCell(0, 3);
    rig->Frames(1);
    EXPECT_EQ(game->bonusGame.GetPoints(), 300);
    ASSERT_TRUE(RunUntil(&game->splashLevel, 200));
    EXPECT_EQ(Passed(), (std::vector<std::string>{"LevelStart", "BonusGame", "Splash"}));
    const std::vector<int> reports = Reports();
    EXPECT_NE(std::find(reports.begin(), reports.end(), MSG_PLAY_RESUMED), reports.end());
}

struct WinCase {
    const char* name;
    int seconds;
    int found;  // ordinary balls uncovered by the test
};

TEST_F(BonusLevelTest, FindingEveryBallOrRunningOutOfTimeWins) {
    for (const WinCase& c : {WinCase{"all found", 0, 4}, WinCase{"time-out", 3, 2}}) {
        SCOPED_TRACE(c.name);
        Enter(c.seconds);
        TurnDown();
        WaitForGo();
        const int before = game->GetScoring().GetValue();
        for (int i = 0; i < c.found; ++i) {
            ClickCell(0, i);
            rig->Frames(1);
        }
        for (int i = 0; i < 300 && !game->bonusGame.IsEnded(); ++i) rig->Frames(1);
        EXPECT_TRUE(game->bonusGame.IsEnded());
        EXPECT_EQ(game->GetScoring().GetValue(), before + 100 * c.found);
        rig->Frames(20);
        EXPECT_NE(Caption(GetPicMessage(23)), nullptr);
        EXPECT_EQ(Caption(GetPicMessage(22)), nullptr);
        ASSERT_TRUE(RunUntil(&game->splashLevel, 200));
        TearDown();
        rig.reset();
    }
}

TEST_F(BonusLevelTest, HoverGlowsOnlyOverFaceDownBalls) {
    Enter();
    TurnDown();
    WaitForGo();
    const std::vector<CFlare*>& flares = game->bonusGame.Flares().Flares();
    rig->MoveTo(CellScreenX(1) + 32, CellScreenY(0) + 32);
    rig->Frames(1);
    EXPECT_EQ(game->bonusGame.GetHoverCount(), 1);
    EXPECT_FALSE(flares.empty());
    ClickCell(0, 1);
    rig->Frames(1);
    EXPECT_TRUE(flares.empty());
    rig->MoveTo(CellScreenX(3) + 32, CellScreenY(0) + 32);
    rig->Frames(1);
    const size_t overFaceDown = flares.size();
    EXPECT_GT(overFaceDown, 0u);
    // Back over the uncovered ball: what glows fades, nothing new glows.
    rig->MoveTo(CellScreenX(1) + 32, CellScreenY(0) + 32);
    rig->Frames(1);
    EXPECT_EQ(game->bonusGame.GetHoverCount(), 1);
    EXPECT_LE(flares.size(), overFaceDown);
}

TEST_F(BonusLevelTest, AResultOfTenThousandOrMoreShowsEveryDigit) {
    // 110 ordinary balls: everything found is 11,000 points.
    Begin(Levels({2}, Level(1, 1, {std::string(22, '0'), std::string(22, '1'), std::string(22, '2'),
                                    std::string(22, '3'), std::string(22, '0')},
                             4, "timer=0\nisbonuslvl=1\n") +
                          Level(1, 2, {"0a"})));
    NewGame();
    ASSERT_TRUE(RunUntil(&game->bonusGame));
    TurnDown();
    WaitForGo();
    const int before = game->GetScoring().GetValue();
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 22; ++c) {
            ClickCell(r, c);
            rig->Frames(1);
        }
    for (int i = 0; i < 30 && !game->bonusGame.IsEnded(); ++i) rig->Frames(1);
    ASSERT_TRUE(game->bonusGame.IsEnded());
    EXPECT_EQ(game->bonusGame.GetPoints(), 11000);
    EXPECT_EQ(game->GetScoring().GetValue(), before + 11000);
    rig->Frames(60);
    int digits = 0;
    for (Sprite* s : rig->SpritesOnLayer(400))
        if (auto* p = dynamic_cast<PckSprite*>(s); p && p->GetPck() == GetPicLevelNo()) ++digits;
    EXPECT_EQ(digits, 5);
}

TEST_F(BonusLevelTest, APauseInTheCountdownHoldsIt) {
    Enter();
    rig->Frames(50);
    game->Pause();
    EXPECT_EQ(GamePaused, 1);
    rig->Frames(100);
    EXPECT_EQ(game->bonusGame.GetCountdownTicks(), 50);
    game->Resume();
    int tick = 50;
    while (tick < 200 && Count(rig->SoundsAsked(), "bonusgame_2") == 0) {
        rig->Frames(1);
        ++tick;
    }
    EXPECT_EQ(tick, 81);
}

// --- On screen ----------------------------------------------------------------------------

TEST_F(BonusLevelTest, EveryBallShowsTheMarkerAfterTheTurnDownAndItsOwnPictureWhenRevealed) {
    Enter(5, Users(), test::GameRig::Device::Gl);
    TurnDown();
    WaitForGo();
    ASSERT_TRUE(rig->Capture());
    rig->SaveCapture("bonus_level_turned_down");
    // The special ball is turned too; its face shows nothing, its back the marker.
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(c);
        rig->ExpectPictureAt(GetPicBonusGameMarker(), 0, CellScreenX(c), CellScreenY(0), 12, 40);
    }
    ClickCell(0, 2);
    rig->Frames(30);
    ASSERT_TRUE(rig->Capture());
    rig->SaveCapture("bonus_level_one_revealed");
    rig->ExpectPictureAt(GetPicFieldObject(FieldObject::ColorVariant(2)), 0, CellScreenX(2), CellScreenY(0), 12, 40);
    for (int c : {0, 1, 3, 4}) {
        SCOPED_TRACE(c);
        rig->ExpectPictureAt(GetPicBonusGameMarker(), 0, CellScreenX(c), CellScreenY(0), 12, 40);
    }
}

}  // namespace
