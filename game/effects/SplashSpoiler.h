#pragma once
// One picture of the bonus level's countdown ("3", "2", "1", "go") in one of four corners: it
// fades in while it grows, grows on, then grows further while it fades out; 130 ticks, then it
// reports (0, 0, 0) to its listener when it has one. Its picture swallows every mouse event,
// so a click on it reaches nothing beneath.

#include "game/effects/AbstractSpoiler.h"

class SplashSpoiler : public AbstractSpoiler {
public:
    // The picture centres by slot.
    static constexpr int SLOT_X[4] = {100, 700, 100, 700};
    static constexpr int SLOT_Y[4] = {100, 100, 500, 500};

    // A slot outside 0..3 is taken as the nearer of 0 and 3.
    SplashSpoiler(Pck* picture, int layer, int slot);

    // The zone's events are taken and dropped.
    int OnMouse(int eventCode, int zoneValue) override;
    void Phase1() override;
    void Phase3() override;
    void Phase4() override;
    void Finish() override;
};
