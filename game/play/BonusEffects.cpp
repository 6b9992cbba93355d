/*
 * Turns a bonus kind into its effect rule, the cells a fixed pattern hits and its sound names, as
 * plain lookups without shared state. GetBonusRule tells which sort of effect applies; for the
 * kinds it marks as Pattern, BonusPattern builds the ordered cell list, so both switches must name
 * the same kinds. Kinds outside 1..18 give effect None and an empty list.
 */
#include "game/play/BonusEffects.h"

#include "engine/app/FormattedText.h"

BonusRule GetBonusRule(int kind) {
    switch (kind) {
    case 1: case 2: case 3: case 4: case 6: case 7: case 9: case 10: case 14: case 16: case 17: case 18:
        return {BonusEffect::Pattern, 0, false};
    case 5: return {BonusEffect::RandomPick, 4, false};
    case 8: return {BonusEffect::Shuffle, 5, false};
    case 11: return {BonusEffect::RandomPick, 5, true};
    case 12: return {BonusEffect::Recolor, 7, false};
    case 13: return {BonusEffect::RandomPick, 10, false};
    case 15: return {BonusEffect::RandomPick, 10, true};
    default: return {};
    }
}

namespace {

// With both flags set the two arms interleave and k = 0 adds the centre twice: kind 3, radius 1,
// gives 6 entries.
void Segment(std::vector<CellOffset>& out, int r, int c, int radius, bool row, bool column) {
    for (int k = -radius; k <= radius; ++k) {
        if (row) out.push_back({r, c + k});
        if (column) out.push_back({r + k, c});
    }
}

void Diagonals(std::vector<CellOffset>& out, int r, int c, int radius) {
    for (int k = -radius; k <= radius; ++k) {
        out.push_back({r + k, c + k});
        out.push_back({r + k, c - k});
    }
}

void Square(std::vector<CellOffset>& out, int r, int c, int radius) {
    for (int dr = -radius; dr <= radius; ++dr)
        for (int dc = -radius; dc <= radius; ++dc) out.push_back({r + dr, c + dc});
}

}  // namespace

std::vector<CellOffset> BonusPattern(int kind, int r, int c) {
    std::vector<CellOffset> out;
    switch (kind) {
    case 1: Segment(out, r, c, 1, true, false); break;
    case 2: Segment(out, r, c, 1, false, true); break;
    case 3: Segment(out, r, c, 1, true, true); break;
    case 4: Diagonals(out, r, c, 1); break;
    case 6: Square(out, r, c, 1); break;
    case 7: Segment(out, r, c, 2, false, true); break;
    case 9: Segment(out, r, c, 2, true, true); break;
    case 10: Diagonals(out, r, c, 2); break;
    case 14:
        // Spans columns 0..21 whatever c is; kind 16 likewise spans rows 0..17 whatever r is.
        for (int k = 0; k <= 21; ++k) out.push_back({r, k});
        break;
    case 16:
        for (int k = 0; k <= 17; ++k) out.push_back({k, c});
        break;
    case 17: Square(out, r, c, 2); break;
    // A radius of 22 crosses all of columns 0..21 from any c among them.
    case 18: Diagonals(out, r, c, 22); break;
    default: break;
    }
    return out;
}

std::string BonusSoundName(int kind) {
    if (kind < FIRST_BONUS || kind > LAST_BONUS_SOUND) return "null";
    if (kind > LAST_BONUS) return FormattedText("bonus_r%d", kind - LAST_BONUS).ToString();
    return FormattedText("bonus_%02d", kind).ToString();
}

std::string BonusFinalSoundName(int kind) {
    // Tested here too, so that a kind out of range gives "null" and not "null_f".
    if (kind < FIRST_BONUS || kind > LAST_BONUS_SOUND) return "null";
    return BonusSoundName(kind) + "_f";
}
