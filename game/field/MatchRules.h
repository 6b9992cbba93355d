#pragma once
// The rules of play as questions to the grid: whether a colour given to a cell makes a group,
// which balls a settled ball's group holds, whether a colour has a move anywhere, where a
// column's balls fall, which cells want a new ball, and which balls a bonus effect may reach.
// It changes no cell and moves no ball; the play state acts on its answers.
//
// The flood fill keeps its marks here between calls: the visited cells of the last fill and
// the explosion list, the cells of a group followed by the cells its bonuses reached (each
// reached once, as marking them visited bars a second visit).

#include "game/field/CellPos.h"
#include "game/field/FieldTypes.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

class FieldGrid;

// A state of 10 or more: the ball's animation ended in the previous tick.
inline bool IsSettleMark(int state) { return state >= PLST_FIRST_SETTLE_MARK; }

// The run of balls of a column that falls: from row `top` up, into the empty cells down to
// row `gap`.
struct ColumnFall {
    int top = 0;
    int gap = 0;
    bool operator==(const ColumnFall&) const = default;
};

class MatchRules {
public:
    // Giving the cell's ball that colour makes at least three of the group in the cell's row
    // or in its column (joined through the group, not necessarily side by side). Leaves the
    // group's cells visited.
    bool TestMatch(const FieldGrid& grid, CellPos cell, int colour);
    // Marks the cell visited and spreads right, left, down and up through matchable balls of
    // the colour. Collecting, the cell joins the explosion list and its own ball's colour is
    // followed instead of the argument.
    void FloodFill(const FieldGrid& grid, CellPos cell, int colour, bool collect);
    void FloodNeighbour(const FieldGrid& grid, CellPos cell, int colour, bool collect);
    // Some board cell in use has a move with the colour.
    bool HasMove(const FieldGrid& grid, int colour);
    // The board cells in use that have a move with the colour, in walk order.
    std::vector<CellPos> MoveCells(const FieldGrid& grid, int colour);
    // Collects the group of the cell's ball into a fresh explosion list; true when it
    // explodes (more than two cells, and more than two in the cell's row or column).
    bool FindGroup(const FieldGrid& grid, CellPos cell);

    // The cell joins the explosion list unless it was visited, and is marked visited.
    void Collect(CellPos cell);
    // A bonus effect may reach the cell: in use, not visited, a ball (ordinary or special) that
    // is idle or just settled.
    bool IsHittable(const FieldGrid& grid, CellPos cell) const;
    // The settled, unvisited balls of the cells in use (on covered cells only, if asked), in
    // walk order.
    std::vector<CellPos> SettledCandidates(const FieldGrid& grid, bool coveredOnly) const;

    bool IsVisited(CellPos cell) const { return cell.InGrid() && visited_[cell.GridIndex()] != 0; }
    void ClearVisited() { visited_.fill(0); }
    const std::deque<CellPos>& Explosion() const { return explosion_; }

    // The special ball is collected once it rests on the bottom row in use or above a hole.
    static bool IsSpecialBallDown(const FieldGrid& grid, CellPos cell);
    // The first run of balls of the column that can fall, if any: walking up from the bottom
    // row, an empty free cell opens a gap, a cell that is not free or a ball that cannot fall
    // closes it, and the first ball above an open gap falls. One run per column and tick.
    static std::optional<ColumnFall> FindFall(const FieldGrid& grid, int column);
    // A ball that falls with its run: on a board, idle, of a colour up to the special ball.
    static bool CanFall(const FieldGrid& grid, CellPos cell);
    // An idle board cell without a ball.
    static bool NeedsRefill(const FieldGrid& grid, CellPos cell);

private:
    void MarkVisited(CellPos cell) { visited_[cell.GridIndex()] = 1; }

    std::array<uint8_t, FIELD_CELLS> visited_{};
    std::deque<CellPos> explosion_;
};
