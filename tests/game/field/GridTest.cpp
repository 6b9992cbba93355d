// The field grid: its screen mapping, its queries, the two field texts and the bonus flyers,
// on the rig's null device over the generated data set, with ticks driven one frame at a time.

#include "FieldTestHost.h"
#include "GameRig.h"
#include "engine/anim/SlideShowFX.h"
#include "engine/app/Settings.h"
#include "engine/particles/EffectLibrary.h"
#include "engine/scene/LogicTick.h"
#include "game/field/CellPos.h"
#include "game/field/FieldGrid.h"
#include "game/field/FieldObject.h"
#include "game/field/Platform.h"
#include "game/profile/Profile.h"
#include "platform/crt/CrtRandom.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(rig.Start());
        LoadEffectLibrary();
        Level(3, 64, 0);
        Profile::Instance().UserRecord.UserBonusSelected = {0, 0, 0};
        crt::srand(1);
        host = new test::FieldTestHost;
    }
    void TearDown() override {
        host->Kill();
        DeleteDeadActors();
        EffectLibrary::Instance().Clear();
    }

    static void Level(int rows, int scalefactor, int bonusLevel) {
        LevelDesc& level = Profile::Instance().LevelDesc;
        level.rows = static_cast<uint8_t>(rows);
        level.scalefactor = scalefactor;
        level.isbonuslvl = bonusLevel;
    }
    FieldGrid& Grid() { return host->Grid(); }
    // Long enough for every appearing ball to have entered its cell.
    void Settle() {
        rig.Frames(26);
        Grid().ClearSettleMarks();
    }
    Platform* Settled(CellPos pos, int colour, int plate = 1) {
        EXPECT_TRUE(Grid().PlaceBall(pos, colour, 0, plate));
        Settle();
        return Grid().GetPlatform(pos);
    }
    // A one-row layout text: every cell a plain ball of colour (column % 4), cell 0 replaced.
    static std::string OneRow(const std::string& cell0) {
        std::ostringstream text;
        text << cell0;
        for (int c = 1; c < FIELD_COLUMNS; ++c) text << ' ' << c << ' ' << c % 4 << " 0 1";
        return text.str();
    }

    test::GameRig rig;
    test::FieldTestHost* host = nullptr;
};

TEST_F(GridTest, CellScreenPositionsFollowTheScaleFactor) {
    struct Case { int scalefactor, column, row, x, y; };
    const Case cases[] = {
        {64, 0, 0, 41, 41},
        {64, 21, 17, 1385, 1129},
        {28, 21, 17, 629, 517},
        {29, 3, 2, 128, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scalefactor);
        Profile::Instance().LevelDesc.scalefactor = c.scalefactor;
        EXPECT_EQ(CellScreenX(c.column), c.x);
        EXPECT_EQ(CellScreenY(c.row), c.y);
    }
    Profile::Instance().LevelDesc.scalefactor = 29;
    EXPECT_EQ(CellHalf(), 14);
}

// Each query against one cell in each of the situations the play rules tell apart.
TEST_F(GridTest, QueriesTellBallsHolesAndMarksApart) {
    struct Case {
        const char* what;
        int colour;  // -1: a hole
        int state;
        int swapColour;
        bool settled, matchable;
        int swap;
    };
    const Case cases[] = {
        {"at rest", 1, 0, 2, true, true, 0},
        {"animating", 1, 3, 2, false, false, 1},
        {"mark 10", 1, 10, 2, false, true, 1},
        {"mark 11", 1, 11, 2, false, true, 1},
        {"mark 105", 1, 105, 2, false, true, 1},
        {"hole", -1, 0, 2, false, false, 2},
        {"special ball", BALL_SPECIAL, 0, 2, true, true, 1},
        {"same colour", 2, 0, 2, true, true, 1},
    };
    const CellPos pos(1, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Grid().Clear();
        Grid().ClearPlatesAndStates();
        rig.Frames(1);
        if (c.colour >= 0) {
            ASSERT_NE(Settled(pos, c.colour), nullptr);
            Grid().SetState(pos, c.state);
            EXPECT_EQ(Grid().GetColor(pos), c.colour);
            EXPECT_EQ(Grid().GetPlate(pos), 1);
        } else {
            EXPECT_FALSE(Grid().PlaceBall(pos, BALL_EMPTY, 0, 3));
            EXPECT_EQ(Grid().GetPlatform(pos), nullptr);
            EXPECT_EQ(Grid().GetColor(pos), BALL_EMPTY);
            EXPECT_EQ(Grid().GetPlate(pos), 0);
        }
        EXPECT_EQ(Grid().GetState(pos), c.state);
        EXPECT_EQ(Grid().IsSettledBall(pos), c.settled);
        EXPECT_EQ(Grid().IsMatchable(pos), c.matchable);
        EXPECT_EQ(Grid().TestSwap(pos, c.swapColour), c.swap);
        EXPECT_EQ(Grid().IsSettled(), c.state == 0);
    }
}

