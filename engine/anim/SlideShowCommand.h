#pragma once
// Base of every animation command. A command is an actor acting on one target sprite; the
// queue that runs it gives it that target just before starting it, becomes its listener and
// kills it once it has finished.

#include "engine/scene/Actor.h"

class Sprite;

class SlideShowCommand : public Actor {
public:
    SlideShowCommand() = default;
    ~SlideShowCommand() override = default;

    void SetTarget(Sprite* sprite) { target = sprite; }
    Sprite* GetTarget() const { return target; }

    // True when the command finished within the call; false when it reports its end later
    // with Notify(0, 0, 0).
    virtual bool Start() = 0;
    // Ends a running command without a report.
    virtual void Stop() {}

protected:
    Sprite* target = nullptr;
};
