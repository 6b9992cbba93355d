/*
 * Each change of the ball follows one pattern: a method writes a busy state for the cell into the
 * grid, queues commands on the ball and ends the queue with an OC_Msg, whose code comes back to
 * OnMessage, where the closing state is written. Enter, Leave and most state writes work on cell_,
 * so the order of these calls around a change of cell_ decides which cell is meant. The grid
 * pointer may be null, and every grid access is guarded for that.
 */
#include "game/field/Platform.h"

#include "engine/anim/SlideShowFX.h"
#include "game/field/FieldGrid.h"
#include "game/field/FieldHost.h"
#include "game/field/FieldObject.h"
#include "game/field/OC_Appear.h"
#include "game/field/OC_FallRound.h"
#include "game/field/OC_HidePuzzle.h"
#include "game/field/OC_MoveTo_Stealth.h"
#include "game/field/OC_Msg.h"
#include "game/field/OC_PlayExplode.h"
#include "game/field/OC_PlayFinalFx.h"
#include "game/field/OC_SetBonus.h"
#include "game/field/OC_SetColor.h"
#include "game/field/OC_SetLayer.h"
#include "game/field/OC_SinusMorphTo.h"
#include "game/field/OC_StartFlyerAndOther.h"
#include "game/field/OC_StopBonusAnimation.h"
#include "game/field/OC_SwapRound.h"
#include "game/field/OC_TurnAround.h"
#include "game/field/OC_TurnAroundBack.h"
#include "game/field/OC_Wait.h"
#include "platform/crt/CrtRandom.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int PLATFORM_LAYER = 100;
constexpr int SWAP_LAYER = 270;
constexpr int SHUFFLE_LAYER = 120;
constexpr int APPEAR_TICKS = 24;
constexpr int SWAP_TICKS = 12;
constexpr int MOVE_DOWN_TICKS = 12;
constexpr int SHUFFLE_FLIGHT_TICKS = 20;
constexpr int FINAL_FX_TICKS = 5;
constexpr int TURN_TICKS = 20;
constexpr int EXPLODE_TICKS = 12;
constexpr float EXPLODE_AMPLITUDE = 3.14159265f / 16.0f;
constexpr int FALL_TICKS = 80;
// Balls fall from the middle of the screen outward, to below its bottom edge.
constexpr int SCREEN_MIDDLE_X = 400;
constexpr int FALL_TARGET_Y = 600;

// Null when no host exists; the platform then still animates its ball but writes no cell states.
FieldGrid* HostGrid() {
    FieldHost* host = FieldHost::Current();
    return host ? &host->Grid() : nullptr;
}

}  // namespace

Platform::Platform() : Platform(HostGrid()) {}

// The cell (-1, -1) stands for no cell until an appearance sets one.
Platform::Platform(FieldGrid* grid)
    : ball_(new FieldObject()), cell_(-1, -1), source_(-1, -1), grid_(grid) {
    ball_.Get()->SetListener(this, 0);
    GetBall().SetLayer(PLATFORM_LAYER);
    if (grid_) grid_->RegisterPlatform(this);
}

// The cell is cleared only if the grid still names this platform there, so that another ball which
// has since taken the cell stays in place. After DetachGrid the whole block is skipped.
Platform::~Platform() {
    if (grid_) {
        // Nothing may keep pointing at a deleted platform.
        if (grid_->GetPlatform(cell_) == this) grid_->RemovePlatform(cell_, this);
        grid_->UnregisterPlatform(this);
    }
}

FieldObject& Platform::GetBall() const { return *ball_.As<FieldObject>(); }

void Platform::SetCellState(CellPos pos, int state) {
    if (grid_) grid_->SetState(pos, state);
}

void Platform::Enter() {
    if (grid_) grid_->EnterCell(cell_, this);
}

// Uses cell_ as it is now, so a method that moves the ball must call this before it changes cell_.
void Platform::Leave() {
    if (grid_) grid_->RemovePlatform(cell_, this);
}

void Platform::NotifyOwner(int value) { Notify(0, 1, value); }

