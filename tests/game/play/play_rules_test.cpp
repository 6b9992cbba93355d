// Normal play's rules on the rig: the timings of a move, the scores and captions of groups and
// of the special ball, gravity and refill, the end of play, what a saved game brings back, and
// the game object's own bookkeeping of new, continued and finished games.
#include "GameRig.h"
#include "LevelText.h"

#include "engine/app/Settings.h"
#include "engine/scene/Pck.h"
#include "engine/scene/PckSprite.h"
#include "game/field/FieldGrid.h"
#include "game/field/FieldObject.h"
#include "game/field/Platform.h"
#include "game/field/PlatformShoot.h"
#include "game/pictures/Pictures.h"
#include "game/play/Game.h"
#include "game/play/GameMessages.h"
#include "game/play/LevelTimer.h"
#include "game/play/LifeCounter.h"
#include "game/play/Scoring.h"
#include "game/profile/Profile.h"
#include "game/shell/Top10List.h"
#include "platform/crt/CrtRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives the rules of play one tick at a time on a test rig and checks cell states, scores,
// messages, sounds and saved values. The fixture's helpers build on each other: Begin writes the
// level text and starts the rig and the game, Lay puts the balls down at rest, and Play enters the
// selecting state. Some tests stop before Play and call ExplodeMatches, ApplyGravity or Refill
// themselves, so that one rule runs alone. Others run whole frames and let the state do the work.
// All helpers share the game, the listener and the rig, which Fresh replaces between the cases of
// a table.
const bool resetGame = test::AddRigReset([] {
    GameInstance = nullptr;
    GamePaused = 0;
});

using test::Scheme;

// A row of the no-move pattern: colour (column + 2 × row) % 5 never has two equal neighbours
// nor the same colour on both sides of a cell, so no colour has a move anywhere.
std::string NoMoveRow(int row, int length = FIELD_COLUMNS) {
    // Row 0 reads 01234012…, row 1 23401234… and row 2 40123401…, so a cell differs by 2 from the
    // one below it and by 4 from the one two below, modulo 5.
    std::string out;
    for (int c = 0; c < length; ++c) out += static_cast<char>('0' + (c + 2 * row) % 5);
    return out;
}

class PlayRules : public ::testing::Test {
protected:
    // Writes a two-level episode, so that level 1-1 has a next level, and starts it. In the rows a
    // digit is a ball, a letter from a a covered ball, S the special ball, '.' a hole and '_' a
    // cell that Lay empties. The ASSERT leaves only this helper, so a test that loops over cases
    // checks HasFatalFailure before it uses game.
    void Begin(const std::vector<std::string>& rows, int colors, int timer = 0, const std::string& users = "") {
        // A fixture may call Begin once per case, and cells left over from an earlier board would
        // make Lay remove the wrong platforms.
        empties.clear();
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                if (rows[r][c] == '_') empties.push_back({static_cast<int>(r), static_cast<int>(c)});
        rig->WriteLevels("[GameGlobal]\nepisodemax=1\n[episode1]\nlevelmax=2\n[level1-1]\nrows=" + std::to_string(rows.size()) +
                        "\ncolors=" + std::to_string(colors) + "\ntimer=" + std::to_string(timer) +
                        "\nLevelScheme=" + Scheme(rows) + "\n[level1-2]\nrows=3\n");
        // Both texts go to the rig before Start, which brings the game up on them.
        if (!users.empty()) rig->WriteUsers(users);
        ASSERT_TRUE(rig->Start());
        listener = new test::RecordingActor;
        game = &Game::Instance();
        game->SetListener(listener, 2);
        Profile::Instance().LoadEpisode();
        game->StartLevel();
        game->Shooter().Init();
    }
    // Puts the level's balls down without playing. The selecting state is not entered yet, so
    // nothing explodes or falls while they settle. It can be called again to restore the same
    // board after an explosion.
    void Lay() {
        FieldGrid& grid = game->Grid();
        grid.ClearPlatesAndStates();
        grid.LoadLevelScheme();
        rig->Frames(30);
        // The search for groups starts from settle marks. With them cleared, a ready group such as
        // 000 stays in place until a test marks one of its cells.
        grid.ClearSettleMarks();
        for (const auto& [row, column] : empties) {
            Platform* p = grid.GetPlatform(Cell(row, column));
            // The platform gives up its cell before it is killed, which leaves the cell empty
            // rather than tied to a platform that is going away.
            p->LeaveCell();
            p->Kill();
        }
        rig->Frames(1);
    }
    // Call it after Lay: from here on each frame applies the rules by itself, including the checks
    // for a win, for no move and for time out.
    void Play() {
        SetGameState(&game->selecting);
        ASSERT_EQ(game->GetState(), &game->selecting);
    }
    CellPos Cell(int row, int column) const { return CellPos(row, column, FieldRowsInUse()); }
    // Puts a state on a cell by hand. The default PLST_ARRIVED makes its group explode as one that
    // settled by itself; PLST_CHANGED makes it count as the player's move.
    void Mark(int row, int column, int state = PLST_ARRIVED) { game->Grid().SetState(Cell(row, column), state); }
    int State(int row, int column) const { return game->Grid().GetState(Cell(row, column)); }
    int Colour(int row, int column) const { return game->Grid().GetColor(Cell(row, column)); }
    // Points at the cell's centre and runs a frame before clicking, so the pointer already stands
    // there. The click itself takes effect in the next frame, which the caller has to run.
    void ClickCell(int row, int column) {
        rig->MoveTo(CellScreenX(column) + CellHalf(), CellScreenY(row) + CellHalf());
        rig->Frames(1);
        rig->Click(CellScreenX(column) + CellHalf(), CellScreenY(row) + CellHalf());
    }
    // The caption pictures standing on the caption layer.
    std::vector<Pck*> Captions() const {
        std::vector<Pck*> out;
        // The layer may hold other sprites, so only picture sprites that have a picture count.
        for (Sprite* s : rig->SpritesOnLayer(400))
            if (auto* p = dynamic_cast<PckSprite*>(s); p && p->GetPck()) out.push_back(p->GetPck());
        return out;
    }
    // Order matters: the state is left while the grid still has its balls, then the grid is
    // emptied, and the game goes last. The null check lets it run when no game exists, as on the
    // first call from Fresh.
    void TearDown() override {
        if (GameInstance) {
            GameInstance->SetState(nullptr);
            GameInstance->Grid().Clear();
            Game::Destroy();
        }
    }
    // A new rig for the next case of a table.
    void Fresh() {
        TearDown();
        // The old rig is destroyed before the new one is built. Assigning the new one directly
        // would construct it while the old one still lives.
        rig.reset();
        rig = std::make_unique<test::GameRig>();
    }

