#pragma once
// The score: a counter with the rules for scoring exploded groups and the state the praise
// captions read (moves in a row that destroyed a plate, groups per move, the best of those).
//
// After every scoring operation the user's LastScore holds the whole score, pending part
// included, so a game left while the score is still counting in is saved with all of it.

#include "game/play/Counter.h"

#include <cstdint>

class Scoring : public Counter {
public:
    Scoring();

    // The score and every field to 0; the label shows 0.
    void Reset();
    // A new level: the move state to 0; the score stays.
    void ResetLevel();
    // Scores a group of n cells (the group and every cell its bonuses took with it). A player
    // move first closes the previous move: the in-row count grows when that move destroyed a
    // plate and falls to 0 otherwise, its combo is kept as max combo when higher.
    void AddMatch(int n, bool playerMove);
    // 100 points per k, with "score_bonus".
    void AddBonus(int k);
    // k points, with "score_add" only when k is not 0.
    void AddPoints(int k);
    // The gather sample of the in-row count, then "score_add".
    void PlayMatchSound();
    void SetPlateHit(bool hit);
    // "plate_destroy" at most once until ClearPlateSoundFlag: many plates destroyed in one
    // tick sound once.
    void PlayPlateSound();
    // Run once per tick, after the tick's match search.
    void ClearPlateSoundFlag();
    void UpdateMaxCombo();

    // "Game_Scoring_max_combo" in [User%d] of the current user, in whatever file the caller
    // selected.
    void Save();
    void Load();

    int GetInRow() const { return inRow; }
    int GetCombo() const { return combo; }
    int GetMaxCombo() const { return maxCombo; }
    bool IsPlateHit() const { return plateHit != 0; }
    bool IsPlateSoundPlayed() const { return plateSound != 0; }

    // Points for a group of n cells.
    static int MatchPoints(int n);

private:
    void KeepLastScore();

    int32_t inRow = 0;
    int32_t combo = 0;
    int32_t maxCombo = 0;
    uint8_t plateHit = 0;
    uint8_t plateSound = 0;
};
