// The rules of play asked of a bare grid, with no game and no play state: the match test and
// the cells its fill visits, the group a settled ball collects, the moves of a colour, where a
// column falls, which cells want a new ball or may be hit by a bonus, and when the special
// ball is collected. Each field is drawn as text, one character per cell.

#include "BallFixture.h"
#include "game/field/FieldGrid.h"
#include "game/field/MatchRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Failures name the rows instead of dumping bytes.
void PrintTo(const ColumnFall& fall, std::ostream* os) { *os << "rows " << fall.top << " up, into " << fall.gap; }

namespace {

using Cells = std::vector<std::pair<int, int>>;

template <typename List>
Cells AsCells(const List& list) {
    Cells out;
    for (const CellPos& c : list) out.emplace_back(c.row, c.column);
    return out;
}

class MatchRulesTest : public test::BallFixture {
protected:
    // Lays a field: a digit is a ball of that colour on a plain board ('9' the colour no ball
    // can fall with), 'a'..'h' a ball of colour 0..7 on a covered board, 'S' the special ball,
    // '-' a plain board without a ball, '.' (and every cell past a row's end) a hole. The
    // states, drawn the same way, make a cell busy ('b', a ball appearing) or give it a settle
    // mark ('m'); every other cell is idle.
    void Lay(const std::vector<std::string>& rows, const std::vector<std::string>& states = {}) {
        Profile::Instance().LevelDesc.rows = static_cast<uint8_t>(rows.size());
        FieldGrid& grid = Grid();
        grid.ClearPlatesAndStates();
        for (size_t r = 0; r < rows.size(); ++r) {
            for (size_t c = 0; c < rows[r].size(); ++c) {
                const CellPos pos(static_cast<int>(r), static_cast<int>(c));
                const char ch = rows[r][c];
                bool placed = true;
                if (ch >= '0' && ch <= '9') placed = grid.PlaceBall(pos, ch - '0', 0, 1);
                if (ch >= 'a' && ch <= 'h') placed = grid.PlaceBall(pos, ch - 'a', 0, 2);
                if (ch == 'S') placed = grid.PlaceBall(pos, BALL_SPECIAL, 0, 1);
                if (ch == '-') grid.SetPlate(pos, 1, false);
                EXPECT_TRUE(placed) << ch;
            }
        }
        rig.Frames(30);
        grid.ClearSettleMarks();
        for (size_t r = 0; r < states.size(); ++r) {
            for (size_t c = 0; c < states[r].size(); ++c) {
                const CellPos pos(static_cast<int>(r), static_cast<int>(c));
                if (states[r][c] == 'b') grid.SetState(pos, PLST_SPWN);
                if (states[r][c] == 'm') grid.SetState(pos, PLST_ARRIVED);
            }
        }
    }
    // Lays each case's field in turn, runs the check on it and clears the field again.
    template <typename Case, size_t N, typename Check>
    void OnEachField(const Case (&cases)[N], Check check) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Lay(c.rows, c.states);
            check(c);
            Grid().Clear();
            DeleteDeadActors();
        }
    }
    FieldGrid& Grid() { return host->Grid(); }
    // The visited cells, in walk order.
    Cells Visited() const {
        Cells out;
        CellPos c;
        c.SetFirst();
        do {
            if (rules.IsVisited(c)) out.emplace_back(c.row, c.column);
        } while (c.Next());
        return out;
    }

    MatchRules rules;
};