    std::unique_ptr<test::GameRig> rig = std::make_unique<test::GameRig>();
    // Set by Begin, as is game; after Fresh both are stale until Begin runs again.
    test::RecordingActor* listener = nullptr;
    Game* game = nullptr;
    // Row and column of each '_' in the rows given to Begin.
    std::vector<std::pair<int, int>> empties;
};

// --- Timings ------------------------------------------------------------------------------

TEST_F(PlayRules, AMoveSwaps12TicksExplodesTheNextFalls12AndItsNewBallsAppearIn24) {
    // Row 2 gets the group (2,0)..(2,2) by the exchange at (2,2); the balls above fall one
    // row; row 0 is refilled. The covered ball walled off by holes keeps the level going.
    Begin({"345.......a", "434", "001"}, 6);
    Lay();
    Play();
    // The thrower's 0 goes to (2,2) in exchange for the 1 there and completes 0 0 0.
    game->Shooter().SetBallColor(0);
    rig->Frames(2);
    // Zeroed so that the 1 at the end can only come from the save made once the field rests.
    Profile::Instance().UserRecord.LevelSession = 0;
    // A fixed seed gives the same refill colours in each run, and so the same tick counts.
    crt::srand(1);
    ClickCell(2, 2);
    rig->Frames(1);  // the click's frame: the exchange starts
    ASSERT_EQ(State(2, 2), PLST_CHNG);
    // Counted in ticks after the one that started each animation.
    int swap = 0;
    while (swap < 40 && State(2, 2) == PLST_CHNG) rig->Frames(1), ++swap;
    EXPECT_EQ(swap, 12) << "ticks of the exchange";
    // The tick the exchange ended leaves the settle mark; the search of the next tick takes
    // the group, and gravity the same tick starts the balls above on their way.
    EXPECT_GE(State(2, 2), PLST_FIRST_SETTLE_MARK);
    rig->Frames(1);
    // PLST_DROP stands on the cell a ball is falling to: (2,0) waits for the ball from (1,0), and
    // (1,0) for the one from (0,0).
    EXPECT_EQ(State(2, 0), PLST_DROP);
    EXPECT_EQ(State(1, 0), PLST_DROP);
    int fall = 0;
    while (fall < 40 && State(2, 0) == PLST_DROP) rig->Frames(1), ++fall;
    EXPECT_EQ(fall, 12) << "ticks of the fall";
    // The emptied top row is refilled as soon as its cells are free.
    int wait = 0;
    while (wait < 5 && State(0, 0) != PLST_SPWN) rig->Frames(1), ++wait;
    ASSERT_EQ(State(0, 0), PLST_SPWN);
    int appear = 0;
    while (appear < 60 && State(0, 0) == PLST_SPWN) rig->Frames(1), ++appear;
    EXPECT_EQ(appear, 24) << "ticks of the appearance";
    EXPECT_EQ(Profile::Instance().UserRecord.LevelSession, 0) << "saved only once the field rests";
    int rest = 0;
    while (rest < 60 && !(game->Grid().IsSettled() && game->GetFieldRecord().valid)) rig->Frames(1), ++rest;
    // The field has to be settled and recorded within two further ticks.
    EXPECT_LT(rest, 3);
    EXPECT_EQ(Profile::Instance().UserRecord.LevelSession, 1);
}

