#pragma once
// What each bonus kind does when its ball explodes: the fixed patterns of cells it hits, in
// the order they are hit, and the sounds of the kinds; and the firing itself, the chain of a
// group's bonuses through the cells they hit. The random kinds (picks, shuffle, recolour) draw
// their cells from the field at the moment they fire.

#include "game/field/CellPos.h"
#include "game/field/FieldTypes.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class FieldGrid;
class MatchRules;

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

// Sound flags of one tick, indexed by bonus kind 1..20 (entry 0 unused).
inline constexpr int BONUS_SOUND_FLAGS = 21;

// Fires the bonuses of an exploding group. Every cell it reaches joins the explosion list of
// the match rules and is marked visited there, so the chain reaches each cell once; the
// balls it hits are told to explode (after the effect's flight), the ones it shuffles or
// recolours to fly or change. Each firing and final sound plays at most once per tick.
class BonusEffects {
public:
    explicit BonusEffects(MatchRules& rules) : rules_(rules) {}

    // The start of a tick's match search: every sound may play again.
    void ClearSoundFlags();
    // Collects the cell and fires the bonus of its ball; a recolour gives the thrower's colour.
    void ExplodeCell(FieldGrid& grid, CellPos cell, BallColor thrower);
    // An effect of the kind from the source reaches the target: it is told to explode and its
    // own bonus fires at once. False, changing nothing, when the target cannot be hit.
    bool HitCell(FieldGrid& grid, CellPos target, CellPos source, int kind, BallColor thrower);
    void PlayBonusSound(int kind);
    void PlayBonusFinalSound(int kind);

private:
    void RandomPick(FieldGrid& grid, CellPos source, int kind, int count, bool coveredOnly, BallColor thrower);
    void Shuffle(FieldGrid& grid, CellPos source);
    void Recolor(FieldGrid& grid, CellPos source, BallColor thrower);

    MatchRules& rules_;
    std::array<uint8_t, BONUS_SOUND_FLAGS> soundPlayed_{};
    std::array<uint8_t, BONUS_SOUND_FLAGS> finalSoundPlayed_{};
};