TEST_F(MatchRulesTest, AColourMatchesWithThreeOfItsGroupInTheCellsRowOrColumn) {
    struct Case {
        const char* what;
        std::vector<std::string> rows, states;
        CellPos cell;
        int colour;
        bool match;
        Cells visited;  // checked when the test got as far as the fill
    };
    const CellPos a(0, 0);
    const Case cases[] = {
        {"a straight three", {"2112"}, {}, a, 1, true, {{0, 0}, {0, 1}, {0, 2}}},
        {"an L of three", {"21", "1"}, {}, a, 1, false, {{0, 0}, {0, 1}, {1, 0}}},
        {"three in a row with two below", {"211", "1", "1"}, {}, a, 1, true,
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}}},
        {"three of the column joined round the side", {"21", "01", "11", "01", "11"}, {}, a, 1, true,
         {{0, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}, {3, 1}, {4, 0}, {4, 1}}},
        {"three only in another column", {"21", "01", "01"}, {}, a, 1, false, {{0, 0}, {0, 1}, {1, 1}, {2, 1}}},
        {"a hole between", {"21.1"}, {}, a, 1, false, {{0, 0}, {0, 1}}},
        {"no wrap from column 0 into the row above", {".....................1", "211"}, {}, CellPos(1, 0), 1,
         true, {{1, 0}, {1, 1}, {1, 2}}},
        {"no wrap from column 21 into the row below", {"1..................112", "1"}, {}, CellPos(0, 21), 1,
         true, {{0, 19}, {0, 20}, {0, 21}}},
        {"a busy ball stops the fill", {"2111"}, {"..b."}, a, 1, false, {{0, 0}, {0, 1}}},
        {"a just settled ball joins", {"2111"}, {"..m."}, a, 1, true, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {"the special ball never joins", {"21S1"}, {}, a, 1, false, {{0, 0}, {0, 1}}},
        {"the special colour", {"2888"}, {}, a, BALL_SPECIAL, false, {}},
        {"the ball's own colour", {"1111"}, {}, a, 1, false, {}},
        {"on the special ball", {"S111"}, {}, a, 1, false, {}},
        {"on an empty board", {"-111"}, {}, a, 1, false, {}},
        {"on a busy ball", {"2111"}, {"b"}, a, 1, false, {}},
    };
    OnEachField(cases, [&](const Case& c) {
        rules.ClearVisited();
        EXPECT_EQ(rules.TestMatch(Grid(), c.cell, c.colour), c.match);
        EXPECT_EQ(Visited(), c.visited);
    });
}

TEST_F(MatchRulesTest, TheMovesOfAColourAreTheBoardCellsItMatchesOn) {
    struct Case {
        const char* what;
        std::vector<std::string> rows, states;
        int colour;
        Cells moves;
    };
    const Case cases[] = {
        {"both ends of a pair", {"2112", "3"}, {}, 1, {{0, 0}, {0, 3}}},
        {"a covered ball is a board too", {"a112"}, {}, 1, {{0, 0}, {0, 3}}},
        {"a busy ball is no move", {"2112"}, {"b"}, 1, {{0, 3}}},
        {"a colour with no move", {"2112", "3"}, {}, 3, {}},
        {"the special colour", {"2888"}, {}, BALL_SPECIAL, {}},
    };
    OnEachField(cases, [&](const Case& c) {
        EXPECT_EQ(AsCells(rules.MoveCells(Grid(), c.colour)), c.moves);
        EXPECT_EQ(rules.HasMove(Grid(), c.colour), !c.moves.empty());
    });
}

TEST_F(MatchRulesTest, AGroupIsCollectedRightLeftDownUpAndExplodesWithThreeInALine) {
    struct Case {
        const char* what;
        std::vector<std::string> rows, states;
        CellPos start;
        bool explodes;
        Cells explosion;
    };
    const Case cases[] = {
        {"a row of three from its end", {"111"}, {}, CellPos(0, 0), true, {{0, 0}, {0, 1}, {0, 2}}},
        {"a row of three from its middle", {"0111"}, {}, CellPos(0, 2), true, {{0, 2}, {0, 3}, {0, 1}}},
        {"an L of three", {"11", "1"}, {}, CellPos(0, 0), false, {{0, 0}, {0, 1}, {1, 0}}},
        {"a column up from its foot", {"1", "1", "1"}, {}, CellPos(2, 0), true, {{2, 0}, {1, 0}, {0, 0}}},
        {"a busy ball is left out", {"111"}, {".b."}, CellPos(0, 0), false, {{0, 0}}},
        {"the special ball is left out", {"11S1"}, {}, CellPos(0, 0), false, {{0, 0}, {0, 1}}},
    };
    OnEachField(cases, [&](const Case& c) {
        // Whatever an earlier search left is forgotten.
        rules.Collect(CellPos(0, 21));
        EXPECT_EQ(rules.FindGroup(Grid(), c.start), c.explodes);
        EXPECT_EQ(AsCells(rules.Explosion()), c.explosion);
    });
}