TEST_F(PlayRules, AfterAnExplosionTheHintComesInThe321stTick) {
    Begin({"345.......a", "434", "001", "2221"}, 6);
    Lay();
    Play();
    // Well short of the hint's wait, so the later explosion has a running count to throw away.
    rig->Frames(100);
    ASSERT_FALSE(game->selecting.IsHintShown());
    Mark(3, 0);  // the row of three at the bottom explodes in the next tick
    rig->Frames(1);
    // The explosion's tick zeroes the wait before the tick counts it.
    EXPECT_EQ(game->selecting.GetHintWait(), 1);
    // Refills may explode again: count from the last explosion.
    int sinceLast = 0;
    // A wait of 1 marks a tick with an explosion, so the count restarts there. That tick itself is
    // not counted, while the one that shows the hint is. The bound of 800 ends the loop if no hint
    // comes.
    for (int i = 0; i < 800 && !game->selecting.IsHintShown(); ++i) {
        rig->Frames(1);
        ++sinceLast;
        if (game->selecting.GetHintWait() == 1) sinceLast = 0;
    }
    EXPECT_TRUE(game->selecting.IsHintShown());
    EXPECT_EQ(sinceLast, 321);
}

// --- Score --------------------------------------------------------------------------------

struct SpecialCase {
    // The special ball S stands in column 0 of the row named by the next field.
    std::vector<std::string> rows;
    int row;
    bool collected;
};

TEST_F(PlayRules, TheSpecialBallIsCollectedOnTheBottomRowOrAboveAHoleFor500) {
    const SpecialCase cases[] = {
        {{"0101.......a", "1010", "S101"}, 2, true},   // the bottom row in use
        {{"0101.......a", "S010", ".101"}, 1, true},   // above a hole
        {{"0101.......a", "S010", "0101"}, 1, false},  // above a ball
    };
    for (const SpecialCase& c : cases) {
        SCOPED_TRACE(c.row);
        Fresh();
        Begin(c.rows, 2);
        // A failed ASSERT inside Begin does not end this test, and going on would use a game that
        // was not set up.
        ASSERT_FALSE(HasFatalFailure());
        Lay();
        rig->SoundsAsked();
        // Without its settle mark it lies still.
        game->selecting.ExplodeMatches();
        EXPECT_EQ(game->GetScoring().GetValue(), 0);
        // The mark makes the search look at the special ball, as if it had just come to rest
        // there.
        Mark(c.row, 0);
        game->selecting.ExplodeMatches();
        EXPECT_EQ(game->GetScoring().GetValue(), c.collected ? 500 : 0);
        // Once only.
        Mark(c.row, 0);
        // A collected ball must not pay again, so the total stays at 500 rather than 1000.
        game->selecting.ExplodeMatches();
        EXPECT_EQ(game->GetScoring().GetValue(), c.collected ? 500 : 0);
    }
}

TEST_F(PlayRules, TwoGroupsInOneTickAreBothScoredAndBothCountAsThePlayersMove) {
    // The middle row is itself a run of four 1s but gets no mark, so it adds nothing: the score is
    // that of two groups of three.
    Begin({"0001.......a", "1111", "2221"}, 3);
    Lay();
    Scoring& scoring = game->GetScoring();
    Mark(0, 0, PLST_CHANGED);  // the exchanged ball's group
    Mark(2, 0);                // a group that settled in the same tick
    game->selecting.ExplodeMatches();
    EXPECT_EQ(scoring.GetValue(), 2 * Scoring::MatchPoints(3));
    // The second group closes the move again: the combo starts over at 1.
    EXPECT_EQ(scoring.GetCombo(), 1);
    EXPECT_EQ(scoring.GetInRow(), 0);
}