TEST_F(GridTest, OffGridPositionsAreNoBall) {
    Grid().SetState(CellPos(0, 0), 5);  // the walls of the grid must not alias this cell
    Grid().SetPlate(CellPos(0, 0), 2, false);
    for (CellPos pos : {CellPos(-1, 0), CellPos(18, 0), CellPos(0, -1), CellPos(0, 22), CellPos(-1, 22)}) {
        SCOPED_TRACE(testing::Message() << int(pos.row) << "," << int(pos.column));
        EXPECT_EQ(pos.GetIndex(), -1);
        EXPECT_EQ(Grid().GetState(pos), 0);
        EXPECT_EQ(Grid().GetPlate(pos), 0);
        EXPECT_FALSE(Grid().IsSettledBall(pos));
        EXPECT_FALSE(Grid().IsMatchable(pos));
        Grid().SetState(pos, 7);  // ignored
    }
    EXPECT_EQ(Grid().GetState(CellPos(0, 0)), 5);
    EXPECT_EQ(CellPos(2, 21).GetIndex(), 2 * 22 + 21);
    EXPECT_EQ(CellPos(3, 0).GetIndex(), -1);  // in the grid, beyond the rows in use
}

TEST_F(GridTest, ClearedLooksAtAllEighteenRows) {
    EXPECT_TRUE(Grid().IsCleared());
    Grid().SetPlate(CellPos(17, 21, 18), 2, false);  // far beyond the 3 rows in use
    EXPECT_FALSE(Grid().IsCleared());
    Grid().SetPlate(CellPos(17, 21, 18), 1, false);
    EXPECT_TRUE(Grid().IsCleared());
}

// Column 0: the cell under the landing ball and its neighbour are vacated, then a waiting
// ball stops the walk. Column 1: a busy cell stops it before the vacated cell above.
TEST_F(GridTest, FreeDropRunAboveFreesTheVacatedRunUpToTheNextBall) {
    Level(5, 64, 0);
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 2; ++column) ASSERT_TRUE(Grid().PlaceBall(CellPos(row, column), 1, 0, 1));
    Settle();
    Grid().SetState(CellPos(0, 0), PLST_DROP);
    Grid().SetState(CellPos(1, 0), PLST_DROP);  // a ball waiting to fall
    Grid().KillPlatform(CellPos(2, 0));
    Grid().KillPlatform(CellPos(3, 0));
    Grid().KillPlatform(CellPos(1, 1));
    Grid().SetState(CellPos(2, 1), 4);
    Grid().KillPlatform(CellPos(3, 1));
    rig.Frames(1);
    EXPECT_EQ(Grid().GetPlatform(CellPos(2, 0)), nullptr);

    Grid().FreeDropRunAbove(CellPos(4, 0));
    Grid().FreeDropRunAbove(CellPos(4, 1));
    const int want[5][2] = {{PLST_DROP, 0}, {PLST_DROP, PLST_DROP}, {0, 4}, {0, 0}, {0, 0}};
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(Grid().GetState(CellPos(row, column)), want[row][column]) << row << "," << column;
    // From the top row there is nothing above to walk.
    Grid().FreeDropRunAbove(CellPos(0, 0));
    EXPECT_EQ(Grid().GetState(CellPos(0, 0)), PLST_DROP);
}

