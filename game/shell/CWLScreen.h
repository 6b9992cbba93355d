#pragma once
// The game-over or game-won picture with its particle effect: fades in over 40 ticks, waits
// for a left click, reports (0, 0, 0) at that click and fades out by 10 a tick.

#include "engine/scene/Actor.h"
#include "engine/scene/FXSprite.h"
#include "engine/scene/PckSprite.h"

#include <string>

class Pck;

class CWLScreen : public Actor {
public:
    enum State { FADING_IN = 0, SHOWN = 1, FADING_OUT = 2 };

    CWLScreen(int layer, Pck* pack, const std::string& effectFile);
    // Ends the effect's emitters and every live particle, so nothing of it flies on.
    ~CWLScreen() override;

    int OnMouse(int eventCode, int zoneValue) override;
    void Tick() override;
    int OnMessage(int senderTag, int a, int code, int value) override { return 1; }

    virtual void OnShown() {}
    virtual void OnClosing();

    int GetState() const { return state; }
    int GetAlpha() const { return alpha; }
    PckSprite& Picture() { return picture; }
    FXSprite& Effect() { return effect; }

private:
    int state = FADING_IN;
    int alpha = 0;
    int counter = 0;
    PckSprite picture;
    FXSprite effect;
};