TEST_F(PlayRules, InRowCaptionsComeAtThreeFiveAndSevenAndComboCaptionsFromThree) {
    Begin({"0001.......a", "1210", "2121"}, 3);
    Lay();
    Scoring& scoring = game->GetScoring();
    struct InRowCase {
        // The in-row count that the tested move should reach.
        int inRow;
        int message;  // -1: none
        const char* sound;
    };
    // Captions belong to the exact counts 3, 5 and 7. The even counts and 8 check that nothing is
    // shown in between or beyond.
    for (const InRowCase& c : {InRowCase{2, -1, ""}, InRowCase{3, 16, "in_row_3"}, InRowCase{4, -1, ""},
                               InRowCase{5, 17, "in_row_5"}, InRowCase{6, -1, ""}, InRowCase{7, 18, "in_row_7"},
                               InRowCase{8, -1, ""}}) {
        SCOPED_TRACE(c.inRow);
        scoring.Reset();
        // Moves that destroyed a plate, then this one.
        for (int i = 0; i < c.inRow - 1; ++i) {
            // The flag is consumed when the player's next match closes the move. For a target of 3
            // the loop closes two moves and leaves the count at 2; the explosion below closes the
            // third.
            scoring.SetPlateHit(true);
            scoring.AddMatch(3, true);
        }
        scoring.SetPlateHit(true);
        ASSERT_EQ(scoring.GetInRow(), c.inRow - 1);
        scoring.SetPlateHit(true);
        rig->Frames(200);  // earlier captions gone
        // Reading the sounds also empties the list, so the counts below hold only what this
        // explosion asked for.
        rig->SoundsAsked();
        // The previous round blew up the row of 0s, so the board is laid afresh.
        Lay();
        Mark(0, 0, PLST_CHANGED);
        game->selecting.ExplodeMatches();
        ASSERT_EQ(scoring.GetInRow(), c.inRow);
        const std::vector<std::string> asked = rig->SoundsAsked();
        const std::vector<Pck*> captions = Captions();
        if (c.message < 0) {
            for (const char* s : {"in_row_3", "in_row_5", "in_row_7"})
                EXPECT_EQ(std::count(asked.begin(), asked.end(), s), 0);
            EXPECT_TRUE(captions.empty());
        } else {
            EXPECT_EQ(std::count(asked.begin(), asked.end(), c.sound), 1);
            ASSERT_EQ(captions.size(), 1u);
            EXPECT_EQ(captions[0], GetPicMessage(c.message));
            Sprite* s = rig->SpritesOnLayer(400).front();
            // A sprite's x is its left edge: centring on x 400 means starting half the picture's
            // width before it.
            EXPECT_EQ(s->GetX(), 400 - GetPicMessage(c.message)->GetFrameWidth(0) / 2);
        }
    }
    // Combo: groups of one move; 3 "good", 4 "verygood", 5 "great", 6 "super", 7 and more
    // "excellent".
    for (const auto& [combo, message] : std::vector<std::pair<int, int>>{{2, -1}, {3, 6}, {4, 7}, {5, 8}, {6, 10}, {7, 9}, {8, 9}}) {
        SCOPED_TRACE("combo " + std::to_string(combo));
        scoring.Reset();
        scoring.AddMatch(3, true);
        // The player's match starts the combo at 1 and the explosion below adds the last step. For
        // combo 5 the loop runs three times, to 4, and the explosion makes it 5.
        for (int i = 1; i < combo - 1; ++i) scoring.AddMatch(3, false);
        rig->Frames(200);
        Lay();
        Mark(0, 0);  // not the player's: the move goes on
        game->selecting.ExplodeMatches();
        ASSERT_EQ(scoring.GetCombo(), combo);
        const std::vector<Pck*> captions = Captions();
        if (message < 0) {
            EXPECT_TRUE(captions.empty());
        } else {
            ASSERT_EQ(captions.size(), 1u);
            EXPECT_EQ(captions[0], GetPicMessage(message));
        }
    }
}

// --- Gravity and refill -------------------------------------------------------------------

struct GravityCase {
    const char* name;
    std::vector<std::string> rows;  // column 0 matters; the rest is holes
    // The cell is set to PLST_SPWN, as if a new ball were still appearing in it. It neither falls
    // itself nor lets the ball above it pass.
    int busyRow;                    // a cell made busy, or -1
    // Rows counted before the fall. In "one gap" rows 0 and 1 move together as one run; in "two
    // runs" only row 2 moves and row 0 has to wait for a later tick.
    std::vector<int> falling;       // rows whose balls start to fall
};

