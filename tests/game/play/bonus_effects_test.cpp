// The bonuses in a group on a five-row field: what each kind takes with it from a middle and
// an edge cell, the seeded random kinds, chains through hit bonuses, busy balls, and the
// once-per-tick sounds. The field is a checkerboard of colours 0 and 1 (row 4 covered), so the
// only group is the row of three colour-2 balls the test lays; its first ball carries the bonus
// and bears the settle mark that starts the search.
#include "GameRig.h"

#include "game/field/FieldGrid.h"
#include "game/field/FieldObject.h"
#include "game/field/Platform.h"
#include "game/field/PlatformShoot.h"
#include "game/play/BonusEffects.h"
#include "game/play/Game.h"
#include "game/play/Scoring.h"
#include "game/profile/Profile.h"
#include "platform/crt/CrtRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

const bool resetGame = test::AddRigReset([] {
    GameInstance = nullptr;
    GamePaused = 0;
});

constexpr int ROWS = 5;
constexpr int COVERED_ROW = 4;

// Five full rows: plain boards in rows 0..3, covered ones in row 4; colours alternate 0/1 so
// no two neighbours match, but for the row of three colour-2 balls from (row, column).
std::string Layout(int row, int column) {
    std::string out;
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < FIELD_COLUMNS; ++c) {
            int colour = (r + c) % 2;
            if (r == row && c >= column && c < column + 3) colour = 2;
            const int plate = r == COVERED_ROW ? 2 : 1;
            out += std::to_string(r * FIELD_COLUMNS + c) + " " + std::to_string(colour) + " 0 " + std::to_string(plate) + " ";
        }
    return out;
}

using Cell = std::pair<int, int>;

class BonusEffects : public ::testing::Test {
protected:
    // The group from (row, column) to the right; its first ball carries `kind`.
    void Begin(int row, int column, int kind) {
        End();
        rig = std::make_unique<test::GameRig>();
        rig->WriteLevels("[GameGlobal]\nepisodemax=1\n[episode1]\nlevelmax=2\n[level1-1]\nrows=5\ncolors=3\ntimer=0\n"
                        "LevelScheme=" + Layout(row, column) + "\n[level1-2]\nrows=3\n");
        ASSERT_TRUE(rig->Start());
        game = &Game::Instance();
        Profile::Instance().LoadEpisode();
        game->StartLevel();
        game->Shooter().Init();
        game->Shooter().SetBallColor(0);
        FieldGrid& grid = game->Grid();
        grid.ClearPlatesAndStates();
        grid.LoadLevelScheme();
        rig->Frames(30);
        grid.ClearSettleMarks();
        start = CellPos(row, column, ROWS);
        SetBonus(row, column, kind);
        grid.SetState(start, PLST_ARRIVED);
        rig->SoundsAsked();
    }
    void SetBonus(int row, int column, int kind) {
        game->Grid().GetPlatform(CellPos(row, column, ROWS))->GetBall().SetBonus(kind);
    }
    // The search of one tick; the cells it took, as (row, column).
    std::set<Cell> Explode() {
        game->selecting.ExplodeMatches();
        std::set<Cell> out;
        for (const CellPos& c : game->selecting.ExplosionList()) out.insert({c.row, c.column});
        return out;
    }
    void End() {
        if (GameInstance) {
            GameInstance->Grid().Clear();
            Game::Destroy();
        }
        rig.reset();
    }
    void TearDown() override { End(); }

    std::unique_ptr<test::GameRig> rig;
    Game* game = nullptr;
    CellPos start;
};

struct KindCase {
    int kind;
    int row, column;  // the bonus ball, first of the group
    int n;            // cells taken, the group's three included
};

