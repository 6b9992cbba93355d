#pragma once
// A pair of eyes in the background that blinks open now and then: visible for 10 to 19
// ticks, the next blink 101 to 500 ticks after this one began. The decorations give it its
// picture, place and layer for each background set.

#include "engine/scene/ActorHolder.h"
#include "engine/scene/Actor.h"

class PckSprite;
class SlideShow;

class CFlasyZellEyes : public Actor {
public:
    CFlasyZellEyes();
    // Stops and kills the slide show.
    ~CFlasyZellEyes() override;

    // The pause falls by one each tick; the tick that finds it at 0 starts a blink.
    void Tick() override;

    SlideShow* GetSlideShow() const;
    PckSprite* GetSprite() const;

    int pause = 0;

private:
    ActorHolder show;
};