TEST_F(PlayRules, GravityMovesOneRunPerColumnAndTickAcrossEmptyCellsOnly) {
    const GravityCase cases[] = {
        {"one gap", {"0", "1", "_", "0"}, -1, {0, 1}},
        {"two runs: the lower first", {"0", "_", "1", "_"}, -1, {2}},
        {"a hole stops the fall", {"0", ".", "_"}, -1, {}},
        {"a busy cell stops the fall", {"0", "1", "_"}, 1, {}},
        {"the special ball falls too", {"S", "_"}, -1, {0}},
    };
    for (const GravityCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        std::vector<std::string> rows = c.rows;
        // This extra row has a hole in column 0, so the last row of each case is the lowest cell a
        // ball can fall to.
        rows.push_back("..........a");  // keeps the level going
        Begin(rows, 2);
        ASSERT_FALSE(HasFatalFailure());
        Lay();
        if (c.busyRow >= 0) Mark(c.busyRow, 0, PLST_SPWN);
        std::vector<Platform*> before;
        // Platforms are remembered by their starting row because they take their new cell as soon
        // as the fall begins. Emptied cells give null, which the checks below allow for.
        for (size_t r = 0; r < c.rows.size(); ++r) before.push_back(game->Grid().GetPlatform(Cell(static_cast<int>(r), 0)));
        game->selecting.ApplyGravity();
        for (size_t r = 0; r < c.rows.size(); ++r) {
            const bool falls = std::find(c.falling.begin(), c.falling.end(), static_cast<int>(r)) != c.falling.end();
            if (falls) {
                ASSERT_NE(before[r], nullptr);
                EXPECT_GT(before[r]->GetCell().row, static_cast<int>(r)) << "row " << r;
            } else if (before[r]) {
                EXPECT_EQ(before[r]->GetCell().row, static_cast<int>(r)) << "row " << r;
            }
        }
        // Once landed, no cell is left waiting for a ball.
        rig->Frames(14);
        // A fall of one row takes 12 ticks, so 14 frames are enough for the balls to land.
        for (size_t r = 0; r < c.rows.size(); ++r) EXPECT_NE(State(static_cast<int>(r), 0), PLST_DROP) << "row " << r;
    }
}

TEST_F(PlayRules, ARefillDrawsTheBonusBeforeTheColourAndReusesTheCellsPlatform) {
    Begin({"_1_", "101", "..........a"}, 5);
    Lay();
    // With the same bonus in all three slots, the result is 4 whichever slot is drawn.
    Profile::Instance().UserRecord.UserBonusSelected = {4, 4, 4};
    // 97 new balls so far: the two of this refill are the 98th (a chance draw) and the 99th
    // (a certain drop).
    for (int i = 0; i < 97; ++i) game->RollBonus();
    Platform* before = game->Grid().GetPlatform(Cell(0, 0));
    // The draws as the refill makes them: cell (0,0) then (0,2), each bonus then colour.
    const uint32_t seed = 3;
    crt::srand(seed);
    const bool firstDrops = crt::rand() % (100 - 98) == 0;
    // The slot is drawn only when a bonus drops. Without a drop the next number is already the
    // colour, so one draw too many or too few would shift all later values.
    if (firstDrops) crt::rand();
    const int firstColour = crt::rand() % 5;
    crt::rand();  // the 99th: certain
    crt::rand();  // its slot
    const int secondColour = crt::rand() % 5;

    // The same seed again, so Refill meets the very numbers worked out above.
    crt::srand(seed);
    game->selecting.Refill();
    EXPECT_EQ(State(0, 0), PLST_SPWN);
    EXPECT_EQ(State(0, 2), PLST_SPWN);
    // This cell still had its ball, so the refill leaves it alone.
    EXPECT_EQ(State(0, 1), PLST_FREE);
    if (before) {
        EXPECT_EQ(game->Grid().GetPlatform(Cell(0, 0)), before);
    }
    EXPECT_EQ(game->Grid().GetPlatform(Cell(0, 0))->GetBall().GetColor(), firstColour);
    EXPECT_EQ(game->Grid().GetPlatform(Cell(0, 0))->GetBall().GetBonus(), firstDrops ? 4 : 0);
    EXPECT_EQ(game->Grid().GetPlatform(Cell(0, 2))->GetBall().GetColor(), secondColour);
    EXPECT_EQ(game->Grid().GetPlatform(Cell(0, 2))->GetBall().GetBonus(), 4);
}

// --- End of play --------------------------------------------------------------------------

TEST_F(PlayRules, AClearedFieldWinsEvenWhenTheTimeRanOutInTheSameTick) {
    // No covered ball is left, which makes the field count as cleared. The board also has no move
    // and no time, so three endings compete and the win must be checked first.
    Begin({NoMoveRow(0), NoMoveRow(1)}, 5, 60);
    Lay();
    Play();
    game->Timer().SetRemaining(0);
    ASSERT_TRUE(game->Timer().IsExpired());
    rig->Frames(1);
    EXPECT_EQ(game->GetState(), &game->splashLevel);
}

