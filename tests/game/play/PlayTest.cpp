// The game object and normal play on the rig: the forwarding gates, state switches, tips, the
// random draws, the saved keys, the restart bookkeeping, the match rule, gravity and a move
// from the click to a settled field.
#include "GameRig.h"
#include "LevelText.h"

#include "engine/app/Settings.h"
#include "game/field/FieldGrid.h"
#include "game/field/FieldObject.h"
#include "game/field/Platform.h"
#include "game/field/PlatformShoot.h"
#include "game/play/BonusEffects.h"
#include "game/play/Game.h"
#include "game/play/GameMessages.h"
#include "game/play/LevelTimer.h"
#include "game/play/Scoring.h"
#include "game/profile/Profile.h"
#include "platform/crt/CrtRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A test that failed before its tear-down leaves no game behind for the next one.
const bool resetGame = test::AddRigReset([] {
    GameInstance = nullptr;
    GamePaused = 0;
});

using test::Scheme;

std::string Levels(const std::vector<std::string>& rows, int colors, int timer = 0) {
    return "[GameGlobal]\nepisodemax=1\n[episode1]\nlevelmax=2\n[level1-1]\nrows=" + std::to_string(rows.size()) +
           "\ncolors=" + std::to_string(colors) + "\ntimer=" + std::to_string(timer) + "\nLevelScheme=" +
           Scheme(rows) + "\n[level1-2]\nrows=3\n";
}

// Records what the game asks of a state.
struct ProbeState : GameState {
    int entered = 0, exited = 0, ticks = 0, mouse = 0, paused = 0, resumed = 0;
    GameState* next = nullptr;
    bool canPause = false;
    void OnEnter() override {
        ++entered;
        if (next) SetGameState(next);
    }
    void OnExit() override { ++exited; }
    void Tick() override { ++ticks; }
    void OnMouse(int, int) override { ++mouse; }
    void OnPause() override { ++paused; }
    void OnResume() override { ++resumed; }
    bool CanPause() const override { return canPause; }
};

class PlayTest : public ::testing::Test {
protected:
    void Begin(const std::vector<std::string>& rows, int colors, int timer = 0) {
        rig.WriteLevels(Levels(rows, colors, timer));
        ASSERT_TRUE(rig.Start());
        listener = new test::RecordingActor;
        game = &Game::Instance();
        game->SetListener(listener, 2);
        Profile::Instance().LoadEpisode();
        game->StartLevel();
        game->Shooter().Init();
    }
    // Lays the level's layout, lets the balls appear and takes their marks off, so that
    // nothing on the field starts a search.
    void Lay() {
        FieldGrid& grid = game->Grid();
        grid.ClearPlatesAndStates();
        grid.LoadLevelScheme();
        rig.Frames(30);
        grid.ClearSettleMarks();
    }
    void TearDown() override {
        if (GameInstance) {
            GameInstance->Grid().Clear();
            Game::Destroy();
        }
    }

    test::GameRig rig;
    test::RecordingActor* listener = nullptr;
    Game* game = nullptr;
};

TEST_F(PlayTest, MouseAndTicksReachTheStateOnlyForCellsAndWhileNotPaused) {
    Begin({"0"}, 1);
    ProbeState probe;
    game->SetState(&probe);
    game->OnMouse(16, 999);
    game->OnMouse(16, 1000);
    game->Tick();
    EXPECT_EQ(probe.mouse, 1);
    EXPECT_EQ(probe.ticks, 1);
    GamePaused = 1;
    game->OnMouse(16, 5);
    game->Tick();
    EXPECT_EQ(probe.mouse, 1);
    EXPECT_EQ(probe.ticks, 1);
    GamePaused = 0;
    game->SetState(nullptr);
}

TEST_F(PlayTest, AStateThatSwitchesInItsOwnEnterLeavesTheLaterStateCurrent) {
    Begin({"0"}, 1);
    ProbeState first, second;
    first.next = &second;
    game->SetState(&first);
    EXPECT_EQ(game->GetState(), &second);
    EXPECT_EQ(first.entered, 1);
    EXPECT_EQ(first.exited, 1);
    EXPECT_EQ(second.entered, 1);
    EXPECT_EQ(second.exited, 0);
    game->SetState(nullptr);
}

