#pragma once
// Normal play. Clicks on balls become exchanges with the thrower; every tick the settled balls
// are searched for groups, which explode with their bonuses, the balls above fall into the
// gaps, empty cells are refilled, the thrower is kept on a colour that has a move, hints come
// when the player hesitates, the field is recorded whenever it has settled after a change,
// and the end of the level is decided.
//
// Play is polled: a group is sought only from a cell that carries a settle mark (a ball whose
// animation ended in the previous tick); balls at rest join the groups of their neighbours.
// The rules themselves are questions to the grid (MatchRules) and the bonuses fire through
// BonusEffects; this state acts on their answers and gives the player the sounds, captions,
// hints and the finale.

#include "engine/scene/ActorHolder.h"
#include "game/field/CellPos.h"
#include "game/field/MatchRules.h"
#include "game/play/BonusEffects.h"
#include "game/play/FlareList.h"
#include "game/play/GameState.h"

#include <array>
#include <cstdint>
#include <deque>

class FieldGrid;
class Game;
class GS_HintMarker;

// Ticks of settled play before the hint, and of a shown hint before it goes: the counters are
// compared before they grow, so the hint comes in the 321st tick after the last reset and
// goes in the 241st tick after it came.
inline constexpr int HINT_WAIT_TICKS = 320;
inline constexpr int HINT_SHOW_TICKS = 240;
// Sound flags of one tick: ten explosion styles.
inline constexpr int EXPLODE_SOUND_FLAGS = 10;

class GS_Selecting : public GameState {
public:
    explicit GS_Selecting(Game& game);
    ~GS_Selecting() override;

    void OnEnter() override;
    void OnExit() override;
    // Any child's message ends one pending shot (in play only the thrower reports).
    void OnMessage(int tag, int a, int code, int value) override;
    void OnMouse(int event, int value) override;
    void Tick() override;
    void OnPause() override;
    void OnResume() override;
    bool CanPause() const override { return true; }

    bool TestMatch(CellPos cell, int colour);
    bool HasMove(int colour);
    bool FindMoveOrSwitchColor();
    void FloodFill(CellPos cell, int colour, bool collect);
    void FloodNeighbour(CellPos cell, int colour, bool collect);
    bool ExplodeMatches();
    void ApplyGravity();
    bool MoveColumnDown(int column, int top, int gap);
    void Refill();
    void PlayIdleAnimation();
    void CheckFinale(CellPos cell);
    bool HasNoCoveredCells() const;
    void ShowHint();
    void ResetHintTimers();
    void PlayExplodeSound(int colour);

    // Bonus effects.
    void ExplodeCell(CellPos cell);
    bool HitCell(CellPos target, CellPos source, int kind);
    void PlayBonusSound(int kind);
    void PlayBonusFinalSound(int kind);

    // What tests and the game object look at.
    int GetPendingShots() const { return pendingShots_; }
    int GetHoverCount() const { return hoverCount_; }
    int GetIdleTicks() const { return idleTicks_; }
    int GetIdleFlashInterval() const { return idleFlashInterval_; }
    int GetHintWait() const { return hintWait_; }
    int GetHintShownTicks() const { return hintShownTicks_; }
    bool IsHintShown() const { return hintShown_ != 0; }
    CellPos GetLastHintCell() const { return lastHintCell_; }
    bool IsSaveOnSettle() const { return saveOnSettle_ != 0; }
    bool IsFinaleDone() const { return finaleDone_ != 0; }
    void SetFinaleDone(bool done) { finaleDone_ = done ? 1 : 0; }
    bool IsVisited(CellPos cell) const { return rules_.IsVisited(cell); }
    const std::deque<CellPos>& ExplosionList() const { return rules_.Explosion(); }
    FlareList& Flares() { return flares_; }
    GS_HintMarker& HintMarker() const;

private:
    FieldGrid& Grid() const;
    int ThrowerColor() const;
    void NewIdleFlashInterval();
    // An exploding cell withdraws the hint and starts the hint wait again.
    void HideHintForExplosion();

    Game& game_;
    int32_t pendingShots_ = 0;
    int32_t hoverCount_ = 0;
    int32_t idleTicks_ = 0;
    int32_t idleFlashInterval_ = 0;
    int32_t hintWait_ = 0;
    int32_t hintShownTicks_ = 0;
    int32_t hintShown_ = 0;
    CellPos lastHintCell_;
    uint8_t saveOnSettle_ = 0;
    uint8_t finaleDone_ = 0;
    // The marks of the flood fill and the explosion list, shared with the bonus effects.
    MatchRules rules_;
    std::array<uint8_t, EXPLODE_SOUND_FLAGS> explodeSoundPlayed_{};
    BonusEffects effects_{rules_};
    FlareList flares_;
    ActorHolder hintMarker_;
};
