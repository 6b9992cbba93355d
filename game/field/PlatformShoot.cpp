/*
 * Moves the thrower's ball and round cursor with the pointer and plays a shot as three parallel
 * animations: the ball's swing, the figure's throw and the smoke trail. Shoot starts them and sets
 * shooting, which stops Tick from moving the ball. The ball's report (tag 1) ends the shot and
 * informs the parent; the throw's report (tag 2) brings the row marker back. Init must run before
 * play, since it sets the pictures and the parent.
 */
#include "game/field/PlatformShoot.h"

#include "engine/anim/SSC_AlphaFromTo.h"
#include "engine/anim/SSC_Forward.h"
#include "engine/anim/SSC_MorphTo.h"
#include "engine/anim/SSC_Move.h"
#include "engine/anim/SSC_Msg.h"
#include "engine/anim/SSC_SetLayer.h"
#include "engine/anim/SSC_SetPck.h"
#include "engine/anim/SlideShow.h"
#include "engine/anim/SlideShowFX.h"
#include "engine/app/FormattedText.h"
#include "engine/app/Settings.h"
#include "engine/input/InputMessageHook.h"
#include "engine/input/InputZone.h"
#include "game/field/CellPos.h"
#include "game/field/FieldHost.h"
#include "game/field/FieldObject.h"
#include "game/field/FieldTypes.h"
#include "game/field/OC_Appear.h"
#include "game/field/OC_Dissapear.h"
#include "game/field/OC_MoveTo_Stealth.h"
#include "game/field/OC_Msg.h"
#include "game/field/OC_SetBonus.h"
#include "game/field/OC_SetColor.h"
#include "game/field/OC_SwapRound.h"
#include "game/pictures/Pictures.h"
#include "game/profile/Profile.h"

#include <algorithm>

namespace {

constexpr int kSlotTop = 77;     // marker y of slot 0
constexpr int kSlotPitch = 50;
constexpr int kTrailTop = 102;   // smoke start y of slot 0: the middle of the slot
constexpr int kThrowX = 679;
constexpr int kThrowTop = 59;
constexpr int kThrowTicks = 6;
// Shared by the ball's swing and the puffs' runs, so that both end together.
constexpr int kShotTicks = 12;
constexpr int kFadeTicks = 20;
constexpr int kBallOffset = 16;  // the ball's corner from the pointer
constexpr float kCursorInset = 7.0f;
constexpr float kTrailSteps = 120.0f;

FormattedText UserSection() { return FormattedText("User%d", Profile::Instance().LastActiveUser); }

}  // namespace

// The listener tags separate the reports in OnMessage: 1 is the ball and 2 the throw animation,
// while 0, given to the cursor and the puffs, is not acted on.
PlatformShoot::PlatformShoot() {
    for (PckSprite& marker : markers) marker.SetLayer(SHOOTER_MARKER_LAYER);

    auto* object = new FieldObject;
    object->SetListener(this, 1);
    object->SetLayer(SHOOTER_LAYER);
    ball.Reset(object);

    SlideShow* cursorShow = cursor.CreateSlideShow(this, 0);
    cursorShow->GetSprite()->SetLayer(SHOOTER_CURSOR_LAYER);

    for (ActorHolder& puff : puffs) {
        SlideShowFX* show = puff.CreateSlideShowFX(this, 0);
        show->GetSprite()->SetLayer(SHOOTER_PUFF_LAYER);
    }
    // Gives GetBallY a real value before the first Tick.
    followedY = MousePosition.y;
}

// The throw animation is held by a plain pointer and not by an ActorHolder, so it has to be killed
// by hand.
PlatformShoot::~PlatformShoot() {
    if (throwAnimation) {
        throwAnimation->Kill();
        throwAnimation = nullptr;
    }
    for (ActorHolder& puff : puffs) puff.Release();
    cursor.Release();
    ball.Release();
}

FieldObject& PlatformShoot::GetBall() const { return *ball.As<FieldObject>(); }
SlideShow* PlatformShoot::GetCursor() const { return cursor.As<SlideShow>(); }
SlideShowFX* PlatformShoot::GetPuff(int i) const { return puffs[i].As<SlideShowFX>(); }

// The clamp gives pointers above or below the rows the nearest slot: y 180 is (180 - 77) / 50 = 2,
// y 0 gives slot 0 and y 700 gives slot 8.
int PlatformShoot::SlotOf(int y) { return std::clamp((y - kSlotTop) / kSlotPitch, 0, SHOOTER_SLOTS - 1); }

