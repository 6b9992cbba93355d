/*
 * Shows one pack frame at the sprite's position and takes the bounds from the same frame, so
 * picture and mouse zone agree.
 */
#include "engine/scene/PckSprite.h"

#include "engine/scene/Pck.h"

// Refreshed here because GetBounds is pure virtual by the time the base destructor runs.
PckSprite::~PckSprite() { Refresh(false); }

void PckSprite::Draw(Rect) {
    if (pck_) pck_->DrawFrameF(frame_, GetXF(), GetYF(), &props_);
}

Rect PckSprite::GetBounds() {
    if (!pck_) return Rect();
    return pck_->GetFrameRect(frame_, GetX(), GetY(), &props_);
}

void PckSprite::SetPck(Pck* pck, int frame) {
    if (pck == pck_ && frame == frame_) return;
    Refresh(false);
    pck_ = pck;
    frame_ = frame;
    props_.height = pck ? pck->GetFrameHeight(0) : 0;
    props_.width = pck ? pck->GetFrameWidth(0) : 0;
    Refresh(true);
}