TEST_F(PlayRules, NoMoveOrNoTimeLosesALifeOrTheGame) {
    struct Case {
        bool timeOut;
        int lives;
    };
    for (const Case& c : {Case{false, 2}, Case{false, 0}, Case{true, 1}, Case{true, 0}}) {
        SCOPED_TRACE(std::string(c.timeOut ? "time out, " : "no move, ") + std::to_string(c.lives) + " lives");
        Fresh();
        // A covered ball keeps the field from being cleared; with time out, one move is left.
        std::string row0 = NoMoveRow(0);
        // Column 21 holds colour 21 % 5 = 1 in this row, so the cover 'b' keeps the same colour
        // and the pattern still has no move.
        row0[21] = 'a' + (21 % 5);
        std::vector<std::string> rows{row0, NoMoveRow(1), NoMoveRow(2)};
        // A 2 thrown at (3,2) would make 2 2 2, so in these cases only the time can end the play.
        if (c.timeOut) rows.push_back("2234");
        Begin(rows, 5, 60);
        ASSERT_FALSE(HasFatalFailure());
        Lay();
        game->Lives().SetShown(c.lives);
        // No lives may be on their way, so the shown number is the whole count: above 0 one is
        // lost, at 0 the game is over.
        game->Lives().SetPending(0);
        Play();
        listener->messages.clear();
        if (c.timeOut) game->Timer().SetRemaining(0);
        rig->Frames(1);
        // The two states have different types, so one is cast to the base pointer for the
        // conditional to compile.
        EXPECT_EQ(game->GetState(), c.lives > 0 ? static_cast<GameState*>(&game->gameLostLife) : &game->gameover);
        const auto halted = std::find_if(listener->messages.begin(), listener->messages.end(),
                                         [](const test::RecordingActor::Message& m) { return m.a == MSG_PLAY_HALTED; });
        EXPECT_NE(halted, listener->messages.end());
    }
}

TEST_F(PlayRules, AThrowerWithoutAMoveSwitchesToTheNextColourThatHasOne) {
    // Only colour 3 has a move: at (3,1), between the two 3s.
    std::string row0 = NoMoveRow(0);
    row0[21] = 'a' + (21 % 5);
    Begin({row0, NoMoveRow(1), NoMoveRow(2), "343"}, 5);
    Lay();
    Play();
    game->Shooter().SetBallColor(4);
    // Drops the sounds asked for so far, so that the single chcolor_auto below belongs to the next
    // tick.
    rig->SoundsAsked();
    rig->Frames(1);
    EXPECT_EQ(game->GetState(), &game->selecting);
    EXPECT_EQ(game->Shooter().GetBall().GetColor(), 3);
    const std::vector<std::string> asked = rig->SoundsAsked();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "chcolor_auto"), 1);
    // In the second tick the thrower already has a colour with a move, so it must not switch
    // again.
    rig->Frames(1);
    const std::vector<std::string> later = rig->SoundsAsked();
    EXPECT_EQ(std::count(later.begin(), later.end(), "chcolor_auto"), 0);
}

TEST_F(PlayRules, TheLowTimeTipIsAskedForBelowAQuarterOfTheTime) {
    Begin({"0011.......a", "1100"}, 2, 100, "[User]\nCountUser=1\nLastActiveUser=0\n[User0]\nName=Ann\nShowHints=1\n");
    Lay();
    Play();
    LevelTimer& timer = game->Timer();
    const int duration = timer.GetDuration();
    ASSERT_GT(duration, 0);
    // Paused so that the remaining time stays exactly at the boundary values set below.
    timer.Pause();
    timer.SetRemaining(duration / 4);
    rig->Frames(1);
    EXPECT_EQ(game->GetPendingTip(), 0) << "a quarter left is not below it";
    timer.SetRemaining(duration / 4 - 1);
    rig->Frames(1);
    EXPECT_EQ(game->GetPendingTip(), 2);
}

// --- Saved games --------------------------------------------------------------------------

