/*
 * Turns a ball's queued commands into animations on its sprites. A command calls a builder here
 * when its turn comes; an animating builder adds engine animations to the picture or effect queues
 * and returns the ticks for which the command is to hold the ball's queue. Picture and bonus mark
 * have separate queues, so the moving and turning builders give both matching steps to keep them
 * together. Colour, bonus and base layer are shared state that picks the pictures, effect files
 * and drawing order. Msg ends a sequence by reporting once the picture is idle.
 */
#include "game/field/FieldObject.h"

#include "engine/anim/SSC_Appear.h"
#include "engine/anim/SSC_DeShakeScreen.h"
#include "engine/anim/SSC_Dissapear.h"
#include "engine/anim/SSC_Dual.h"
#include "engine/anim/SSC_FXDone.h"
#include "engine/anim/SSC_MorphTo.h"
#include "engine/anim/SSC_Move.h"
#include "engine/anim/SSC_Pokachivanie.h"
#include "engine/anim/SSC_RoundFallCmd.h"
#include "engine/anim/SSC_RoundMoveCmd.h"
#include "engine/anim/SSC_ScaleFromToEXSin.h"
#include "engine/anim/SSC_SetAlpha.h"
#include "engine/anim/SSC_SetPck.h"
#include "engine/anim/SSC_SetScale.h"
#include "engine/anim/SSC_ShakeScreen.h"
#include "engine/anim/SSC_SinusMorphTo.h"
#include "engine/anim/SSC_StretchCustom.h"
#include "engine/anim/SSC_Wait.h"
#include "engine/anim/SlideShow.h"
#include "engine/anim/SlideShowFX.h"
#include "engine/render/Gfx.h"
#include "game/field/FieldHost.h"
#include "game/field/FieldObjectCmd.h"
#include "game/field/OC_Msg.h"
#include "game/field/OC_Wait.h"
#include "game/pictures/Pictures.h"
#include "game/profile/Profile.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