// Ball and cursor start invisible and come up with ShowBall. Without a host no parent is set here.
void PlatformShoot::Init() {
    Sprite* cursorSprite = GetCursor()->GetSprite();
    GetCursor()->GetPckSprite()->SetPck(GetPicCursorRound(), 0);
    cursorSprite->SetAlpha(0);
    GetBall().SetAlpha(0);
    for (int i = 0; i < SHOOTER_SLOTS; ++i) {
        markers[i].SetPck(GetPicZel(), 0);
        markers[i].SetPos(SHOOTER_X, kSlotTop + kSlotPitch * i);
    }
    if (FieldHost* host = FieldHost::Current()) SetListener(&host->FieldOwner(), TAG_SHOOTER);
    shooting = 0;
}

// followedY stays frozen during a shot, so the slot and the return point chosen in Shoot keep
// matching it.
void PlatformShoot::Tick() {
    if (shooting) return;
    followedY = MousePosition.y;
    GetBall().SetPosition(MousePosition.x + kBallOffset, followedY + kBallOffset);
    const float s = FieldScale();
    Sprite* cursorSprite = GetCursor()->GetSprite();
    cursorSprite->SetScale(s, s);
    // The inset grows with the field scale: at scale 1 and pointer x 300 the ball is at 316 and
    // the cursor at 309.
    cursorSprite->SetPosF(static_cast<float>(MousePosition.x + kBallOffset) - kCursorInset * s,
                          static_cast<float>(followedY + kBallOffset) - kCursorInset * s);
}

int PlatformShoot::GetBallX() const { return MousePosition.x + kBallOffset; }
int PlatformShoot::GetBallY() const { return followedY + kBallOffset; }

void PlatformShoot::ShowBall() {
    SlideShow* cursorShow = GetCursor();
    cursorShow->Stop();
    // Fading from the present alpha lets a half-finished fade turn round without a jump.
    auto* fade = new SSC_AlphaFromTo(static_cast<float>(cursorShow->GetSprite()->GetAlpha()), 255.0f);
    fade->SetDuration(kFadeTicks);
    cursorShow->Add(fade);
    GetBall().StopAll();
    GetBall().AddCommand(new OC_Appear(kFadeTicks));
    GetBall().EnableBonusMark();
}

void PlatformShoot::HideBall() {
    // Stopping the ball drops the report that would have ended a shot in flight (a level can
    // end while the next shot flies), so the shot is ended here as the report would: else the
    // ball stops following the pointer and the smoke goes on for ever.
    GetBall().StopAll();
    shooting = 0;
    // The puffs' runs to the cell would end with the shot; a later shot starts them afresh.
    for (int i = 0; i < SHOOTER_PUFFS; ++i) GetPuff(i)->Stop();
    ClearSmoke();
    GetBall().AddCommand(new OC_Dissapear(kFadeTicks));
    // Queued behind the fade-out, so the ball keeps its colour and bonus until it has vanished.
    SetBallColor(BALL_EMPTY);
    SetBallBonus(0);
    SlideShow* cursorShow = GetCursor();
    cursorShow->Stop();
    auto* fade = new SSC_AlphaFromTo(static_cast<float>(cursorShow->GetSprite()->GetAlpha()), 0.0f);
    fade->SetDuration(kFadeTicks);
    cursorShow->Add(fade);
    GetBall().DisableBonusMark();
}

void PlatformShoot::SetBallColor(int colour) { GetBall().AddCommand(new OC_SetColor(colour)); }

void PlatformShoot::SetBallBonus(int bonus) { GetBall().AddCommand(new OC_SetBonus(bonus)); }

// The ball swings to the cell, jumps back to the pointer and there takes the cell's colour and
// bonus; the report comes last, when the exchange is complete.
void PlatformShoot::Shoot(int x, int y, int colour, int bonus) {
    // The thrower's colour before the exchange decides the smoke.
    const int thrownColour = GetBall().GetColor();
    FieldObject& object = GetBall();
    object.AddCommand(new OC_SwapRound(kShotTicks, x, y, -1));
    // The return point is fixed now, from the pointer at the time of the shot; Tick takes up the
    // pointer again after the report.
    object.AddCommand(new OC_MoveTo_Stealth(MousePosition.x + kBallOffset, followedY + kBallOffset, 1.0f));
    object.AddCommand(new OC_SetColor(colour));
    object.AddCommand(new OC_SetBonus(bonus));
    object.AddCommand(new OC_Msg(SHOOTER_MSG_SHOT));

    shooting = 1;
    const int slot = SlotOf(followedY);
    markers[slot].SetVisible(false);
    if (!throwAnimation) StartThrow(slot);
    // A thrown colour of 9 or above leaves no smoke.
    if (thrownColour < 9) StartSmoke(x, y, slot);
}