// Tells the reports apart by code alone, and the closing state goes to cell_ as it stands when the
// report arrives, not when the sequence was queued.
int Platform::OnMessage(int senderTag, int a, int code, int value) {
    // Killed (the level was left or restarted): the sequence's end changes nothing.
    if (IsDead()) return 1;
    switch (code) {
    // The slow appearance enters the cell only here, after the fade; AppearWithBlurAtFast has
    // entered it beforehand, so its report only writes the state.
    case PL_MSG_APPEAR:
        GetBall().EnableBonusMark();
        Enter();
        SetCellState(cell_, PLST_ARRIVED);
        NotifyOwner(cell_.GetIndex());
        break;
    case PL_MSG_APPEAR_FAST:
        SetCellState(cell_, PLST_ARRIVED);
        break;
    case PL_MSG_BACK:
        SetCellState(cell_, PLST_CHANGED);
        break;
    case PL_MSG_EXPLODE:
        Explode();
        break;
    case PL_MSG_EXPLODED:
        if (SlideShowFX* effect = GetBall().GetFinalEffect()) effect->GetFXSprite()->SetEnabled(false);
        Kill();
        break;
    // The fall length is coded into the state: a ball that fell 3 rows writes PLST_DROPPED + 3.
    // dropRows_ is therefore cleared last.
    case PL_MSG_MOVEDOWN:
        SetCellState(cell_, PLST_DROPPED + dropRows_);
        if (grid_) grid_->FreeDropRunAbove(cell_);
        dropRows_ = 0;
        break;
    // cell_ has been the target since FlyShuffle, so this Enter takes the new cell.
    case PL_MSG_FLY_SHUFFLE:
        shuffling_ = false;
        Enter();
        SetCellState(cell_, PLST_ARRIVED);
        break;
    case PL_MSG_RECOLOR_BONUS:
        SetCellState(cell_, PLST_ARRIVED);
        break;
    case PL_MSG_TURNED:
        NotifyOwner(cell_.GetIndex());
        break;
    // FallOut has already reset cell_, so the parent hears -1 instead of a cell index.
    case PL_MSG_FELL_OUT:
        NotifyOwner(-1);
        Kill();
        break;
    default:
        break;
    }
    return 1;
}

void Platform::Appear(CellPos pos, int colour, int bonus) {
    QueueFadeIn(pos, colour, bonus);
    GetBall().AddCommand(new OC_Msg(PL_MSG_APPEAR));
}

void Platform::AppearWithBlurAtFast(CellPos pos, int colour, int bonus) {
    QueueFadeIn(pos, colour, bonus);
    GetBall().EnableBonusMark();
    Enter();
    SetCellState(cell_, PLST_SPWN);
    GetBall().AddCommand(new OC_Msg(PL_MSG_APPEAR_FAST));
}

// Expects to run before Enter or SetCellState, since it sets the cell_ they use. An empty ball
// never gets a bonus: BALL_EMPTY with bonus 3 queues bonus 0.
void Platform::QueueFadeIn(CellPos pos, int colour, int bonus) {
    FieldObject& ball = GetBall();
    cell_ = pos;
    ball.SetAlpha(0);
    ball.AddCommand(new OC_SetColor(colour));
    ball.AddCommand(new OC_SetBonus(colour == BALL_EMPTY ? 0 : bonus));
    // After the colour and bonus commands, which run at once on an idle queue: the new bonus
    // mark exists and moves with the ball.
    ball.SetPosition(CellScreenX(pos.column), CellScreenY(pos.row));
    ball.AddCommand(new OC_Appear(APPEAR_TICKS));
}

// The ball swings to (x0, y0), is put back on its own cell and only there takes the new colour and
// bonus. PlatformShoot::Shoot queues the mirror image for the thrower's ball, also 12 ticks but
// with direction -1, so each ball ends where it began with changed looks.
void Platform::Swap(int x0, int y0, int colour, int bonus) {
    FieldObject& ball = GetBall();
    SetCellState(cell_, PLST_CHNG);
    ball.AddCommand(new OC_SetLayer(SWAP_LAYER));
    ball.AddCommand(new OC_SwapRound(SWAP_TICKS, x0, y0, +1));
    ball.AddCommand(new OC_SetLayer(PLATFORM_LAYER));
    ball.AddCommand(new OC_MoveTo_Stealth(CellScreenX(cell_.column), CellScreenY(cell_.row), 1.0f));
    ball.AddCommand(new OC_SetColor(colour));
    ball.AddCommand(new OC_SetBonus(bonus));
    ball.AddCommand(new OC_Msg(PL_MSG_BACK));
}

// A pending value of 1 set through SetPending blocks the request too; the source and bonus then
// stay as they were.
void Platform::RequestExplode(CellPos source, int bonus) {
    if (pending_ != 0) return;
    source_ = source;
    pendingBonus_ = bonus;
    pending_ = 2;
}

// With no flyer time the explosion starts in this call; otherwise the cell is marked PLST_BLUR and
// Explode runs later, from the PL_MSG_EXPLODE report.
void Platform::BlurToExplode() {
    const int ticks = BonusFlyerTicks(pendingBonus_);
    if (ticks == 0) {
        Explode();
        return;
    }
    SetCellState(cell_, PLST_BLUR);
    FieldObject& ball = GetBall();
    ball.AddCommand(new OC_StartFlyerAndOther(ticks, source_, pendingBonus_));
    ball.AddCommand(new OC_Msg(PL_MSG_EXPLODE));
}

// The cell is given up before the explosion is played, so the grid can refill it while this
// platform lives on until PL_MSG_EXPLODED kills it. Leave does not change cell_, so the screen
// position below is still right.
void Platform::Explode() {
    SetCellState(cell_, PLST_FREE);
    if (grid_) {
        // A plate loses one level for each explosion but stops at 1: 3 becomes 2, while 1 stays 1.
        const int plate = grid_->GetPlate(cell_);
        if (plate > 1) grid_->SetPlate(cell_, plate - 1, true);
    }
    Leave();
    if (grid_) grid_->LaunchBonusFlyer(CellScreenX(cell_.column), CellScreenY(cell_.row));
    FieldObject& ball = GetBall();
    ball.AddCommand(new OC_PlayExplode(EXPLODE_TICKS, -1, EXPLODE_AMPLITUDE, pendingBonus_));
    ball.AddCommand(new OC_Msg(PL_MSG_EXPLODED));
}

