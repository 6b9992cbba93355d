#pragma once
// A picture button: frame 0 of its pack normal, 1 hover, 2 pressed, shown through its own
// slide show.

#include "engine/scene/ActorHolder.h"
#include "engine/ui/AbstractButton.h"

class Pck;
class SlideShow;

class Button : public AbstractButton {
public:
    // The owner places this one through GetSprite.
    Button(Pck* pack, int layer);
    Button(Pck* pack, int x, int y, int layer);
    ~Button() override;

    void ShowReleased() override;
    void ShowPressed() override;
    Sprite* GetSprite() override;
    void SetLook(int look) override;

    Pck* GetPack() const { return pack; }

private:
    void ShowFrame(int frame);

    Pck* pack;
    ActorHolder slideShow;
};
