#pragma once
// One moving background object of the playing screen: a picture that swings about its
// bottom-right corner, pulses in alpha, crosses the screen from left to right or pops in at a
// fixed place. Each set-up queues the placing commands and then the loop: an SSC_Msg whose
// return queues one cycle of the mode and the next SSC_Msg, until the slide show is stopped.

#include "engine/scene/ActorHolder.h"
#include "engine/scene/Actor.h"

class Pck;
class PckSprite;
class SlideShow;

class CLeaf : public Actor {
public:
    enum Mode { SWING = 1, PULSE = 2, CROSSING = 3, POP_IN = 4 };

    static constexpr int LAYER = 52;

    CLeaf();
    ~CLeaf() override;

    // Code = the mode: one more cycle of that mode; other codes do nothing.
    int OnMessage(int senderTag, int a, int code, int value) override;

    void StartSwing(Pck* picture, int x, int y, float amplitude, int period);
    void StartPulse(Pck* picture, int x, int y, int lowAlpha, int highAlpha, int period);
    void StartCrossing(Pck* picture, int heightRange, int period);
    void StartPopIn(Pck* picture, int placeIndex, int period);
    // Stops the loop (running and queued commands are killed) and hides the picture.
    void StopAndHide();

    SlideShow* GetSlideShow() const;
    PckSprite* GetSprite() const;

    int mode = SWING;
    int low = 128;
    int high = 255;
    float amplitude = 0.0f;
    int period = 10;
    int a = 0;
    int b = 0;

private:
    // A new set-up starts from the sprite's plain look: a pop-in leaf ends its cycle at scale 0
    // and a pulsing one at some alpha, which would otherwise carry over into the next episode's
    // leaves of another mode.
    void Prepare(int newMode);
    void Loop();
    void Cycle();
    // A wait of 0 ticks would never report and end the loop: a draw of 0 queues none.
    void QueueWait(int ticks);

    Pck* picture = nullptr;
    ActorHolder show;
};