// Counted by hand from each kind's shape, clipped to the five rows and 22 columns, the group
// counted once; the random kinds take distinct balls outside the group, the covered ones
// only from row 4; a shuffle and a recolour take nothing.
const KindCase KIND_CASES[] = {
    {1, 2, 10, 4},   {2, 2, 10, 5},   {3, 2, 10, 6},   {4, 2, 10, 7},   {5, 2, 10, 7},   {6, 2, 10, 10},
    {7, 2, 10, 7},   {8, 2, 10, 3},   {9, 2, 10, 9},   {10, 2, 10, 11}, {11, 2, 10, 8},  {12, 2, 10, 3},
    {13, 2, 10, 13}, {14, 2, 10, 22}, {15, 2, 10, 13}, {16, 2, 10, 7},  {17, 2, 10, 25}, {18, 2, 10, 11},
    {1, 0, 0, 3},    {2, 0, 0, 4},    {3, 0, 0, 4},    {4, 0, 0, 4},    {5, 0, 0, 7},    {6, 0, 0, 5},
    {7, 0, 0, 5},    {8, 0, 0, 3},    {9, 0, 0, 5},    {10, 0, 0, 5},   {11, 0, 0, 8},   {12, 0, 0, 3},
    {13, 0, 0, 13},  {14, 0, 0, 22},  {15, 0, 0, 13},  {16, 0, 0, 7},   {17, 0, 0, 9},   {18, 0, 0, 7},
};

int Points(int n) {
    const int m = n - 3;
    return 10 * (m * (m - 1) / 2 + 3 * m + 10);
}

TEST_F(BonusEffects, EachKindTakesItsCellsFromAMiddleAndAnEdgeCellAndScoresThemAsOneGroup) {
    for (const KindCase& k : KIND_CASES) {
        SCOPED_TRACE("kind " + std::to_string(k.kind) + " at (" + std::to_string(k.row) + ", " + std::to_string(k.column) + ")");
        Begin(k.row, k.column, k.kind);
        ASSERT_FALSE(HasFatalFailure());
        crt::srand(3);
        const std::set<Cell> taken = Explode();
        EXPECT_EQ(static_cast<int>(taken.size()), k.n);
        for (int c = k.column; c < k.column + 3; ++c) EXPECT_TRUE(taken.count({k.row, c}));
        EXPECT_EQ(game->GetScoring().GetValue(), Points(k.n));
        const std::vector<std::string> asked = rig->SoundsAsked();
        EXPECT_EQ(std::count(asked.begin(), asked.end(), BonusSoundName(k.kind)), 1);
        if (k.kind == 11 || k.kind == 15) {
            for (const Cell& c : taken) EXPECT_TRUE(c.first == k.row || c.first == COVERED_ROW);
        }
        if (k.kind == 14) {
            for (int c = 0; c < FIELD_COLUMNS; ++c) EXPECT_TRUE(taken.count({k.row, c}));
        }
        if (k.kind == 16) {
            for (int r = 0; r < ROWS; ++r) EXPECT_TRUE(taken.count({r, k.column}));
        }
    }
}