namespace {

// The ball's command queue: a plain queue that, like a slide show, does not report that it ran
// out, and carries no sprite of its own (a slide show would cost one sprite per ball).
class BallQueue : public SSC_Complex {
protected:
    void OnAllDone() override {}
};

// Formats an effect's file name around one number; a result longer than 63 characters would be
// cut.
std::string EffectName(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A long command of 0 ticks would never end and would keep its queue busy for good.
template <class Command>
Command* Lasting(Command* command, int ticks) {
    command->SetDuration(std::max(ticks, 1));
    return command;
}

// Adds in 64 bits and clamps, so a base near the int limits saturates instead of overflowing:
// INT_MAX with offset 1 stays INT_MAX.
int LayerAbove(int base, int offset) {
    long long layer = static_cast<long long>(base) + offset;
    return static_cast<int>(std::clamp<long long>(layer, INT_MIN, INT_MAX));
}

bool IsBonusLevel() { return Profile::Instance().LevelDesc.isbonuslvl != 0; }

constexpr float kWobbleK = 1.0471976f;      // pi / 3
constexpr float kWobblePeak = 0.52359879f;  // pi / 6

}  // namespace

// A colour outside the scheme takes the nearest end entry, so BALL_EMPTY (10) is also accepted as
// an index.
int FieldObject::ColorVariant(int c) {
    const auto& scheme = Profile::Instance().LevelDesc.colorscheme;
    return scheme[std::clamp(c, 0, static_cast<int>(scheme.size()) - 1)];
}

// Two lookups in a row: the colour gives the level's variant, and that variant, not the colour,
// indexes the profile's explosion scheme.
int FieldObject::ExplodeStyle(int c) {
    const auto& scheme = Profile::Instance().xplodescheme;
    return scheme[std::clamp(ColorVariant(c), 0, static_cast<int>(scheme.size()) - 1)];
}

// The queue and the picture exist from here until the destructor, which is why the other methods
// use them without a null check; the mark and the effects are made on demand.
FieldObject::FieldObject() {
    auto* commands = new BallQueue;
    commands->SetListener(this, 0);
    queue.Reset(commands);
    picture.CreateSlideShow(this, 0);
    SetColor(BALL_EMPTY);
    SetBonus(0);
}

FieldObject::~FieldObject() {
    for (ActorHolder* effect : {&flyer, &finalEffect, &mark}) {
        if (auto* show = effect->As<SlideShowFX>()) show->Stop();
        effect->Release();
    }
    // Comes before the releases because a shake cut short has to put the view back, which its own
    // queue can no longer do.
    StopShake();
    picture.Release();
    queue.Release();
}

SSC_Complex* FieldObject::GetQueue() const { return queue.As<SSC_Complex>(); }
SlideShow* FieldObject::GetPicture() const { return picture.As<SlideShow>(); }
PckSprite* FieldObject::GetSprite() const { return GetPicture()->GetPckSprite(); }
SlideShowFX* FieldObject::GetBonusMark() const { return mark.As<SlideShowFX>(); }
SlideShowFX* FieldObject::GetFinalEffect() const { return finalEffect.As<SlideShowFX>(); }
SlideShowFX* FieldObject::GetFlyer() const { return flyer.As<SlideShowFX>(); }
SlideShow* FieldObject::GetShakeShow() const { return shakeShow.As<SlideShow>(); }

void FieldObject::AddCommand(FieldObjectCmd* command) {
    if (!command) return;
    // The ball must be set first: on an idle queue Add starts the command at once, and its OnRun
    // already needs the ball.
    command->SetBall(this);
    GetQueue()->Add(command);
}

// A running screen shake is not stopped here; StopShake ends that one.
void FieldObject::StopAll() {
    GetQueue()->Stop();
    GetPicture()->Stop();
    for (SlideShowFX* show : {GetBonusMark(), GetFinalEffect(), GetFlyer()})
        if (show) show->Stop();
}

// Looks at the picture alone, so a ball counts as idle while its mark or effects still play.
bool FieldObject::IsIdle() const { return GetPicture()->IsIdle(); }

// With layer 100 and colour 3 the base becomes 101, the picture lies on 104, the mark on 112, the
// final effect on 113 and the flyer on 114. A shake show keeps the layer it was made with.
void FieldObject::SetLayer(int layer) {
    baseLayer = LayerAbove(layer, 1);
    GetSprite()->SetLayer(LayerAbove(baseLayer, color));
    if (auto* show = GetBonusMark()) show->GetSprite()->SetLayer(LayerAbove(baseLayer, BALL_LAYER_MARK));
    if (auto* show = GetFinalEffect()) show->GetSprite()->SetLayer(LayerAbove(baseLayer, BALL_LAYER_FINAL));
    if (auto* show = GetFlyer()) show->GetSprite()->SetLayer(LayerAbove(baseLayer, BALL_LAYER_FLYER));
}

void FieldObject::SetAlpha(int alpha) { GetSprite()->SetAlpha(alpha); }

void FieldObject::SetPosition(int x, int y) {
    GetSprite()->SetPos(x, y);
    if (auto* show = GetBonusMark()) show->GetSprite()->SetPos(x, y);
}

void FieldObject::EnableBonusMark() {
    // Remembered even when there is no mark yet, because SetBonus reads it when it loads one.
    markEmitting = 1;
    if (auto* show = GetBonusMark()) show->GetFXSprite()->SetEnabled(true);
}

void FieldObject::DisableBonusMark() {
    markEmitting = 0;
    if (auto* show = GetBonusMark()) show->GetFXSprite()->SetEnabled(false);
}

void FieldObject::StartWobble() {
    if (wobbleOn) return;
    wobbleOn = 1;
    wobbleCounter = 0;
}

// One swing each way over 36 ticks: the angle rises to pi/12 at tick 9, falls through 0 at tick 18
// to -pi/12 at tick 27, and is back at 0 on tick 36. The three pieces meet at those ticks, so the
// ball neither jumps nor ends tilted.
void FieldObject::Tick() {
    if (!wobbleOn || color >= MAX_BALL_COLORS) return;
    ++wobbleCounter;
    const float t = static_cast<float>(wobbleCounter) / static_cast<float>(BALL_WOBBLE_TICKS);
    float angle;
    if (wobbleCounter < 9)
        angle = kWobbleK * t;
    else if (wobbleCounter < 27)
        angle = kWobblePeak - kWobbleK * t;
    else
        angle = kWobbleK * t - kWobbleK;
    PckSprite* sprite = GetSprite();
    sprite->CenterRotation();
    sprite->SetAngle(angle);
    if (wobbleCounter >= BALL_WOBBLE_TICKS) {
        wobbleCounter = 0;
        wobbleOn = 0;
    }
}

void FieldObject::SetColor(int c) {
    // Compares the stored colour, not the picture shown. After HidePuzzle or PlayExplode has
    // changed the picture, setting the same colour again does not bring it back.
    if (c == color) return;
    color = c;
    PckSprite* sprite = GetSprite();
    if (c == BALL_EMPTY) {
        sprite->SetPck(nullptr, 0);
    } else {
        sprite->SetLayer(LayerAbove(baseLayer, c));
        // On a bonus level the special ball keeps its colour and layer but shows no picture.
        if (c == BALL_SPECIAL && IsBonusLevel())
            sprite->SetPck(nullptr, 0);
        else
            sprite->SetPck(GetPicFieldObject(ColorVariant(c)), 0);
    }
    // Set after every colour change, so a scale left by an earlier turn or stretch does not carry
    // over to the new picture.
    const float s = FieldScale();
    sprite->SetScale(s, s);
}

// The mark's show is kept when the bonus goes to 0: only its particles are cleared, and the next
// bonus loads into the same show.
void FieldObject::SetBonus(int b) {
    if (b == bonus) return;
    bonus = b;
    if (auto* show = GetBonusMark()) show->GetFXSprite()->Clear();
    if (b == 0) return;
    auto* show = GetBonusMark();
    if (!show) {
        show = mark.CreateSlideShowFX(this, 0);
        show->GetSprite()->SetLayer(LayerAbove(baseLayer, BALL_LAYER_MARK));
    }
    FXSprite* fx = show->GetFXSprite();
    fx->Load(EffectName("fx_bonusmark_%d.fx", b));
    // A mark made now starts where the ball stands; later moves are given to it separately.
    fx->SetPos(GetSprite()->GetX(), GetSprite()->GetY());
    const float s = FieldScale();
    fx->SetScale(s, s);
    // A new bonus does not switch the mark on: it stays off until EnableBonusMark has been called.
    fx->SetEnabled(markEmitting != 0);
}

// An empty ball has nothing to fade, so it gets its final alpha at once and returns 0, which lets
// the queue go on without a wait.
int FieldObject::Appear(int ticks) {
    if (color == BALL_EMPTY) {
        SetAlpha(255);
        return 0;
    }
    GetPicture()->Add(Lasting(new SSC_Appear, ticks));
    return ticks;
}

int FieldObject::Dissapear(int ticks) {
    if (color == BALL_EMPTY) {
        SetAlpha(0);
        return 0;
    }
    GetPicture()->Add(Lasting(new SSC_Dissapear, ticks));
    return ticks;
}

int FieldObject::SinusMorphTo(int ticks, int x, int y) {
    // An empty ball jumps to the target but still returns the full ticks, unlike in Appear, so its
    // sequence keeps time with visible balls making the same move.
    if (color == BALL_EMPTY) {
        SetPosition(x, y);
        return ticks;
    }
    GetPicture()->Add(Lasting(new SSC_SinusMorphTo(x, y), ticks));
    if (auto* show = GetBonusMark()) show->Add(Lasting(new SSC_SinusMorphTo(x, y), ticks));
    return ticks;
}

// Hides the picture, moves and scales it, then shows it again, so the jump is not seen. The steps
// are queued behind whatever the picture is still playing; the result 0 means the command itself
// waits for none of it.
int FieldObject::MoveToStealth(int x, int y, float scale) {
    const float s = FieldScale() * scale;
    SlideShow* show = GetPicture();
    show->Add(new SSC_SetAlpha(0));
    show->Add(new SSC_Move(x, y));
    show->Add(new SSC_SetScale(s));
    show->Add(new SSC_SetAlpha(255));
    if (auto* markShow = GetBonusMark()) {
        markShow->Add(new SSC_Move(x, y));
        markShow->Add(new SSC_SetScale(s));
    }
    return 0;
}

int FieldObject::SwapRound(int ticks, int x, int y, int direction) {
    GetPicture()->Add(Lasting(new SSC_RoundMoveCmd(x, y, direction), ticks));
    if (auto* show = GetBonusMark()) show->Add(Lasting(new SSC_RoundMoveCmd(x, y, direction), ticks));
    return ticks;
}

int FieldObject::FallRound(int ticks, int x, int y, int direction) {
    // The ball's fall draws its spread before the mark's.
    GetPicture()->Add(new SSC_Dual(Lasting(new SSC_RoundFallCmd(x, y, direction), ticks), new SSC_Dissapear));
    if (auto* show = GetBonusMark())
        show->Add(new SSC_Dual(Lasting(new SSC_RoundFallCmd(x, y, direction), ticks), new SSC_Dissapear));
    return ticks;
}

// Shrinks the width from the field scale to 0 at constant height, so the ball seems to turn
// edge-on; TurnAroundBack runs the same widths in reverse.
int FieldObject::TurnAround(int ticks) {
    const float s = FieldScale();
    GetPicture()->Add(Lasting(new SSC_ScaleFromToEXSin(s, s, 0, s, 0), ticks));
    if (auto* show = GetBonusMark()) show->Add(Lasting(new SSC_ScaleFromToEXSin(s, s, 0, s, 0), ticks));
    return ticks;
}

int FieldObject::TurnAroundBack(int ticks) {
    const float s = FieldScale();
    GetPicture()->Add(Lasting(new SSC_ScaleFromToEXSin(0, s, s, s, 0), ticks));
    if (auto* show = GetBonusMark()) show->Add(Lasting(new SSC_ScaleFromToEXSin(0, s, s, s, 0), ticks));
    FXSprite* fx = MakeFinalEffect()->GetFXSprite();
    fx->Clear();
    // Colours from 9 up, BALL_EMPTY among them, load no burst.
    if (color < 9) fx->Load(EffectName("fx_bonusgame_%d.fx", ExplodeStyle(color)));
    ShowFinalEffectOnBall();
    return ticks;
}

// Only the picture changes: the stored colour stays, so the hidden ball can still be identified
// while it lies face down.
void FieldObject::HidePuzzle() {
    PckSprite* sprite = GetSprite();
    sprite->SetPck(GetPicBonusGameMarker(), 0);
    const float s = FieldScale();
    sprite->SetScale(s, s);
    // A scale only stores: the zone still has the width the turn ended with (none), and a
    // face-down ball that cannot be clicked cannot be uncovered.
    sprite->UpdateInputZone();
}

// Sets the layer on every call, so a reused show also follows the current base layer.
SlideShowFX* FieldObject::MakeFinalEffect() {
    auto* show = GetFinalEffect();
    if (!show) show = finalEffect.CreateSlideShowFX(this, 0);
    show->GetSprite()->SetLayer(LayerAbove(baseLayer, BALL_LAYER_FINAL));
    return show;
}

SlideShowFX* FieldObject::MakeFlyer() {
    auto* show = GetFlyer();
    if (!show) show = flyer.CreateSlideShowFX(this, 0);
    show->GetSprite()->SetLayer(LayerAbove(baseLayer, BALL_LAYER_FLYER));
    return show;
}

// Needs an existing final effect, so callers go through MakeFinalEffect first. The effect is not
// switched on for an empty ball or for one whose x is 0.
void FieldObject::ShowFinalEffectOnBall() {
    FXSprite* fx = GetFinalEffect()->GetFXSprite();
    const float s = FieldScale();
    fx->SetScale(s, s);
    const int x = GetSprite()->GetX();
    fx->SetPos(x, GetSprite()->GetY());
    if (color != BALL_EMPTY && x != 0) fx->SetEnabled(true);
}

void FieldObject::PlayFinalSound(int bonusKind) {
    if (FieldHost* host = FieldHost::Current()) host->PlayBonusFinalSound(bonusKind);
}

// Plays up to two effects: one on the ball itself and one flying to it from the source cell. The
// ticks are returned even if neither is made, so the command holds the queue for the flight time
// either way.
int FieldObject::StartFlyerAndOther(int ticks, CellPos source, int bonusKind) {
    const int x = GetSprite()->GetX();
    const int y = GetSprite()->GetY();
    const float s = FieldScale();
    if (bonusKind != 0 && color != BALL_EMPTY && x != 0) {
        FXSprite* fx = MakeFinalEffect()->GetFXSprite();
        fx->Load(EffectName("bonus_%d_other.fx", bonusKind));
        fx->SetScale(s, s);
        fx->SetPos(x, y);
        fx->SetEnabled(true);
    }
    // A source row outside its own row count means there is no cell to fly from, and the flyer is
    // left out.
    if (source.row >= 0 && source.row < source.rows && source.column < FIELD_COLUMNS) {
        const int fromX = CellScreenX(source.column);
        const int fromY = CellScreenY(source.row);
        SlideShowFX* show = MakeFlyer();
        FXSprite* fx = show->GetFXSprite();
        fx->Load(EffectName("bonus_%d_flying.fx", bonusKind));
        // The row and column effects turn their particles the way they fly.
        if ((bonusKind == 14 && fromX < x) || (bonusKind == 16 && fromY < y)) fx->SetSpin(50);
        fx->SetEnabled(true);
        fx->SetPos(fromX, fromY);
        fx->SetScale(s, s);
        // The target is the ball's position at this moment; the flyer does not follow a ball that
        // moves afterwards.
        show->Add(Lasting(new SSC_MorphTo(x, y), ticks));
        show->Add(new SSC_FXDone);
    }
    return ticks;
}

void FieldObject::StartShake(int ticks) {
    // The show stays in its holder after the shake has run out, so no further shake starts on this
    // ball until StopShake releases it.
    if (GetShakeShow()) return;
    FieldHost* host = FieldHost::Current();
    if (!host || !host->ShakesAllowed()) return;
    SlideShow* show = shakeShow.CreateSlideShow();
    show->GetSprite()->SetLayer(LayerAbove(baseLayer, BALL_LAYER_FINAL));
    show->Add(Lasting(new SSC_ShakeScreen(5.0f, 0.0f), ticks));
    show->Add(new SSC_DeShakeScreen);
}

// Queues the picture's end and fills one final effect with up to three loads: the colour's burst,
// the ball's own bonus and the bonus that hit it. With colour 3, own bonus 6 and hit bonus 13, all
// three load and both bonuses ask for a shake, of which only the first can start.
int FieldObject::PlayExplode(int ticks, int factor, float amplitude, int hitBonus) {
    const float s = FieldScale();
    SlideShow* show = GetPicture();
    show->Add(new SSC_Dual(Lasting(new SSC_Pokachivanie(factor, amplitude), ticks),
                           Lasting(new SSC_StretchCustom(s), ticks), Lasting(new SSC_Dissapear, ticks)));
    // Runs after the fade, so the sprite is opaque again but has no picture; the next SetColor to
    // a different colour then shows at once.
    show->Add(new SSC_SetAlpha(255));
    show->Add(new SSC_SetPck(nullptr, 0));

    if (auto* fly = GetFlyer()) fly->GetFXSprite()->Clear();

    FXSprite* fx = MakeFinalEffect()->GetFXSprite();
    fx->Clear();
    if (color < 9) fx->Load(EffectName("fx_match3_%d.fx", ExplodeStyle(color)));
    if (bonus != 0) {
        fx->Load(EffectName("bonus_%d_central.fx", bonus));
        if (bonus == 6 || bonus == 17) StartShake(ticks);
    }
    if (hitBonus != 0) {
        PlayFinalSound(hitBonus);
        fx->Load(EffectName("bonus_%d_final.fx", hitBonus));
        if (hitBonus == 13 || hitBonus == 15) StartShake(ticks);
    }
    ShowFinalEffectOnBall();
    return ticks;
}

// Leaves the picture alone, unlike PlayExplode. It does not place, scale or enable the effect
// either, and so relies on what StartFlyerAndOther set on it.
int FieldObject::PlayFinalFx(int ticks, int hitBonus) {
    SlideShowFX* show = MakeFinalEffect();
    FXSprite* fx = show->GetFXSprite();
    fx->Clear();
    if (hitBonus != 0) {
        PlayFinalSound(hitBonus);
        fx->Load(EffectName("bonus_%d_final.fx", hitBonus));
    }
    show->Add(Lasting(new SSC_Wait(0), ticks));
    show->Add(new SSC_FXDone);
    // The flight is over by now, so the flyer is released together with its particles; PlayExplode
    // only clears them and keeps the show.
    if (auto* fly = GetFlyer()) {
        fly->GetFXSprite()->Clear();
        flyer.Release();
    }
    return ticks;
}

int FieldObject::StopBonusAnimation() {
    for (ActorHolder* effect : {&finalEffect, &flyer}) {
        if (auto* show = effect->As<SlideShowFX>()) show->GetFXSprite()->Clear();
        effect->Release();
    }
    return 0;
}

// Stopping the show also drops its queued SSC_DeShakeScreen, so the view transform is set here
// directly, but only while the host still allows shakes.
void FieldObject::StopShake() {
    auto* show = GetShakeShow();
    if (!show) return;
    show->Stop();
    shakeShow.Release();
    FieldHost* host = FieldHost::Current();
    if (host && host->ShakesAllowed()) Gfx_SetViewTransform(400, 300, 0, 0, 0, 1, 1);
}

int FieldObject::Msg(int code) {
    // Reports at once when idle. Otherwise the wait and the new message go to the end of the
    // ball's queue, so commands already queued behind this one run before the retry.
    if (IsIdle()) {
        Notify(1, code, 0);
        return 0;
    }
    // Retried every 2 ticks until the picture has finished.
    AddCommand(new OC_Wait(2));
    AddCommand(new OC_Msg(code));
    return 0;
}