TEST_F(PlayRules, ALoadedGameBringsItsFieldOnlyInSessionOneAndItsCountsAlways) {
    for (int session : {0, 1, 3}) {
        SCOPED_TRACE(session);
        Fresh();
        // Differs from the level's own scheme and holds six balls, the number LoadSavedGame should
        // report as placed.
        const std::string field = Scheme({"012", "120"});
        Begin({"0011.......a", "1100"}, 3, 60,
              "[User]\nCountUser=1\nLastActiveUser=0\n[User0]\nName=Ann\nLevelSession=" + std::to_string(session) +
                  "\nGame_MoneyDropped=4\nGame_LifesDropped=2\nGame_IceDropped=1\nGame_lvTimer=777\n"
                  "Game_balltoshoot_c=2\nGame_balltoshoot_b=5\nGame_Field=" + field + "\n");
        ASSERT_FALSE(HasFatalFailure());
        Profile& profile = Profile::Instance();
        ASSERT_EQ(profile.UserRecord.LevelSession, session);
        const int placed = profile.LoadSavedGame();
        EXPECT_EQ(placed, session == 1 ? 6 : 0);
        EXPECT_EQ(game->GetMoneyDropped(), 4);
        EXPECT_EQ(game->GetLivesDropped(), 2);
        EXPECT_EQ(game->GetIceDropped(), 1);
        EXPECT_EQ(game->Timer().GetRemaining(), 777);
        // Without a restored field there is no valid record, so the thrower's saved colour and
        // bonus are checked for session 1 only.
        EXPECT_EQ(game->GetFieldRecord().valid, session == 1);
        if (session == 1) {
            EXPECT_EQ(game->GetFieldRecord().colour, 2);
            EXPECT_EQ(game->GetFieldRecord().bonus, 5);
        }
    }
}

// --- The game object ----------------------------------------------------------------------

// Records the order in which the game leaves it.
struct OrderProbe : GameState {
    // Must point to a list before the game enters or leaves the state, since both handlers write
    // to it unchecked.
    std::vector<std::string>* log = nullptr;
    void OnResume() override { log->push_back("resume"); }
    void OnExit() override { log->push_back("exit"); }
};

// Ends inside the User0 section, so a test can append further keys for that user.
const char* const ANN = "[User]\nCountUser=1\nLastActiveUser=0\n[User0]\nName=Ann\nShowHints=0\n";

TEST_F(PlayRules, ANewGameStartsWithThreeLivesNoScoreAndTheLevelTitle) {
    Begin({"0011.......a", "1100"}, 2, 0, ANN);
    // A score other than 0, so that the later 0 proves a reset.
    game->GetScoring().SetShown(900);
    std::vector<std::string> log;
    OrderProbe probe;
    probe.log = &log;
    game->SetState(&probe);
    // Starting paused shows the order: the old state is resumed first and only then left.
    GamePaused = 1;
    game->NewGame();
    EXPECT_EQ(log, (std::vector<std::string>{"resume", "exit"}));
    EXPECT_EQ(GamePaused, 0);
    EXPECT_EQ(game->Lives().GetValue(), 3);
    EXPECT_EQ(Profile::Instance().UserRecord.Lifes, 3);
    EXPECT_EQ(Profile::Instance().UserRecord.GameSession, 1);
    EXPECT_EQ(game->GetScoring().GetValue(), 0);
    EXPECT_EQ(game->Title().GetText(), "Level 1-1");
    // The probe lives on the stack, so the game must have let go of it before the fixture's
    // TearDown changes the state again.
    EXPECT_NE(game->GetState(), &probe);
}

TEST_F(PlayRules, AContinuedGameShowsTheSavedScoreAndLives) {
    // LevelSession=0 leaves the saved field out, so only the score and the lives carry over.
    Begin({"0011.......a", "1100"}, 2, 0, std::string(ANN) + "LastScore=4321\nLifes=2\nLevelSession=0\n");
    game->ContinueGame();
    EXPECT_EQ(game->GetScoring().GetValue(), 4321);
    EXPECT_EQ(game->Lives().GetShown(), 2);
    EXPECT_EQ(game->Title().GetText(), "Level 1-1");
}

TEST_F(PlayRules, HaltAndResumeOfPlayAreReportedAndFinishingEntersTheScoreFirst) {
    Begin({"0011.......a", "1100"}, 2, 60, ANN);
    listener->messages.clear();
    game->HaltPlay();
    EXPECT_FALSE(game->Timer().IsRunning());
    game->ResumePlay();
    EXPECT_TRUE(game->Timer().IsRunning());
    game->GetScoring().SetShown(150000);
    Profile::Instance().UserRecord.GameSession = 1;
    game->FinishGame();
    EXPECT_EQ(Profile::Instance().UserRecord.GameSession, 0);
    std::vector<int> codes;
    for (const auto& m : listener->messages) codes.push_back(m.a);
    // The whole list is compared, so a repeated or extra message fails as well.
    EXPECT_EQ(codes, (std::vector<int>{MSG_PLAY_HALTED, MSG_PLAY_RESUMED, MSG_MAIN_MENU}));
    ASSERT_TRUE(Profile::Instance().SelectUsersIni());
    // Built while the users ini is selected, because that is where FinishGame's entry is looked
    // up; the main ini is selected again right after.
    const Top10List top10;
    Profile::Instance().SelectMainIni();
    EXPECT_EQ(top10.Row(0).score, 150000);
    EXPECT_EQ(top10.Row(0).name, "Ann");
}

