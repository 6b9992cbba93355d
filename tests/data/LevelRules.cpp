/*
 * Turns the text of a level into a Layout and reports, as readable faults, what would make such a
 * layout unplayable. Parsing fills the grid cell by cell; checking then walks the grid, counts
 * what it finds and finally asks about groups and moves. Both of those questions rest on one flood
 * fill, run with the colour a cell has or with a colour it might be given. The checks leave the
 * layout unchanged, and an empty fault list means that nothing was found.
 */
#include "LevelRules.h"

#include <charconv>
#include <sstream>

namespace data {

namespace {

// The bounds are tested before the cell is read, so callers may pass neighbours that lie off the
// grid.
bool Joins(const Layout& layout, int row, int column, int colour) {
    if (row < 0 || row >= layout.rows || column < 0 || column >= FIELD_COLUMNS) return false;
    const LayoutCell& cell = layout.At(row, column);
    return cell.plate != 0 && cell.HasBall() && cell.colour == colour;
}

std::string Where(int row, int column) {
    return "(" + std::to_string(row) + ", " + std::to_string(column) + ")";
}

}  // namespace

// Each cell is four numbers: its index, colour, bonus and plate. A token such as 12x is refused
// because the conversion must consume it whole, and then no cell is filled.
Layout ParseLevelScheme(const std::string& text, int rows, bool bonusLevel, std::vector<std::string>& faults) {
    Layout layout;
    layout.rows = rows;
    layout.bonusLevel = bonusLevel;
    std::vector<int> numbers;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        int value = 0;
        const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
        if (ec != std::errc() || end != token.data() + token.size()) {
            faults.push_back("not a number: " + token);
            return layout;
        }
        numbers.push_back(value);
    }
    const size_t want = static_cast<size_t>(rows) * FIELD_COLUMNS * 4;
    if (numbers.size() != want)
        faults.push_back("holds " + std::to_string(numbers.size()) + " numbers, not " + std::to_string(want));
    // A wrong count is reported but does not stop the reading. Ten numbers give two cells, since
    // the group at 8 would need an element 11; groups beyond the last cell are ignored.
    for (size_t i = 0; i + 3 < numbers.size() && i / 4 < static_cast<size_t>(rows) * FIELD_COLUMNS; i += 4) {
        const int index = static_cast<int>(i / 4);
        // Position decides which cell is filled; the written index is only compared with it.
        if (numbers[i] != index)
            faults.push_back("cell " + std::to_string(index) + " is written as " + std::to_string(numbers[i]));
        LayoutCell& cell = layout.cells[index];
        cell.colour = numbers[i + 1];
        cell.bonus = numbers[i + 2];
        cell.plate = numbers[i + 3];
        // Outside bonus levels a cell without a ball becomes a hole, which the later checks skip.
        if (!cell.HasBall() && !bonusLevel) cell.plate = 0;
    }
    return layout;
}

// The starting cell counts as the given colour whatever it holds, so a move can be tried without
// altering the layout. Only group members in the start's own row or column count: from (2, 3),
// joining (2, 4) and (2, 5) makes inRow 3 and explodes, while joining (2, 4) and (3, 3) leaves
// both counts at 2.
bool WouldExplode(const Layout& layout, int row, int column, int colour) {
    std::array<bool, FIELD_ROWS * FIELD_COLUMNS> visited{};
    std::vector<std::pair<int, int>> todo{{row, column}};
    visited[row * FIELD_COLUMNS + column] = true;
    int inRow = 0, inColumn = 0;
    while (!todo.empty()) {
        const auto [r, c] = todo.back();
        todo.pop_back();
        if (r == row) ++inRow;
        if (c == column) ++inColumn;
        const std::pair<int, int> next[] = {{r, c + 1}, {r, c - 1}, {r + 1, c}, {r - 1, c}};
        for (const auto& [nr, nc] : next) {
            if (!Joins(layout, nr, nc, colour) || visited[nr * FIELD_COLUMNS + nc]) continue;
            // Marked when pushed, not when popped, or a cell reached from two neighbours could be
            // counted twice.
            visited[nr * FIELD_COLUMNS + nc] = true;
            todo.push_back({nr, nc});
        }
    }
    return inRow > 2 || inColumn > 2;
}

bool HasExplodingGroup(const Layout& layout) {
    for (int r = 0; r < layout.rows; ++r)
        for (int c = 0; c < FIELD_COLUMNS; ++c) {
            const LayoutCell& cell = layout.At(r, c);
            if (cell.plate != 0 && cell.HasBall() && cell.colour < COLOR_SPECIAL && WouldExplode(layout, r, c, cell.colour))
                return true;
        }
    return false;
}

bool HasMove(const Layout& layout, int colors) {
    for (int k = 0; k < colors; ++k)
        for (int r = 0; r < layout.rows; ++r)
            for (int c = 0; c < FIELD_COLUMNS; ++c) {
                const LayoutCell& cell = layout.At(r, c);
                // The exchange is refused on holes, the special ball and a ball of the same colour.
                if (cell.plate == 0 || !cell.HasBall() || cell.colour == COLOR_SPECIAL || cell.colour == k) continue;
                if (WouldExplode(layout, r, c, k)) return true;
            }
    return false;
}

std::vector<std::string> CheckLayout(const Layout& layout, int colors, int scalefactor) {
    std::vector<std::string> faults;
    int covered = 0, ordinary = 0, special = 0;
    for (int r = 0; r < layout.rows; ++r)
        for (int c = 0; c < FIELD_COLUMNS; ++c) {
            const LayoutCell& cell = layout.At(r, c);
            if (cell.plate < 0 || cell.plate > 4) faults.push_back("plate " + std::to_string(cell.plate) + " at " + Where(r, c));
            // Holes may lie outside the field. With a scalefactor of 50, column 12 ends at 691 and
            // fits, but column 13 ends at 741 and does not.
            if (cell.plate == 0) continue;
            // The field must end left of the thrower column and above the bottom rim.
            if (41 + (c + 1) * scalefactor > 695 || 41 + (r + 1) * scalefactor > 590)
                faults.push_back("board cell off the field at " + Where(r, c));
            if (cell.plate >= 2) ++covered;
            if (!cell.HasBall()) continue;
            if (cell.colour == COLOR_SPECIAL) {
                ++special;
                const bool bottom = r == layout.rows - 1;
                // The bottom row is tested first because it has no row below to read.
                if (bottom || layout.At(r + 1, c).plate == 0)
                    faults.push_back("special ball collected at once at " + Where(r, c));
            } else if (cell.colour == 9 || cell.colour >= colors) {
                faults.push_back("colour " + std::to_string(cell.colour) + " not below colors at " + Where(r, c));
            } else {
                ++ordinary;
            }
            if (layout.bonusLevel && cell.bonus != 0) faults.push_back("bonus code in a bonus level at " + Where(r, c));
        }
    // Bonus levels return here, so covered cells, starting groups and moves are not judged for
    // them.
    if (layout.bonusLevel) {
        if (ordinary == 0) faults.push_back("bonus level without an ordinary ball");
        if (special == 0) faults.push_back("bonus level without a special ball");
        return faults;
    }
    if (covered == 0) faults.push_back("no covered cell: won at once");
    if (HasExplodingGroup(layout)) faults.push_back("a starting group explodes");
    if (!HasMove(layout, colors)) faults.push_back("no colour has a move: lost at once");
    return faults;
}

}  // namespace data