void PlatformShoot::StartThrow(int slot) {
    // The throw points up or down by the pointer's side of the slot's middle. Slot 2 has its
    // middle at 202: y 190 plays the upward throw, y 202 the downward one.
    Pck* pack = followedY < kTrailTop + kSlotPitch * slot ? GetPicZelUp() : GetPicZelDown();
    auto* show = new SlideShow;
    show->SetListener(this, 2);
    throwAnimation = show;
    show->Add(new SSC_SetLayer(SHOOTER_MARKER_LAYER));
    show->Add(new SSC_SetPck(pack, 0));
    show->Add(new SSC_Move(kThrowX, kThrowTop + kSlotPitch * slot));
    auto* play = new SSC_Forward(pack);
    play->SetDuration(kThrowTicks);
    show->Add(play);
    // The slot travels with the message, so the right marker returns even if the pointer has moved
    // on.
    show->Add(new SSC_Msg(SHOOTER_MSG_THROWN, slot));
}

// Lays the puffs along the line from the figure to the cell's middle, which is cut into 120 steps
// of (m, l). If the middle is at x 339, m is 360 / 120 = 3: puff 0 runs from 699 to 369 and puff 9
// from 672 to 342. Every puff covers 110 steps in the same time, so the spacing holds in flight.
void PlatformShoot::StartSmoke(int x, int y, int slot) {
    const int r = CellHalf();
    const int startY = kTrailTop + kSlotPitch * slot;
    const float m = static_cast<float>(SHOOTER_X - x - r) / kTrailSteps;
    const float l = static_cast<float>(startY - y - r) / kTrailSteps;
    for (int i = 0; i < SHOOTER_PUFFS; ++i) {
        SlideShowFX* show = GetPuff(i);
        FXSprite* fx = show->GetFXSprite();
        fx->Clear();
        fx->SetPos(SHOOTER_X - static_cast<int>(static_cast<float>(i) * m),
                   startY - static_cast<int>(static_cast<float>(i) * l));
        fx->Load("fx_smokedeel.fx");
        fx->SetEnabled(true);
        const float rest = static_cast<float>(SHOOTER_PUFFS - i);
        auto* move = new SSC_MorphTo(x + r + static_cast<int>(rest * m), y + r + static_cast<int>(rest * l));
        move->SetDuration(kShotTicks);
        show->Add(move);
    }
}

// Acts on the effects only; the puffs' queued runs are not stopped here, which is why HideBall
// stops them separately.
void PlatformShoot::ClearSmoke() {
    for (ActorHolder& puff : puffs) {
        FXSprite* fx = puff.As<SlideShowFX>()->GetFXSprite();
        fx->SetEnabled(false);
        fx->Clear();
    }
}

int PlatformShoot::OnMessage(int senderTag, int, int code, int value) {
    if (senderTag == 1 && code == SHOOTER_MSG_SHOT) {
        // Cleared before the parent is told, so that IsShooting is already false when it reacts.
        shooting = 0;
        ClearSmoke();
        Notify(0, 1, SHOOTER_REPORT_VALUE);
    } else if (senderTag == 2 && code == SHOOTER_MSG_THROWN) {
        if (throwAnimation) {
            throwAnimation->Kill();
            // Must be null again, or Shoot would start no further throw.
            throwAnimation = nullptr;
        }
        markers[std::clamp(value, 0, SHOOTER_SLOTS - 1)].SetVisible(true);
    }
    return 1;
}

int PlatformShoot::OnMouse(int eventCode, int) {
    if (eventCode == InputZoneFlags::LEFT_UP)
        if (FieldHost* host = FieldHost::Current()) host->SkipLevelSplash();
    return 1;
}

void PlatformShoot::Save() {
    FormattedText section = UserSection();
    WriteIniInt(section, "Game_balltoshoot_c", GetBall().GetColor());
    WriteIniInt(section, "Game_balltoshoot_b", GetBall().GetBonus());
}

// A missing key reads as 0, while a colour outside 0..BALL_EMPTY becomes BALL_EMPTY. Both values
// go through the ball's command queue.
void PlatformShoot::Load() {
    FormattedText section = UserSection();
    int bonus = ReadIniInt(section, "Game_balltoshoot_b", 0);
    // Outside values from the file would index the bonus tables and the picture layers.
    if (bonus < 0 || bonus >= BONUS_KIND_COUNT) bonus = 0;
    SetBallBonus(bonus);
    int colour = ReadIniInt(section, "Game_balltoshoot_c", 0);
    if (colour < 0 || colour > BALL_EMPTY) colour = BALL_EMPTY;
    SetBallColor(colour);
}
