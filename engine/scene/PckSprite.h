#pragma once
// A sprite showing one frame of a picture pack.

#include "engine/scene/Sprite.h"

class Pck;

class PckSprite : public Sprite {
public:
    PckSprite() = default;
    ~PckSprite() override;

    void Draw(Rect clip) override;
    Rect GetBounds() override;
    // The properties' width and height come from frame 0 of the pack, whatever frame is shown.
    void SetPck(Pck* pck, int frame);
    Pck* GetPck() const { return pck_; }
    int GetFrame() const { return frame_; }

private:
    Pck* pck_ = nullptr;
    int frame_ = 0;
};