TEST_F(MatchRulesTest, EachColumnFallsOneRunIntoTheEmptyCellsBelowIt) {
    struct Case {
        const char* what;
        std::vector<std::string> rows, states;  // one column: a character per row, top first
        std::optional<ColumnFall> fall;
    };
    const Case cases[] = {
        {"one ball over one empty cell", {"1", "-"}, {}, ColumnFall{0, 1}},
        {"over two empty cells", {"1", "-", "-"}, {}, ColumnFall{0, 2}},
        {"the lowest run first", {"1", "-", "1", "-"}, {}, ColumnFall{2, 3}},
        {"a run of two", {"1", "2", "-"}, {}, ColumnFall{1, 2}},
        {"the special ball falls", {"S", "-"}, {}, ColumnFall{0, 1}},
        {"a hole stops the fall", {"1", ".", "-"}, {}, std::nullopt},
        {"a busy ball does not fall", {"1", "-"}, {"b"}, std::nullopt},
        {"a busy empty cell takes no ball", {"1", "-"}, {".", "b"}, std::nullopt},
        {"a ball that cannot fall closes the gap", {"9", "-"}, {}, std::nullopt},
        {"the gap above one that cannot fall", {"1", "-", "9", "-"}, {}, ColumnFall{0, 1}},
        {"no empty cell", {"1", "1"}, {}, std::nullopt},
        {"nothing above the empty cell", {"-", "1"}, {}, std::nullopt},
    };
    OnEachField(cases, [&](const Case& c) {
        EXPECT_EQ(MatchRules::FindFall(Grid(), 0), c.fall);
        EXPECT_EQ(MatchRules::FindFall(Grid(), 1), std::nullopt);
    });
}

TEST_F(MatchRulesTest, CellsAnswerWhetherTheyFallAreRefilledOrMayBeHit) {
    // Row 0: ball, special, covered ball, colour 9, empty board, just settled, busy, and a
    // ball the chain has reached; then a hole. Row 1: a busy empty board.
    Lay({"1Sa9-111.", "-"}, {".....mb.", "b"});
    rules.Collect(CellPos(0, 7));
    rules.Collect(CellPos(0, 7));
    EXPECT_EQ(AsCells(rules.Explosion()), (Cells{{0, 7}}));
    struct Case {
        CellPos cell;
        bool falls, refill, hittable;
    };
    const Case cases[] = {
        {CellPos(0, 0), true, false, true},   {CellPos(0, 1), true, false, true},
        {CellPos(0, 2), true, false, true},   {CellPos(0, 3), false, false, false},
        {CellPos(0, 4), false, true, false},  {CellPos(0, 5), false, false, true},
        {CellPos(0, 6), false, false, false}, {CellPos(0, 7), true, false, false},
        {CellPos(0, 8), false, false, false}, {CellPos(1, 0), false, false, false},
        {CellPos(2, 0), false, false, false}, {CellPos(0, -1), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.cell.row) << "," << int(c.cell.column));
        EXPECT_EQ(MatchRules::CanFall(Grid(), c.cell), c.falls);
        EXPECT_EQ(MatchRules::NeedsRefill(Grid(), c.cell), c.refill);
        EXPECT_EQ(rules.IsHittable(Grid(), c.cell), c.hittable);
    }
    // A random effect draws among the idle balls it has not reached, colour 9 included.
    EXPECT_EQ(AsCells(rules.SettledCandidates(Grid(), false)), (Cells{{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
    EXPECT_EQ(AsCells(rules.SettledCandidates(Grid(), true)), (Cells{{0, 2}}));
}

TEST_F(MatchRulesTest, TheSpecialBallIsCollectedOnTheBottomRowOrAboveAHole) {
    Lay({"SSS.1", "1.-", "..S"});
    struct Case {
        CellPos cell;
        bool down;
    };
    const Case cases[] = {
        {CellPos(0, 0), false},  // a ball below
        {CellPos(0, 1), true},   // a hole below
        {CellPos(0, 2), false},  // an empty board below
        {CellPos(2, 2), true},   // the bottom row in use
        {CellPos(0, 3), false},  // no ball
        {CellPos(0, 4), false},  // an ordinary ball above a hole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.cell.column));
        EXPECT_EQ(MatchRules::IsSpecialBallDown(Grid(), c.cell), c.down);
    }
}

}  // namespace