// The picks of a random kind, drawn as the kind draws them: the settled balls outside the
// group in walk order, one taken at rand() % what is left.
std::set<Cell> DrawPicks(uint32_t seed, int count, bool coveredOnly, int row, int column) {
    std::vector<Cell> candidates;
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < FIELD_COLUMNS; ++c)
            if (!(r == row && c >= column && c < column + 3) && (!coveredOnly || r == COVERED_ROW)) candidates.push_back({r, c});
    crt::srand(seed);
    std::set<Cell> out;
    for (int i = 0; i < count && !candidates.empty(); ++i) {
        const size_t k = static_cast<size_t>(crt::rand()) % candidates.size();
        out.insert(candidates[k]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return out;
}

TEST_F(BonusEffects, RandomKindsTakeTheBallsThePinnedDrawsPick) {
    const struct {
        int kind, count;
        bool covered;
    } kinds[] = {{5, 4, false}, {11, 5, true}, {13, 10, false}, {15, 10, true}};
    for (const auto& k : kinds)
        for (uint32_t seed : {1u, 77u}) {
            SCOPED_TRACE("kind " + std::to_string(k.kind) + " seed " + std::to_string(seed));
            Begin(2, 10, k.kind);
            ASSERT_FALSE(HasFatalFailure());
            std::set<Cell> expected = DrawPicks(seed, k.count, k.covered, 2, 10);
            for (int c = 10; c < 13; ++c) expected.insert({2, c});
            crt::srand(seed);
            EXPECT_EQ(Explode(), expected);
        }
}

TEST_F(BonusEffects, AHitBallFiresItsOwnBonusFromItsOwnCellAndEachCellGoesOnce) {
    // Kind 1 from (2,10) takes (2,9), whose kind 2 takes (1,9) and (3,9); kind 3 on (2,11)
    // of the group adds (1,11) and (3,11); (2,10) and (2,12) are reached twice, taken once.
    Begin(2, 10, 1);
    SetBonus(2, 9, 2);
    SetBonus(2, 11, 3);
    const std::set<Cell> expected{{2, 9}, {2, 10}, {2, 11}, {2, 12}, {1, 9}, {3, 9}, {1, 11}, {3, 11}};
    const std::set<Cell> taken = Explode();
    EXPECT_EQ(taken, expected);
    EXPECT_EQ(game->selecting.ExplosionList().size(), expected.size());
    EXPECT_EQ(game->GetScoring().GetValue(), Points(8));
    const std::vector<std::string> asked = rig->SoundsAsked();
    for (const char* name : {"bonus_01", "bonus_02", "bonus_03"})
        EXPECT_EQ(std::count(asked.begin(), asked.end(), name), 1) << name;
}

TEST_F(BonusEffects, BusyBallsAreNeverHit) {
    // Kind 3 from (2,10) would take (2,9), (1,10) and (3,10); (2,9) is busy.
    for (int state : {PLST_DROP, PLST_SPWN, PLST_CHNG, PLST_BLUR, PLST_SHUF, PLST_RCLR}) {
        SCOPED_TRACE(state);
        Begin(2, 10, 3);
        ASSERT_FALSE(HasFatalFailure());
        game->Grid().SetState(CellPos(2, 9, ROWS), state);
        const std::set<Cell> taken = Explode();
        EXPECT_EQ(taken, (std::set<Cell>{{2, 10}, {2, 11}, {2, 12}, {1, 10}, {3, 10}}));
    }
    // A just-settled ball is taken like a resting one.
    Begin(2, 10, 3);
    game->Grid().SetState(CellPos(2, 9, ROWS), PLST_DROPPED + 2);
    EXPECT_TRUE(Explode().count({2, 9}));
}

TEST_F(BonusEffects, TwoBonusesOfOneKindInOneTickSoundOnceAndOtherKindsFireNothing) {
    Begin(2, 10, 14);
    SetBonus(2, 12, 14);
    SetBonus(1, 0, 14);  // reached by neither: its row is not hit
    EXPECT_EQ(Explode().size(), 22u);
    std::vector<std::string> asked = rig->SoundsAsked();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "bonus_14"), 1);
    // Kinds outside 1..18 fire nothing and sound nothing.
    for (int kind : {19, 20, 0}) {
        Begin(2, 10, kind);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Explode().size(), 3u) << kind;
        asked = rig->SoundsAsked();
        EXPECT_EQ(std::count_if(asked.begin(), asked.end(), [](const std::string& s) { return s.rfind("bonus_", 0) == 0; }), 0)
            << kind;
    }
}

TEST_F(BonusEffects, AShuffleSwapsPairsAndARecolourSparesTheThrowersColour) {
    Begin(2, 10, 8);
    Explode();
    int shuffling = 0;
    for (int i = 0; i < ROWS * FIELD_COLUMNS; ++i) shuffling += game->Grid().CellAt(i).state == PLST_SHUF;
    EXPECT_EQ(shuffling, 10);

    Begin(2, 10, 12);
    game->Shooter().SetBallColor(1);
    Explode();
    int recolouring = 0;
    for (int i = 0; i < ROWS * FIELD_COLUMNS; ++i) {
        if (game->Grid().CellAt(i).state != PLST_RCLR) continue;
        ++recolouring;
        EXPECT_NE(game->Grid().GetColor(CellPos(i / FIELD_COLUMNS, i % FIELD_COLUMNS, ROWS)), 1);
    }
    EXPECT_EQ(recolouring, 7);
}

}  // namespace
