#pragma once
// A command queue that carries its own particle-effect sprite and makes it the target of
// everything it runs. Like SlideShow it never reports that its queue ran out.

#include "engine/anim/SSC_Complex.h"
#include "engine/scene/FXSprite.h"

class SlideShowFX : public SSC_Complex {
public:
    SlideShowFX();
    // Stops first (the running and the waiting commands are killed while the sprite they act
    // on still exists), then the sprite and its emitters go.
    ~SlideShowFX() override;

    // The embedded effect sprite, whatever the current target is.
    Sprite* GetSprite() { return &sprite; }
    FXSprite* GetFXSprite() { return &sprite; }

protected:
    void OnAllDone() override {}

private:
    FXSprite sprite;
};