TEST_F(PlayTest, OneTipIsPendingAndOnlyNewTipsButTheLowTimeOneAreTaken) {
    Begin({"0"}, 1);
    auto& record = Profile::Instance().UserRecord;
    record.TipsStatus.fill(0);
    record.TipsStatus[2] = 1;
    record.TipsStatus[5] = 1;
    game->RequestTip(14, 0, 0);  // above 13: counts as seen
    game->RequestTip(5, 0, 0);   // seen
    EXPECT_EQ(game->GetPendingTip(), 0);
    game->RequestTip(2, 7, 8);   // seen, and still taken
    game->RequestTip(6, 1, 1);   // lost behind it
    EXPECT_EQ(game->GetPendingTip(), 2);
    EXPECT_EQ(game->GetTipX(), 7);
    game->ShowPendingTip();      // seen: dropped unshown
    EXPECT_EQ(game->GetPendingTip(), 0);

    record.ShowHints = 0;
    game->RequestTip(6, 1, 1);
    game->ShowPendingTip();
    EXPECT_EQ(game->GetPendingTip(), 0);
    EXPECT_EQ(record.TipsStatus[6], 0);
    record.ShowHints = 1;
    game->RequestTip(6, 1, 1);
    game->ShowPendingTip();
    EXPECT_EQ(record.TipsStatus[6], 1);
    ASSERT_FALSE(listener->messages.empty());
    EXPECT_EQ(listener->messages.back(), (test::RecordingActor::Message{2, MSG_SHOW_TIP, 6, 0}));
}

TEST_F(PlayTest, TheBonusDropIsCertainAtThe99thNewBallAndStartsAgainAtThe100th) {
    Begin({"0"}, 1);
    Profile::Instance().UserRecord.UserBonusSelected = {7, 7, 7};
    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
        game->StartLevel();
        crt::srand(seed);
        for (int i = 1; i < 99; ++i) game->RollBonus();
        EXPECT_EQ(game->GetBonusDropCounter(), 98);
        EXPECT_EQ(game->RollBonus(), 7) << seed;
        game->RollBonus();
        EXPECT_EQ(game->GetBonusDropCounter(), 0);
    }
}

TEST_F(PlayTest, NoColourToDrawGivesColourZeroWithoutADraw) {
    Begin({"0"}, 1);
    Profile::Instance().LevelDesc.colors = 0;
    crt::srand(5);
    const uint32_t before = crt::GetRandState();
    EXPECT_EQ(game->PickRandomColor(), 0);
    EXPECT_EQ(crt::GetRandState(), before);
}

TEST_F(PlayTest, SavedKeysComeInOrderAndTheStatisticsScreenSavesNoTime) {
    Begin({"0"}, 1, 60);
    Profile& profile = Profile::Instance();
    profile.UserRecord.LevelSession = 3;
    ASSERT_TRUE(profile.SelectUsersIni());
    game->SaveGame();
    const std::vector<std::string> lines = ReadIniSectionLines("User0");
    profile.SelectMainIni();
    const std::vector<std::string> keys{"Game_Scoring_max_combo", "Game_MoneyDropped", "Game_LifesDropped",
                                        "Game_IceDropped",        "Game_TipToShow",    "Game_lvTimer",
                                        "Game_balltoshoot_c",     "Game_balltoshoot_b", "Game_Field"};
    size_t last = 0;
    for (const std::string& key : keys) {
        auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(key + "=", 0) == 0; });
        ASSERT_NE(it, lines.end()) << key;
        const size_t at = static_cast<size_t>(it - lines.begin());
        EXPECT_GE(at, last) << key;
        last = at;
    }
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Game_lvTimer=0"), lines.end());
}

TEST_F(PlayTest, ARestartStartsFromTheLevelStartScoreAndLetsNoTimeRunOutsidePlay) {
    Begin({"0"}, 1, 60);
    Profile& profile = Profile::Instance();
    profile.UserRecord.LastResetScore = 500;
    Scoring& scoring = game->GetScoring();
    scoring.SetShown(700);
    scoring.Add(300);
    GamePaused = 1;
    game->RestartLevel();
    EXPECT_EQ(scoring.GetValue(), 500);
    EXPECT_EQ(profile.UserRecord.LastScore, 500);
    EXPECT_EQ(game->GetState(), &game->levelStart);
    game->Resume();  // the menu's resume after the restart
    EXPECT_FALSE(game->Timer().IsRunning());
    EXPECT_EQ(GamePaused, 0);
    game->SetState(nullptr);
}

TEST_F(PlayTest, TheGroupCountsOnlyInTheStartCellsOwnRowAndColumn) {
    Begin({"10202033313S3", "0000003313333", "1333333333333"}, 4);
    Lay();
    GS_Selecting& s = game->selecting;
    // The comb: (0,0) given colour 0 joins (0,1), (0,3) and (0,5) through row 1.
    EXPECT_TRUE(s.TestMatch(CellPos(0, 0), 0));
    // Row 1 holds six of the group, but the start cell (2,0) sees one in its row and two in
    // its column.
    EXPECT_FALSE(s.TestMatch(CellPos(2, 0), 0));
    // The L of three: (0,8) with (0,9) beside and (1,8) below.
    EXPECT_FALSE(s.TestMatch(CellPos(0, 8), 1));
    EXPECT_FALSE(s.TestMatch(CellPos(0, 2), 8));
    EXPECT_FALSE(s.TestMatch(CellPos(0, 11), 0));  // the special ball
    EXPECT_EQ(game->Grid().TestSwap(CellPos(0, 11), 0), 1);
    EXPECT_EQ(game->Grid().TestSwap(CellPos(2, 13), 0), 2);
}