// One row of layout whose cell 0 is the case; the other 21 cells are plain balls.
TEST_F(GridTest, LayoutTextPlacesBallsPlatesAndBonuses) {
    struct Case {
        const char* what;
        std::string text;
        int bonusLevel;
        std::array<int32_t, 3> slots;
        int parity;  // of the first rand() draw: 0 even, 1 odd, -1 any
        int placed;
        int colour;  // of cell 0, BALL_EMPTY: no platform
        int bonus, plate;
    };
    const Case cases[] = {
        {"empty cell, normal level", OneRow("0 10 0 3"), 0, {0, 0, 0}, -1, 21, BALL_EMPTY, 0, 0},
        {"empty cell, bonus level", OneRow("0 10 0 3"), 1, {0, 0, 0}, -1, 21, BALL_EMPTY, 0, 3},
        {"code 2, even draw", OneRow("0 4 2 2"), 0, {5, 0, 9}, 0, 22, 4, 5, 2},
        {"code 2, odd draw", OneRow("0 4 2 2"), 0, {5, 0, 9}, 1, 22, 4, 9, 2},
        {"code 1, own slot", OneRow("0 4 1 1"), 0, {6, 0, 9}, -1, 22, 4, 6, 1},
        {"code 3, no slots", OneRow("0 4 3 1"), 0, {0, 0, 0}, -1, 22, 4, 0, 1},
        {"code 7", OneRow("0 4 7 1"), 0, {5, 6, 9}, -1, 22, 4, 0, 1},
        {"code 1, bonus level", OneRow("0 4 1 4"), 1, {5, 6, 9}, -1, 22, 4, 0, 4},
        {"colour 9", OneRow("0 9 0 1"), 0, {0, 0, 0}, -1, 22, 9, 0, 1},
        {"colour -1", OneRow("0 -1 0 2"), 1, {0, 0, 0}, -1, 21, BALL_EMPTY, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Grid().Clear();
        Grid().ClearPlatesAndStates();
        rig.Frames(1);
        Level(1, 64, c.bonusLevel);
        Profile::Instance().LevelDesc.LevelScheme = c.text;
        Profile::Instance().UserRecord.UserBonusSelected = c.slots;
        if (c.parity >= 0) {
            int seed = 1;
            for (;; ++seed) {
                crt::srand(seed);
                if (crt::rand() % 2 == c.parity) break;
            }
            crt::srand(seed);
        }
        EXPECT_EQ(Grid().LoadLevelScheme(), c.placed);
        Settle();
        const CellPos cell0(0, 0);
        EXPECT_EQ(Grid().GetColor(cell0), c.colour);
        EXPECT_EQ(Grid().GetPlate(cell0), c.plate);
        if (Platform* p = Grid().GetPlatform(cell0)) {
            EXPECT_EQ(p->GetBall().GetBonus(), c.bonus);
        }
        EXPECT_EQ(Grid().GetColor(CellPos(0, 5)), 1);
        EXPECT_EQ(Grid().GetPlate(CellPos(0, 5)), 1);
    }
}

// A text that runs short, or holds something that is not a number, leaves the rest of the
// cells in use as colour-0 balls without a plate; numbers beyond the cells in use are unused.
TEST_F(GridTest, ShortOrBrokenLayoutTextsCountAsZeros) {
    struct Case {
        const char* what;
        std::string text;
        int placed;
        std::vector<std::array<int, 3>> cells;  // colour, plate, bonus of columns 0, 1, 2
    };
    const Case cases[] = {
        {"short", "0 3", 22, {{3, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        {"bad token", "0 3 0 2 1 x 0 1 2 4 0 3", 22, {{3, 2, 0}, {0, 0, 0}, {0, 0, 0}}},
        {"trailing garbage", OneRow("0 5 0 2") + " 99 7 0 4 zz", 22, {{5, 2, 0}, {1, 1, 0}, {2, 1, 0}}},
        // Saturates: no ball colour, so a hole; the reading goes on.
        {"number too large", "0 99999999999999999999 0 2 1 2 0 1", 21, {{BALL_EMPTY, 0, 0}, {2, 1, 0}, {0, 0, 0}}},
        {"empty", "", 0, {{BALL_EMPTY, 0, 0}, {BALL_EMPTY, 0, 0}, {BALL_EMPTY, 0, 0}}},
    };
    Level(1, 64, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Grid().Clear();
        Grid().ClearPlatesAndStates();
        rig.Frames(1);
        Profile::Instance().LevelDesc.LevelScheme = c.text;
        EXPECT_EQ(Grid().LoadLevelScheme(), c.placed);
        Settle();
        for (int column = 0; column < 3; ++column) {
            const CellPos pos(0, column);
            EXPECT_EQ(Grid().GetColor(pos), c.cells[column][0]) << column;
            EXPECT_EQ(Grid().GetPlate(pos), c.cells[column][1]) << column;
        }
        EXPECT_EQ(Grid().GetPlatform(CellPos(1, 0)), nullptr);  // nothing beyond the rows in use
    }
}

TEST_F(GridTest, ReadFieldTextKeepsToTheRowsAsked) {
    EXPECT_EQ(ReadFieldText("", 2).size(), 44u);
    EXPECT_EQ(ReadFieldText("0 1 2 3", 0).size(), 0u);
    EXPECT_EQ(ReadFieldText("0 1 2 3", 40).size(), static_cast<size_t>(FIELD_CELLS));
    EXPECT_EQ(ReadFieldText("0 1 2 3", -4).size(), 0u);
    const std::vector<SchemeCell> cells = ReadFieldText("7 1 2 3 8 4 5", 1);
    ASSERT_EQ(cells.size(), 22u);
    EXPECT_EQ(cells[0].position, 7);
    EXPECT_EQ(cells[0].colour, 1);
    EXPECT_EQ(cells[0].bonus, 2);
    EXPECT_EQ(cells[0].plate, 3);
    EXPECT_EQ(cells[1].colour, 4);
    EXPECT_EQ(cells[1].bonus, 5);
    EXPECT_EQ(cells[1].plate, 0);
}

// One row at rest: a hole, a ball with a bonus on a cover and plain balls, written as 88
// numbers each followed by a space, saved, and read back into the same field.
TEST_F(GridTest, SerializedFieldRoundTripsThroughTheUsersFile) {
    Level(1, 64, 0);
    Profile::Instance().UserRecord.UserBonusSelected = {5, 0, 9};
    std::string layout = OneRow("0 10 0 3");
    layout.replace(layout.find(" 3 3 0 1"), 8, " 3 2 1 2");
    Profile::Instance().LevelDesc.LevelScheme = layout;
    ASSERT_EQ(Grid().LoadLevelScheme(), 21);
    Settle();

    Grid().SerializeField();
    std::string want = "0 10 0 0 ";
    for (int c = 1; c < FIELD_COLUMNS; ++c) {
        want += std::to_string(c) + ' ';
        want += c == 3 ? "2 5 2 " : std::to_string(c % 4) + " 0 1 ";
    }
    const std::string text = Grid().GetSerializedField();
    EXPECT_EQ(text, want);
    std::istringstream numbers(text);
    int n = 0;
    for (std::string piece; numbers >> piece;) ++n;
    EXPECT_EQ(n, 88);

    ASSERT_TRUE(Profile::Instance().SelectUsersIni());
    Profile::Instance().LastActiveUser = 2;
    Grid().WriteSavedField();
    // The settings file keeps no trailing blanks of a value; the reader needs none.
    EXPECT_EQ(ReadIniString("User2", "Game_Field", "") + ' ', want);

    Grid().Clear();
    rig.Frames(1);
    ASSERT_EQ(Grid().GetPlatform(CellPos(0, 3)), nullptr);
    EXPECT_EQ(Grid().ReadSavedField(), 21);
    Settle();
    EXPECT_EQ(Grid().GetPlatform(CellPos(0, 0)), nullptr);
    EXPECT_EQ(Grid().GetPlate(CellPos(0, 0)), 0);
    ASSERT_NE(Grid().GetPlatform(CellPos(0, 3)), nullptr);
    EXPECT_EQ(Grid().GetPlatform(CellPos(0, 3))->GetBall().GetBonus(), 5);
    Grid().SerializeField();
    EXPECT_EQ(Grid().GetSerializedField(), want);

    // Another user has no saved field: nothing is placed, and the old field's plates go.
    Profile::Instance().LastActiveUser = 3;
    Grid().Clear();
    rig.Frames(1);
    EXPECT_EQ(Grid().ReadSavedField(), 0);
    EXPECT_EQ(Grid().GetPlate(CellPos(0, 3)), 0);
    EXPECT_EQ(Grid().GetPlatform(CellPos(0, 3)), nullptr);
    ASSERT_TRUE(Profile::Instance().SelectMainIni());
}

// A saved field placed in a bonus level keeps an empty cell's plate and drops the bonuses.
TEST_F(GridTest, SavedFieldInABonusLevelKeepsPlatesAndDropsBonuses) {
    Level(1, 64, 1);
    ASSERT_TRUE(Profile::Instance().SelectUsersIni());
    WriteIniString("User0", "Game_Field", OneRow("0 10 0 3 1 2 7 2").c_str());
    Profile::Instance().LastActiveUser = 0;
    EXPECT_EQ(Grid().ReadSavedField(), 21);
    Settle();
    EXPECT_EQ(Grid().GetPlatform(CellPos(0, 0)), nullptr);
    EXPECT_EQ(Grid().GetPlate(CellPos(0, 0)), 3);
    ASSERT_NE(Grid().GetPlatform(CellPos(0, 1)), nullptr);
    EXPECT_EQ(Grid().GetPlatform(CellPos(0, 1))->GetBall().GetBonus(), 0);
    ASSERT_TRUE(Profile::Instance().SelectMainIni());
}

// The flight to the score lasts trunc(distance) × 80 / 600 ticks.
TEST_F(GridTest, BonusFlyerFliesForItsDistance) {
    struct Case { int x, y, ticks; };
    for (const Case& c : {Case{41, 41, 9}, Case{657, 517, 101}}) {
        SCOPED_TRACE(c.ticks);
        Grid().KillFlyers();
        Grid().LaunchBonusFlyer(c.x, c.y);
        ASSERT_EQ(Grid().Flyers().size(), 1u);
        SlideShowFX* flyer = Grid().Flyers()[0];
        EXPECT_EQ(flyer->GetFXSprite()->GetLayer(), 195);
        int ticks = -1;
        for (int t = 0; t <= 200; ++t) {
            if (flyer->GetFXSprite()->GetX() == 100 && flyer->GetFXSprite()->GetY() == 0) {
                ticks = t;
                break;
            }
            rig.Frames(1);
        }
        EXPECT_EQ(ticks, c.ticks);
    }
}

// An arrived flyer is tidied away when the next one starts, one per launch.
TEST_F(GridTest, ArrivedFlyersAreRemovedOnePerLaunch) {
    Grid().LaunchBonusFlyer(41, 41);
    Grid().LaunchBonusFlyer(41, 41);
    rig.Frames(30);
    Grid().LaunchBonusFlyer(41, 105);
    EXPECT_EQ(Grid().Flyers().size(), 2u);
    Grid().LaunchBonusFlyer(41, 105);
    EXPECT_EQ(Grid().Flyers().size(), 2u);
    Grid().KillFlyers();
    EXPECT_TRUE(Grid().Flyers().empty());
    rig.Frames(1);
}

}  // namespace
