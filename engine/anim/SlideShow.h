#pragma once
// A command queue that carries its own picture sprite and makes it the target of everything
// it runs: an owner gets an animated picture from one slide show and the commands it adds.
// It never reports that its queue ran out; owners that need to know end the queue with an
// SSC_Msg.

#include "engine/anim/SSC_Complex.h"
#include "engine/scene/PckSprite.h"

class ActorHolder;

class SlideShow : public SSC_Complex {
public:
    SlideShow();
    // Stops first (the running and the waiting commands are killed while the sprite they act
    // on still exists), then the sprite goes.
    ~SlideShow() override;

    // The embedded picture sprite, whatever the current target is.
    Sprite* GetSprite() { return &sprite; }
    PckSprite* GetPckSprite() { return &sprite; }
    // The sprite of the slide show a holder keeps; null while it keeps none.
    static Sprite* SpriteOf(const ActorHolder& holder);
    static PckSprite* PckSpriteOf(const ActorHolder& holder);

protected:
    void OnAllDone() override {}

private:
    PckSprite sprite;
};