TEST_F(PlayTest, ABallThatCannotFallClosesTheGapInsteadOfStallingIt) {
    Begin({"9111", "1111", "1111"}, 2);
    Lay();
    FieldGrid& grid = game->Grid();
    for (int column : {0, 1}) {
        Platform* p = grid.GetPlatform(CellPos(1, column));
        p->LeaveCell();
        p->Kill();
    }
    game->selecting.ApplyGravity();
    // Column 0: the colour-9 ball stays and its gap is left free, for the refill.
    EXPECT_EQ(grid.GetState(CellPos(1, 0)), PLST_FREE);
    EXPECT_EQ(grid.GetColor(CellPos(0, 0)), 9);
    // Column 1: the ball above falls into the gap.
    EXPECT_EQ(grid.GetState(CellPos(0, 1)), PLST_DROP);
    EXPECT_EQ(grid.GetState(CellPos(1, 1)), PLST_DROP);
}

TEST_F(PlayTest, AClickedMoveExplodesFallsRefillsAndSettlesScored) {
    // The covered ball, walled off by holes, keeps the level from being won at once. Six
    // colours and a pinned draw let the refills settle instead of cascading on.
    Begin({"00111.....a", "11111", "11111"}, 6);
    Lay();
    SetGameState(&game->selecting);
    ASSERT_EQ(game->GetState(), &game->selecting);
    game->Shooter().SetBallColor(0);
    crt::srand(1);
    rig.Frames(2);
    const CellPos cell(0, 2);
    rig.Click(CellScreenX(2) + 32, CellScreenY(0) + 32);
    rig.Frames(1);
    EXPECT_EQ(game->selecting.GetPendingShots(), 1);
    EXPECT_EQ(game->Grid().GetState(cell), PLST_CHNG);
    int frames = 0;
    while (frames < 200 && !(game->Grid().IsSettled() && game->GetFieldRecord().valid)) {
        rig.Frames(1);
        ++frames;
    }
    EXPECT_LT(frames, 200);
    // New balls may make further groups of their own.
    EXPECT_GE(game->GetScoring().GetValue(), Scoring::MatchPoints(3));
    EXPECT_EQ(Profile::Instance().UserRecord.LevelSession, 1);
    EXPECT_EQ(game->selecting.GetPendingShots(), 0);
    EXPECT_EQ(game->GetState(), &game->selecting);
}

TEST_F(PlayTest, TheHintComesInThe322ndTickOfPlayAndGoes241TicksLater) {
    // The covered ball, walled off by holes, keeps the level from being won at once.
    Begin({"00111.....a", "11111", "11111"}, 2);
    Lay();
    SetGameState(&game->selecting);
    ASSERT_EQ(game->GetState(), &game->selecting);
    rig.Frames(321);
    EXPECT_FALSE(game->selecting.IsHintShown());
    rig.Frames(1);
    EXPECT_TRUE(game->selecting.IsHintShown());
    rig.Frames(240);
    EXPECT_TRUE(game->selecting.IsHintShown());
    rig.Frames(1);
    EXPECT_FALSE(game->selecting.IsHintShown());
}

struct PatternCase {
    int kind;
    size_t size;
    CellOffset first;
};

TEST(BonusPatternTest, EachPatternKindHitsItsCellsInItsOrder) {
    const PatternCase cases[] = {
        {1, 3, {2, 4}},   {2, 3, {1, 5}},   {3, 6, {2, 4}},   {4, 6, {1, 4}},  {6, 9, {1, 4}},
        {7, 5, {0, 5}},   {9, 10, {2, 3}},  {10, 10, {0, 3}}, {14, 22, {2, 0}}, {16, 18, {0, 5}},
        {17, 25, {0, 3}}, {18, 90, {-20, -17}},
    };
    for (const PatternCase& c : cases) {
        const auto cells = BonusPattern(c.kind, 2, 5);
        ASSERT_EQ(cells.size(), c.size) << c.kind;
        EXPECT_EQ(cells.front(), c.first) << c.kind;
    }
    // Cross: row cell then column cell for each step.
    EXPECT_EQ(BonusPattern(3, 2, 5)[1], (CellOffset{1, 5}));
    for (int kind : {5, 8, 11, 12, 13, 15, 19, 20, 0}) EXPECT_TRUE(BonusPattern(kind, 2, 5).empty()) << kind;
}

TEST(BonusPatternTest, SoundNamesCoverKindsOneToTwentyAndNothingElse) {
    EXPECT_EQ(BonusSoundName(5), "bonus_05");
    EXPECT_EQ(BonusSoundName(19), "bonus_r1");
    EXPECT_EQ(BonusFinalSoundName(20), "bonus_r2_f");
    EXPECT_EQ(BonusFinalSoundName(18), "bonus_18_f");
    EXPECT_EQ(BonusSoundName(0), "null");
    EXPECT_EQ(BonusSoundName(21), "null");
}

}  // namespace
