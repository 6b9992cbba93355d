/*
 * Turns a bonus kind into its rule, its list of target cells and its sound names, and runs the
 * chain that follows when a bonus ball explodes. ExplodeCell and HitCell call each other: the
 * first fires a ball's bonus, the second passes it to a target, whose own bonus fires in turn
 * before the next target is tried. Shuffle and recolour end the chain, since they only give orders
 * to platforms. MatchRules holds the collected cells and decides what may still be hit. The sound
 * flags last until ClearSoundFlags, so it has to run before each new search.
 */
#include "game/play/BonusEffects.h"

#include "engine/app/FormattedText.h"
#include "engine/sound/Sound.h"
#include "game/field/FieldGrid.h"
#include "game/field/FieldObject.h"
#include "game/field/MatchRules.h"
#include "game/field/Platform.h"
#include "platform/crt/CrtRandom.h"

#include <algorithm>

// Pattern kinds carry no count, because BonusPattern fixes their cells. A kind outside 1..18 gets
// the default rule, effect None.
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

// Row and column cells alternate as k grows, and the centre is listed twice when both are asked
// for. Kind 3 at (5,5) gives (5,4), (4,5), (5,5), (5,5), (5,6), (6,5).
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
        for (int k = 0; k <= 21; ++k) out.push_back({r, k});
        break;
    case 16:
        for (int k = 0; k <= 17; ++k) out.push_back({k, c});
        break;
    case 17: Square(out, r, c, 2); break;
    // Radius 22 spans both whole diagonals from any of the columns 0..21 that kind 14 lists; much
    // of the list is off the field.
    case 18: Diagonals(out, r, c, 22); break;
    default: break;
    }
    return out;
}

std::string BonusSoundName(int kind) {
    if (kind < FIRST_BONUS || kind > LAST_BONUS_SOUND) return "null";
    // Kinds 19 and 20 are numbered from 1 again: 19 gives "bonus_r1", while 7 gives "bonus_07".
    if (kind > LAST_BONUS) return FormattedText("bonus_r%d", kind - LAST_BONUS).ToString();
    return FormattedText("bonus_%02d", kind).ToString();
}

std::string BonusFinalSoundName(int kind) {
    // Tested here as well, so that a kind out of range gives "null" and not "null_f".
    if (kind < FIRST_BONUS || kind > LAST_BONUS_SOUND) return "null";
    return BonusSoundName(kind) + "_f";
}

// --- Firing -------------------------------------------------------------------------------

void BonusEffects::ClearSoundFlags() {
    soundPlayed_.fill(0);
    finalSoundPlayed_.fill(0);
}

void BonusEffects::ExplodeCell(FieldGrid& grid, CellPos cell, BallColor thrower) {
    // Collected before the bonus fires, since most patterns list the source cell itself and a
    // chain can lead back to it. A ball without a bonus is collected too, and stops there.
    rules_.Collect(cell);
    const Platform* platform = grid.GetPlatform(cell);
    const int kind = platform ? platform->GetBall().GetBonus() : 0;
    if (kind < FIRST_BONUS || kind > LAST_BONUS) return;
    PlayBonusSound(kind);
    const BonusRule rule = GetBonusRule(kind);
    switch (rule.effect) {
    case BonusEffect::Pattern:
        for (const CellOffset& t : BonusPattern(kind, cell.row, cell.column)) {
            // Off-field targets are refused by the hit; keep them from wrapping a signed byte.
            if (t.row < -FIELD_ROWS || t.row > 2 * FIELD_ROWS || t.column < -FIELD_COLUMNS ||
                t.column > 2 * FIELD_COLUMNS)
                continue;
            HitCell(grid, CellPos(t.row, t.column, cell.rows), cell, kind, thrower);
        }
        break;
    case BonusEffect::RandomPick: RandomPick(grid, cell, kind, rule.count, rule.coveredOnly, thrower); break;
    case BonusEffect::Shuffle: Shuffle(grid, cell); break;
    case BonusEffect::Recolor: Recolor(grid, cell, thrower); break;
    case BonusEffect::None: break;
    }
}

bool BonusEffects::HitCell(FieldGrid& grid, CellPos target, CellPos source, int kind, BallColor thrower) {
    if (!rules_.IsHittable(grid, target)) return false;
    // The platform is used without a null test, so this relies on IsHittable having accepted the
    // target first.
    grid.GetPlatform(target)->RequestExplode(source, kind);
    ExplodeCell(grid, target, thrower);
    return true;
}

namespace {

// Draws without replacement, with one rand() call per draw: with 5 candidates a 12 takes index 2.
// The list must not be empty, or the remainder divides by zero.
CellPos TakeRandom(std::vector<CellPos>& candidates) {
    const size_t k = static_cast<size_t>(crt::rand()) % candidates.size();
    const CellPos c = candidates[k];
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k));
    return c;
}

}  // namespace

void BonusEffects::RandomPick(FieldGrid& grid, CellPos source, int kind, int count, bool coveredOnly,
                              BallColor thrower) {
    // Listed once, before the first hit. Each hit runs its whole chain before the next draw, so
    // later candidates may already be collected by then.
    std::vector<CellPos> candidates = rules_.SettledCandidates(grid, coveredOnly);
    // A pick the chain has reached in the meantime is refused, and still counts.
    for (int i = 0; i < count && !candidates.empty(); ++i) HitCell(grid, TakeRandom(candidates), source, kind, thrower);
}

void BonusEffects::Shuffle(FieldGrid& grid, CellPos source) {
    std::vector<CellPos> candidates = rules_.SettledCandidates(grid, false);
    // Each pair uses up two candidates, so 5 settled balls give two swaps and leave one in place.
    for (int pairs = 0; candidates.size() >= 2 && pairs < GetBonusRule(8).count; ++pairs) {
        const CellPos a = TakeRandom(candidates);
        const CellPos b = TakeRandom(candidates);
        Platform* pa = grid.GetPlatform(a);
        Platform* pb = grid.GetPlatform(b);
        pa->FlyShuffle(b, source, 8);
        pb->FlyShuffle(a, source, 8);
    }
}

void BonusEffects::Recolor(FieldGrid& grid, CellPos source, BallColor thrower) {
    std::vector<CellPos> candidates = rules_.SettledCandidates(grid, false);
    // Balls already in the thrower's colour are dropped before the draw, so none of the seven
    // picks is spent on them.
    std::erase_if(candidates, [&](CellPos c) { return grid.GetColor(c) == thrower; });
    for (int i = 0; i < GetBonusRule(12).count && !candidates.empty(); ++i)
        grid.GetPlatform(TakeRandom(candidates))->RecolorBonus(thrower, source, 12);
}

void BonusEffects::PlayBonusSound(int kind) {
    // The range is tested before the flag is read, which keeps the index inside the array.
    if (kind < FIRST_BONUS || kind > LAST_BONUS_SOUND || soundPlayed_[static_cast<size_t>(kind)]) return;
    soundPlayed_[static_cast<size_t>(kind)] = 1;
    PlaySoundEffect(BonusSoundName(kind).c_str());
}

void BonusEffects::PlayBonusFinalSound(int kind) {
    // Has its own flags, so the firing and the landing sound of one kind can both play in the same
    // tick.
    if (kind < FIRST_BONUS || kind > LAST_BONUS_SOUND || finalSoundPlayed_[static_cast<size_t>(kind)]) return;
    finalSoundPlayed_[static_cast<size_t>(kind)] = 1;
    PlaySoundEffect(BonusFinalSoundName(kind).c_str());
}
