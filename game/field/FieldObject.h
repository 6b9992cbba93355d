#pragma once
// One ball as the player sees it: its picture, the particle mark of its bonus, the effects
// that fly to it and burst on it, and a queue of field-object commands that plays its
// animations one after another. Owners never move the sprites themselves: they queue commands,
// each of which calls one builder below when its turn comes; the builder queues engine
// animations on the picture and effect queues and returns how many ticks they take.
//
// The ball reports to its owner only through Msg, as Notify (1, code, 0).
//
// The final effect, the flyer and the shake show are made on demand and may be killed by the
// builders; each lives in a holder, so a killed effect leaves no pointer behind and the next
// builder that needs it makes a new one.

#include "engine/scene/Actor.h"
#include "engine/scene/ActorHolder.h"
#include "game/field/CellPos.h"
#include "game/field/FieldTypes.h"

#include <cstdint>

class FieldObjectCmd;
class PckSprite;
class SSC_Complex;
class SlideShow;
class SlideShowFX;

// Offsets above the base layer (owner's layer + 1); the picture lies on base + colour.
inline constexpr int BALL_LAYER_MARK = 11;
inline constexpr int BALL_LAYER_FINAL = 12;  // the final effect and the shake show
inline constexpr int BALL_LAYER_FLYER = 13;

// The wobble's length in ticks.
inline constexpr int BALL_WOBBLE_TICKS = 36;

class FieldObject : public Actor {
public:
    FieldObject();
    ~FieldObject() override;

    // The hover wobble.
    void Tick() override;

    // Gives the command this ball and queues it: it starts at once on an idle queue.
    void AddCommand(FieldObjectCmd* command);
    // Stops the command queue (its commands are killed), the picture, and the effects that exist.
    void StopAll();
    // The picture runs no animation.
    bool IsIdle() const;

    void SetLayer(int layer);
    void SetAlpha(int alpha);
    // The picture and, when it exists, the bonus mark, at once.
    void SetPosition(int x, int y);
    void EnableBonusMark();
    // What owners do to switch the mark off: not emitting, and its emitters off.
    void DisableBonusMark();

    // Starts the hover wobble; does nothing while one runs.
    void StartWobble();
    bool IsWobbling() const { return wobbleOn != 0; }
    int GetWobbleCounter() const { return wobbleCounter; }

    // Builders. Each returns the ticks its animation takes (0 for instant ones).
    void SetColor(int c);
    void SetBonus(int b);
    int Appear(int ticks);
    int Dissapear(int ticks);
    int SinusMorphTo(int ticks, int x, int y);
    int MoveToStealth(int x, int y, float scale);
    int SwapRound(int ticks, int x, int y, int direction);
    int FallRound(int ticks, int x, int y, int direction);
    int TurnAround(int ticks);
    int TurnAroundBack(int ticks);
    void HidePuzzle();
    int StartFlyerAndOther(int ticks, CellPos source, int bonus);
    int PlayExplode(int ticks, int factor, float amplitude, int bonus);
    int PlayFinalFx(int ticks, int bonus);
    int StopBonusAnimation();
    void StopShake();
    int Msg(int code);

    BallColor GetColor() const { return color; }
    BonusKind GetBonus() const { return bonus; }
    int GetBaseLayer() const { return baseLayer; }
    bool IsMarkEmitting() const { return markEmitting != 0; }

    SSC_Complex* GetQueue() const;
    SlideShow* GetPicture() const;
    // The picture's sprite (its input zone is the cell's).
    PckSprite* GetSprite() const;
    SlideShowFX* GetBonusMark() const;
    SlideShowFX* GetFinalEffect() const;
    SlideShowFX* GetFlyer() const;
    SlideShow* GetShakeShow() const;

    // The picture variant of a colour and the explosion style of a colour, through the level's
    // and the profile's schemes with their bounds.
    static int ColorVariant(int c);
    static int ExplodeStyle(int c);

private:
    SlideShowFX* MakeFinalEffect();
    SlideShowFX* MakeFlyer();
    // Places the final effect on the ball and switches it on for a visible ball.
    void ShowFinalEffectOnBall();
    void PlayFinalSound(int bonusKind);
    void StartShake(int ticks);

    BallColor color = BALL_EMPTY;
    BonusKind bonus = 0;
    ActorHolder queue;
    ActorHolder picture;
    ActorHolder mark;
    ActorHolder finalEffect;
    ActorHolder flyer;
    ActorHolder shakeShow;
    int32_t baseLayer = 0;
    uint8_t markEmitting = 0;
    uint8_t wobbleOn = 0;
    uint8_t wobbleCounter = 0;
};
