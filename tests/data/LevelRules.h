#pragma once
// The rules a starting layout must meet, checked the way the play rules see the field: balls
// join same-colour 4-connected groups, and a group explodes when more than 2 of its cells lie
// in the row or the column of the ball it was searched from. Every failure of these is silent
// in the game (a level won at once, lost at once, or a special ball collected at once).

#include <array>
#include <string>
#include <vector>

namespace data {

inline constexpr int FIELD_ROWS = 18;
inline constexpr int FIELD_COLUMNS = 22;
inline constexpr int COLOR_SPECIAL = 8;
inline constexpr int COLOR_NONE = 10;

struct LayoutCell {
    int colour = COLOR_NONE;
    int bonus = 0;
    int plate = 0;
    bool HasBall() const { return colour >= 0 && colour <= 9; }
};

struct Layout {
    int rows = 0;
    bool bonusLevel = false;
    std::array<LayoutCell, FIELD_ROWS * FIELD_COLUMNS> cells{};

    LayoutCell& At(int row, int column) { return cells[row * FIELD_COLUMNS + column]; }
    const LayoutCell& At(int row, int column) const { return cells[row * FIELD_COLUMNS + column]; }
};

// Lays the text as the level start does: four numbers a cell (position, colour, bonus code,
// plate) for rows 0..rows-1 with all 22 columns. A cell without a ball is a hole in a normal
// level and keeps its plate in a bonus level. Format faults (a count other than rows x 88
// numbers, a wrong position, a token that is not a number) are appended to faults.
Layout ParseLevelScheme(const std::string& text, int rows, bool bonusLevel, std::vector<std::string>& faults);

// The same-colour group of the ball at (row, column) when it had the given colour; true when
// it explodes.
bool WouldExplode(const Layout& layout, int row, int column, int colour);
// A ball of an ordinary colour whose group explodes on the first tick.
bool HasExplodingGroup(const Layout& layout);
// Some ball that, given one of the colours 0..colors-1 instead of its own, explodes.
bool HasMove(const Layout& layout, int colors);

// Every rule for a laid-out level; the faults found, empty when it is sound.
std::vector<std::string> CheckLayout(const Layout& layout, int colors, int scalefactor);

}  // namespace data
