#pragma once
// The arrow that points a new user at the bonus store's slots: it pulses (shrinking and
// fading out over 30 ticks, back over 30) until it is killed.

#include "engine/anim/SlideShow.h"
#include "engine/scene/Actor.h"
#include "engine/scene/ActorHolder.h"

class StoreHelpArrow : public Actor {
public:
    static constexpr int X = 155, Y = 90;
    static constexpr int HALF_PULSE_TICKS = 30;

    explicit StoreHelpArrow(int layer);
    ~StoreHelpArrow() override;

    // The end of a pulse (or the first message): queues the next one.
    int OnMessage(int senderTag, int a, int code, int value) override;

    SlideShow* Show() const { return show.As<SlideShow>(); }

private:
    ActorHolder show;
};
