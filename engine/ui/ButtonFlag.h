#pragma once
// A check box: its pack animates from unchecked (frame 0) to checked (the last frame). A
// release of the left button over the enabled box toggles it and reports (0, 0, 0). It has
// no hover look and no hover sound.

#include "engine/scene/ActorHolder.h"
#include "engine/ui/AbstractButton.h"

class Pck;

class ButtonFlag : public AbstractButton {
public:
    ButtonFlag(Pck* pack, bool checked, int layer);
    ~ButtonFlag() override;

    int OnMouse(int event, int value) override;
    Sprite* GetSprite() override;
    // Whatever look is asked for, plays the pack toward the current state, behind any
    // animation still running.
    void SetLook(int look) override;

    bool IsChecked() const { return checked; }

private:
    Pck* pack;
    ActorHolder slideShow;
    bool checked;
};
