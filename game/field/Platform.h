#pragma once
// The actor of one ball on the field. It owns the ball (a FieldObject), knows its cell, and
// carries out every change of the ball as a sequence of field-object commands ending in a
// report to itself; while a sequence runs it marks its cell busy in the grid, and at the
// report it finishes the change and, for some sequences, tells its parent (tag TAG_PLATFORM).
//
// A platform belongs to one grid from its constructor to its destructor (the grid's registry);
// the grid may detach it first, after which it writes nothing to any grid. A killed platform
// ignores its ball's reports.

#include "engine/scene/Actor.h"
#include "engine/scene/ActorHolder.h"
#include "game/field/CellPos.h"
#include "game/field/FieldTypes.h"

class FieldGrid;
class FieldObject;

class Platform : public Actor {
public:
    // On the current host's grid (none when there is no host).
    Platform();
    explicit Platform(FieldGrid* grid);
    ~Platform() override;

    int OnMessage(int senderTag, int a, int code, int value) override;

    void Appear(CellPos pos, int colour, int bonus);
    void AppearWithBlurAtFast(CellPos pos, int colour, int bonus);
    void Swap(int x0, int y0, int colour, int bonus);
    // The first request wins.
    void RequestExplode(CellPos source, int bonus);
    void BlurToExplode();
    void Explode();
    void MoveDownPos(int rows);
    void FlyShuffle(CellPos target, CellPos source, int bonus);
    void RecolorBonus(int colour, CellPos source, int bonus);
    void TurnAround();
    void TurnAroundBack(int colour);
    void FallOut();
    void LeaveCell();

    FieldObject& GetBall() const;
    CellPos GetCell() const { return cell_; }
    CellPos GetSource() const { return source_; }
    int GetPendingBonus() const { return pendingBonus_; }
    // 0 nothing pending; 1 in an exploding group (the play state); 2 hit by a bonus effect.
    int GetPending() const { return pending_; }
    void SetPending(int pending) { pending_ = pending; }
    int GetDropRows() const { return dropRows_; }
    // Between FlyShuffle and its report: the ball flies between cells and stands in none.
    bool IsShuffling() const { return shuffling_; }
    FieldGrid* GetGrid() const { return grid_; }

    // The grid lets go of the platform (its own destruction or Clear): nothing is written to it
    // afterwards.
    void DetachGrid() { grid_ = nullptr; }

private:
    // The steps both appearances share: the cell taken, the ball made invisible with its colour
    // and bonus, put on the cell and fading in. The caller queues the report.
    void QueueFadeIn(CellPos pos, int colour, int bonus);
    void SetCellState(CellPos pos, int state);
    void Enter();
    void Leave();
    void NotifyOwner(int value);

    ActorHolder ball_;
    CellPos cell_;
    CellPos source_;
    int32_t pendingBonus_ = 0;
    int32_t pending_ = 0;
    FieldGrid* grid_ = nullptr;
    int32_t dropRows_ = 0;
    bool shuffling_ = false;
};
