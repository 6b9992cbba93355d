#pragma once
// What each bonus kind does when its ball explodes: the fixed patterns of cells it hits, in
// the order they are hit, and the sounds of the kinds. The random kinds (picks, shuffle,
// recolour) draw their cells from the field at the moment they fire.

#include <string>
#include <vector>

inline constexpr int FIRST_BONUS = 1;
inline constexpr int LAST_BONUS = 18;
// The sound tables also name kinds 19 and 20, which fire nothing.
inline constexpr int LAST_BONUS_SOUND = 20;

enum class BonusEffect {
    None,
    Pattern,        // a fixed list of cells around the ball
    RandomPick,     // settled balls drawn at random
    Shuffle,        // pairs of settled balls change places
    Recolor,        // settled balls take the thrower's colour
};

struct BonusRule {
    BonusEffect effect = BonusEffect::None;
    int count = 0;             // random picks: how many; shuffle: pairs; recolour: balls
    bool coveredOnly = false;  // random picks among covered cells only
};

BonusRule GetBonusRule(int kind);

struct CellOffset {
    int row;
    int column;
    bool operator==(const CellOffset&) const = default;
};

// The cells a pattern kind hits from (row, column), in order; nothing for other kinds. Cells
// off the field are listed too: the hit refuses them.
std::vector<CellOffset> BonusPattern(int kind, int row, int column);

// "bonus_01".."bonus_18", "bonus_r1", "bonus_r2"; "null" outside 1..20.
std::string BonusSoundName(int kind);
// The same with "_f": the sound where a hit lands.
std::string BonusFinalSoundName(int kind);