TEST_F(PlayRules, AGameSavedInPlayKeepsTheScoreAndThrowerOfTheFieldsLastRest) {
    Begin({"0011.......a", "1100"}, 3, 0, ANN);
    Lay();
    Profile& profile = Profile::Instance();
    game->GetScoring().SetShown(100);
    game->Shooter().SetBallColor(1);
    game->Shooter().SetBallBonus(3);
    // Records score 100, colour 1 and bonus 3. What changes after this must not reach the saved
    // game.
    game->RecordField();
    // A move under way: scored, and the thrower holds the cell's old ball.
    game->GetScoring().Add(250);
    game->Shooter().SetBallColor(2);
    game->Shooter().SetBallBonus(0);
    profile.UserRecord.LevelSession = 1;
    ASSERT_TRUE(profile.SelectUsersIni());
    game->SaveGame();
    // Reads the section from the ini selected above, so it has to come before the switch back to
    // the main one.
    const std::vector<std::string> lines = ReadIniSectionLines("User0");
    profile.SelectMainIni();
    auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(has("Game_balltoshoot_c=1"));
    EXPECT_TRUE(has("Game_balltoshoot_b=3"));
    // The score had already grown to 350, but the saved one is that of the last rest.
    EXPECT_EQ(profile.UserRecord.LastScore, 100);
}

TEST_F(PlayRules, AThrowerColourTheLevelDoesNotHaveWrapsToColourZero) {
    // Only colour 0 has a move: at (3,1), between the two 0s.
    std::string row0 = NoMoveRow(0);
    row0[21] = 'a' + (21 % 5);
    Begin({row0, NoMoveRow(1), NoMoveRow(2), "020"}, 5);
    Lay();
    Play();
    // With colors=5 the level has colours 0 to 4, so 7 lies outside them.
    game->Shooter().SetBallColor(7);
    rig->Frames(1);
    EXPECT_EQ(game->GetState(), &game->selecting);
    EXPECT_EQ(game->Shooter().GetBall().GetColor(), 0);
}

TEST_F(PlayRules, InTheLastQuarterASeenLowTimeTipKeepsTheHintsTipAway) {
    Begin({"0011.......a", "1100"}, 2, 100, "[User]\nCountUser=1\nLastActiveUser=0\n[User0]\nName=Ann\nShowHints=1\n");
    Lay();
    auto& tips = Profile::Instance().UserRecord.TipsStatus;
    tips.fill(0);
    // Tip 2, the low-time one, is marked as seen while tip 10 stays unseen, so only the low time
    // can hold tip 10 back.
    tips[2] = 1;
    Play();
    game->Timer().Pause();
    game->Timer().SetRemaining(game->Timer().GetDuration() / 10);
    // Longer than the 321 ticks a hint takes to come.
    rig->Frames(330);
    EXPECT_TRUE(game->selecting.IsHintShown());
    EXPECT_EQ(tips[10], 0);
    for (const auto& m : listener->messages) EXPECT_FALSE(m.a == MSG_SHOW_TIP && m.code == 10);
}

TEST_F(PlayRules, ShakesComeOnlyInTheLastLevelOfAnEpisodeBeforeItsFinale) {
    Begin({"0011.......a", "1100"}, 2);
    Lay();
    EXPECT_FALSE(game->ShakesAllowed()) << "not in play";
    Play();
    EXPECT_TRUE(game->selecting.IsFinaleDone());
    EXPECT_FALSE(game->ShakesAllowed()) << "a level with a next one";
    // Leaving the state lets the second Play enter it anew, which sets the finale flag for the new
    // level.
    game->SetState(nullptr);
    // Begin wrote levelmax=2, so level 2 is the episode's last and its finale is still to come.
    Profile::Instance().LastLevel = 2;
    game->StartLevel();
    game->Grid().Clear();
    Lay();
    Play();
    EXPECT_FALSE(game->selecting.IsFinaleDone());
    EXPECT_TRUE(game->ShakesAllowed());
    // Still the last level and still in play: the finale flag alone turns the shakes off.
    game->selecting.SetFinaleDone(true);
    EXPECT_FALSE(game->ShakesAllowed());
}

}  // namespace
