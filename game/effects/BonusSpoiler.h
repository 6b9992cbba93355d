#pragma once
// The level-end pop-up: the caption pulses between full and half size (about 164 ticks a
// period) until Hide, then shrinks from the size it had to nothing while it fades, in 41 ticks,
// and kills itself. It reports nothing; the level flow moves on when it calls Hide.

#include "engine/scene/Actor.h"
#include "engine/scene/ActorHolder.h"

class Pck;
class PckSprite;

class BonusSpoiler : public Actor {
public:
    // Centred on x 400, top edge on y.
    BonusSpoiler(Pck* picture, int layer, int y);
    // The holder kills the slide show, which takes the sprite with it.
    ~BonusSpoiler() override = default;

    void Tick() override;
    void Hide();

    PckSprite* GetSprite() const;
    int GetState() const { return state; }
    int GetCounter() const { return counter; }
    float GetScale() const { return scale; }

private:
    // Used only for its sprite: it runs no commands.
    ActorHolder slideShow;
    int state = 0;
    int alpha = 255;
    int counter = 0;
    int direction = 1;
    float scale = 1.0f;
    float keptScale = 1.0f;
    int x = 0;
    int y = 0;
};
