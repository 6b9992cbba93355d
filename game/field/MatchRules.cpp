/*
 * Decides matches, falls and refills by reading the grid, and keeps its own results in two shared
 * members, the visited marks and the explosion list. A flood fill from one cell sets the marks,
 * and the match tests then count how far the group reaches along that cell's row and column.
 * FindGroup starts both members afresh, and Collect, IsHittable and SettledCandidates then build
 * on them. TestMatch, and so HasMove and MoveCells, wipes the marks but not the list, so it must
 * not run between those steps.
 */
#include "game/field/MatchRules.h"

#include "game/field/FieldGrid.h"

// The early returns come before ClearVisited, so a refused cell leaves the marks of the previous
// fill standing.
bool MatchRules::TestMatch(const FieldGrid& grid, CellPos cell, int colour) {
    if (colour >= BALL_SPECIAL) return false;
    if (!cell.InUse()) return false;
    if (grid.TestSwap(cell, colour) != 0) return false;
    ClearVisited();
    FloodFill(grid, cell, colour, false);
    // The cell itself counts in both sums. A 2 by 2 square gives 2 and 2, so its four balls are no
    // match.
    int inColumn = 0;
    for (int row = 0; row < cell.rows; ++row) inColumn += visited_[row * FIELD_COLUMNS + cell.column];
    int inRow = 0;
    for (int column = 0; column < FIELD_COLUMNS; ++column) inRow += visited_[cell.row * FIELD_COLUMNS + column];
    return inColumn > 2 || inRow > 2;
}

void MatchRules::FloodFill(const FieldGrid& grid, CellPos cell, int colour, bool collect) {
    if (collect) {
        if (!visited_[cell.GridIndex()]) explosion_.push_back(cell);
        colour = grid.GetColor(cell);
    }
    // The mark must be set before spreading: two neighbours would otherwise call each other
    // without end.
    MarkVisited(cell);
    FloodNeighbour(grid, CellPos(cell.row, cell.column + 1, cell.rows), colour, collect);
    FloodNeighbour(grid, CellPos(cell.row, cell.column - 1, cell.rows), colour, collect);
    FloodNeighbour(grid, CellPos(cell.row + 1, cell.column, cell.rows), colour, collect);
    FloodNeighbour(grid, CellPos(cell.row - 1, cell.column, cell.rows), colour, collect);
}

void MatchRules::FloodNeighbour(const FieldGrid& grid, CellPos cell, int colour, bool collect) {
    // The bounds come first: column -1 of row r would be read as column 21 of row r - 1.
    if (!cell.InUse()) return;
    if (visited_[cell.GridIndex()]) return;
    if (!grid.IsMatchable(cell) || grid.GetColor(cell) != colour) return;
    FloodFill(grid, cell, colour, collect);
}

bool MatchRules::HasMove(const FieldGrid& grid, int colour) {
    CellPos c;
    c.SetFirst();
    if (!c.InUse()) return false;
    // The body runs before Next, which is why the first cell needs its own check above.
    do {
        if (grid.GetPlate(c) != 0 && TestMatch(grid, c, colour)) return true;
    } while (c.Next());
    return false;
}

std::vector<CellPos> MatchRules::MoveCells(const FieldGrid& grid, int colour) {
    std::vector<CellPos> out;
    CellPos c;
    c.SetFirst();
    if (!c.InUse()) return out;
    do {
        if (grid.GetPlate(c) != 0 && TestMatch(grid, c, colour)) out.push_back(c);
    } while (c.Next());
    return out;
}

// A false result still leaves the small group listed and marked.
bool MatchRules::FindGroup(const FieldGrid& grid, CellPos cell) {
    ClearVisited();
    explosion_.clear();
    FloodFill(grid, cell, 0, true);
    int inRow = 0;
    int inColumn = 0;
    for (const CellPos& c : explosion_) {
        inRow += c.row == cell.row;
        inColumn += c.column == cell.column;
    }
    return explosion_.size() > 2 && (inRow > 2 || inColumn > 2);
}

// The cell must lie in the grid, as the index is not checked. Appending to the deque invalidates
// iterators, so a loop that collects while walking the list should go by index.
void MatchRules::Collect(CellPos cell) {
    if (!visited_[cell.GridIndex()]) explosion_.push_back(cell);
    MarkVisited(cell);
}

bool MatchRules::IsHittable(const FieldGrid& grid, CellPos cell) const {
    if (!cell.InUse()) return false;
    if (visited_[cell.GridIndex()]) return false;
    if (!grid.GetPlatform(cell)) return false;
    if (grid.GetColor(cell) > BALL_SPECIAL) return false;
    const int state = grid.GetState(cell);
    return state == PLST_FREE || IsSettleMark(state);
}

std::vector<CellPos> MatchRules::SettledCandidates(const FieldGrid& grid, bool coveredOnly) const {
    std::vector<CellPos> out;
    CellPos c;
    c.SetFirst();
    if (!c.InUse()) return out;
    do {
        if (grid.IsSettledBall(c) && !visited_[c.GridIndex()] && (!coveredOnly || grid.GetPlate(c) > 1))
            out.push_back(c);
    } while (c.Next());
    return out;
}

bool MatchRules::IsSpecialBallDown(const FieldGrid& grid, CellPos cell) {
    if (grid.GetColor(cell) != BALL_SPECIAL) return false;
    const CellPos below(cell.row + 1, cell.column, cell.rows);
    return below.row >= cell.rows || grid.GetPlate(below) == 0;
}

std::optional<ColumnFall> MatchRules::FindFall(const FieldGrid& grid, int column) {
    const int rows = FieldRowsInUse();
    int gap = -1;
    // With rows 9 and 8 empty and balls in 7 and 6, the gap stays at 9 and the result is {7, 9}, a
    // fall of two rows.
    for (int row = FIELD_ROWS - 1; row >= 0; --row) {
        const CellPos c(row, column, rows);
        const bool free = row < rows && grid.GetPlate(c) != 0 && grid.GetState(c) == PLST_FREE;
        const int colour = grid.GetColor(c);
        const bool empty = colour == BALL_EMPTY;
        if (gap < 0) {
            if (empty && free) gap = row;
            continue;
        }
        // A hole or a busy cell blocks the column, so balls above it cannot use the gap below.
        if (!free) {
            gap = -1;
            continue;
        }
        if (empty) continue;
        // A ball that cannot fall (colour 9, which only a saved field can bring) closes the
        // gap; marking the gap as awaiting a fall would leave it waiting for good.
        if (colour > BALL_SPECIAL) {
            gap = -1;
            continue;
        }
        return ColumnFall{row, gap};
    }
    return std::nullopt;
}

// The colour limit also rejects BALL_EMPTY (10), so an empty cell ends a falling run.
bool MatchRules::CanFall(const FieldGrid& grid, CellPos cell) {
    return grid.GetPlate(cell) != 0 && grid.GetState(cell) == PLST_FREE && grid.GetColor(cell) <= BALL_SPECIAL;
}

// A vacated cell in state PLST_DROP is refused, because a falling ball will fill it.
bool MatchRules::NeedsRefill(const FieldGrid& grid, CellPos cell) {
    return grid.GetColor(cell) == BALL_EMPTY && grid.GetPlate(cell) != 0 && grid.GetState(cell) == PLST_FREE;
}