// The new cell is taken at once, long before the ball arrives on screen. From row 2 with rows 3,
// row 2 gets PLST_DROP, row 5 is entered, and the report later writes PLST_DROPPED + 3 to row 5.
void Platform::MoveDownPos(int rows) {
    SetCellState(cell_, PLST_DROP);
    Leave();
    cell_.row = static_cast<int8_t>(cell_.row + rows);
    Enter();
    dropRows_ = rows;
    FieldObject& ball = GetBall();
    ball.AddCommand(new OC_SinusMorphTo(MOVE_DOWN_TICKS, CellScreenX(cell_.column), CellScreenY(cell_.row)));
    ball.AddCommand(new OC_Msg(PL_MSG_MOVEDOWN));
}

void Platform::FlyShuffle(CellPos target, CellPos source, int bonus) {
    Leave();
    SetCellState(cell_, PLST_SHUF);
    const int ticks = BonusFlyerTicks(bonus);
    FieldObject& ball = GetBall();
    // Drops the commands still queued, with any report among them, so an interrupted change does
    // not write its closing state.
    ball.StopAll();
    ball.AddCommand(new OC_SetLayer(SHUFFLE_LAYER));
    ball.AddCommand(new OC_StartFlyerAndOther(ticks, source, bonus));
    ball.AddCommand(new OC_SinusMorphTo(SHUFFLE_FLIGHT_TICKS, CellScreenX(target.column), CellScreenY(target.row)));
    ball.AddCommand(new OC_PlayFinalFx(FINAL_FX_TICKS, bonus));
    ball.AddCommand(new OC_StopBonusAnimation());
    ball.AddCommand(new OC_SetLayer(PLATFORM_LAYER));
    ball.AddCommand(new OC_Msg(PL_MSG_FLY_SHUFFLE));
    // Changed only after Leave and PLST_SHUF have gone to the old cell. The target is not entered
    // until the report.
    cell_ = target;
    shuffling_ = true;
}

void Platform::RecolorBonus(int colour, CellPos source, int bonus) {
    SetCellState(cell_, PLST_RCLR);
    const int ticks = BonusFlyerTicks(bonus);
    FieldObject& ball = GetBall();
    ball.StopAll();
    ball.AddCommand(new OC_StartFlyerAndOther(ticks, source, bonus));
    ball.AddCommand(new OC_SetColor(colour));
    ball.AddCommand(new OC_PlayFinalFx(FINAL_FX_TICKS, bonus));
    ball.AddCommand(new OC_StopBonusAnimation());
    ball.AddCommand(new OC_Msg(PL_MSG_RECOLOR_BONUS));
}

// The first half of a turn. It writes no cell state; its report gives the parent the cell index,
// and TurnAroundBack plays the second half.
void Platform::TurnAround() {
    FieldObject& ball = GetBall();
    ball.AddCommand(new OC_TurnAround(TURN_TICKS));
    ball.AddCommand(new OC_HidePuzzle());
    ball.AddCommand(new OC_Msg(PL_MSG_TURNED));
}

// This sequence has no report, so PLST_CHANGED is written at once, while the ball is still
// widening.
void Platform::TurnAroundBack(int colour) {
    FieldObject& ball = GetBall();
    ball.AddCommand(new OC_SetColor(BALL_EMPTY));
    ball.AddCommand(new OC_SetColor(colour));
    ball.AddCommand(new OC_TurnAroundBack(TURN_TICKS));
    ball.AddCommand(new OC_StopBonusAnimation());
    SetCellState(cell_, PLST_CHANGED);
}

void Platform::FallOut() {
    Leave();
    // StopAll below drops the shuffle report that would have cleared the flag.
    shuffling_ = false;
    FieldObject& ball = GetBall();
    ball.StopAll();
    ball.DisableBonusMark();
    const int x = CellScreenX(cell_.column);
    // Doubles the distance from the screen middle: x 500 goes to 600, x 300 to 200. The sum is
    // made in long long, so that 2 * x cannot overflow before the clamp.
    const int targetX = static_cast<int>(std::clamp(2LL * x - SCREEN_MIDDLE_X, static_cast<long long>(INT_MIN),
                                                    static_cast<long long>(INT_MAX)));
    // Each command is made just before it is added: the fall's own random draws come before
    // the wait's.
    ball.AddCommand(new OC_FallRound(FALL_TICKS, targetX, FALL_TARGET_Y, x > SCREEN_MIDDLE_X ? +1 : -1));
    cell_ = CellPos(-1, -1);
    // Stands behind the fall, so it delays the report and not the start: 0 to 9 ticks, of which 0
    // and 1 add nothing.
    ball.AddCommand(new OC_Wait(crt::rand() % 10));
    ball.AddCommand(new OC_Msg(PL_MSG_FELL_OUT));
}

void Platform::LeaveCell() { Leave(); }
