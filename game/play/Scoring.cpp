/*
 * Turns exploded groups, bonuses and plain points into score and keeps the combo and plate state
 * of the move under way. Each scoring method hands its amount to the counter's Add and then copies
 * the total into the user's record. A move is closed only when the next player move arrives in
 * AddMatch.
 */
#include "game/play/Scoring.h"

#include "engine/app/FormattedText.h"
#include "engine/app/Settings.h"
#include "engine/sound/Sound.h"
#include "game/profile/Profile.h"

#include <algorithm>

namespace {

constexpr const char* MAX_COMBO_KEY = "Game_Scoring_max_combo";

}  // namespace

Scoring::Scoring() { label.SetPos(156, 1); }

int Scoring::MatchPoints(int n) {
    // 64-bit: the formula is quadratic, and a caller's count is not ours to trust.
    const int64_t m = static_cast<int64_t>(n) - 3;
    // Three cells give 100 points, four 130, five 170 and six 220: each further cell adds 10 more
    // than the one before.
    const int64_t points = 10 * (m * (m - 1) / 2 + 3 * m + 10);
    return static_cast<int>(std::clamp<int64_t>(points, INT32_MIN, INT32_MAX));
}

void Scoring::Reset() {
    shown = 0;
    pending = 0;
    ResetLevel();
    Refresh();
}

void Scoring::ResetLevel() {
    inRow = 0;
    combo = 0;
    maxCombo = 0;
    plateHit = 0;
    plateSound = 0;
}

void Scoring::AddMatch(int n, bool playerMove) {
    if (playerMove) {
        // plateHit still describes the previous move here, so it and combo must be read before
        // they are cleared below. The last move of a level has no successor; its combo reaches
        // maxCombo only through a separate UpdateMaxCombo call.
        inRow = plateHit ? inRow + 1 : 0;
        UpdateMaxCombo();
        combo = 0;
        plateHit = 0;
    }
    ++combo;
    Add(MatchPoints(n));
    KeepLastScore();
}

void Scoring::AddBonus(int k) {
    PlaySoundEffect("score_bonus");
    Add(static_cast<int>(std::clamp<int64_t>(int64_t{100} * k, INT32_MIN, INT32_MAX)));
    KeepLastScore();
}

void Scoring::AddPoints(int k) {
    if (k != 0) {
        PlaySoundEffect("score_add");
        Add(k);
    }
    KeepLastScore();
}

void Scoring::PlayMatchSound() {
    // Counts 0 to 8 pick samples 1 to 9; from 9 on the tenth repeats.
    if (inRow >= 0 && inRow <= 8)
        PlaySoundEffect(FormattedText("kamen_gather%d", inRow + 1));
    else
        PlaySoundEffect("kamen_gather10");
    PlaySoundEffect("score_add");
}

void Scoring::SetPlateHit(bool hit) { plateHit = hit ? 1 : 0; }

void Scoring::PlayPlateSound() {
    if (!plateSound) PlaySoundEffect("plate_destroy");
    plateSound = 1;
}

void Scoring::ClearPlateSoundFlag() { plateSound = 0; }

void Scoring::UpdateMaxCombo() { maxCombo = std::max(maxCombo, combo); }

void Scoring::Save() {
    FormattedText section("User%d", Profile::Instance().LastActiveUser);
    WriteIniInt(section, MAX_COMBO_KEY, maxCombo);
}

void Scoring::Load() {
    FormattedText section("User%d", Profile::Instance().LastActiveUser);
    // A combo is a count of groups: a garbled file gives no negative best.
    maxCombo = std::max(0, ReadIniInt(section, MAX_COMBO_KEY, 0));
}

void Scoring::KeepLastScore() { Profile::Instance().UserRecord.LastScore = GetValue(); }
