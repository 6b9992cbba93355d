/*
 * Forwards a sprite's state to a list of child sprites. Each setter updates the group itself first
 * and then the children; moves and scaling go through PlaceChildren, which works out every child's
 * position anew from its stored offset, so rounding never builds up. The child pointers are
 * borrowed and used without a check, so each must stay valid while it is listed.
 */
#include "engine/scene/GroupSprite.h"

GroupSprite::GroupSprite(int width, int height) {
    props_.width = width;
    props_.height = height;
}

GroupSprite::~GroupSprite() { children_.clear(); }

void GroupSprite::Draw(Rect clip) {
    for (const Child& c : children_) c.sprite->Draw(clip);
}

void GroupSprite::PlaceChildren() {
    float X = static_cast<float>(GetX()), Y = static_cast<float>(GetY());
    float sx = props_.scaleX, sy = props_.scaleY;
    for (const Child& c : children_) {
        float dx = static_cast<float>(c.dx), dy = static_cast<float>(c.dy);
        if (props_.centeredScaling) {
            // Scaling about the middle: with a width of 100, X 100 and scale 2, a child at dx 20
            // lands at 100 + (20 - 50) * 2 + 50 = 90, while one at dx 50 stays at 150 for any
            // scale. The plain branch would put the first at 140.
            float hw = static_cast<float>(GetWidth() / 2), hh = static_cast<float>(GetHeight() / 2);
            c.sprite->SetPos(static_cast<int>(X + (dx - hw) * sx + hw), static_cast<int>(Y + (dy - hh) * sy + hh));
        } else {
            c.sprite->SetPos(static_cast<int>(X + dx * sx), static_cast<int>(Y + dy * sy));
        }
    }
}

void GroupSprite::SetPos(int x, int y) {
    Sprite::SetPos(x, y);
    PlaceChildren();
}

void GroupSprite::SetAlpha(int a) {
    Sprite::SetAlpha(a);
    for (const Child& c : children_) c.sprite->SetAlpha(a);
}

void GroupSprite::SetColor(int r, int g, int b) {
    Sprite::SetColor(r, g, b);
    for (const Child& c : children_) c.sprite->SetColor(r, g, b);
}

void GroupSprite::SetVisible(bool visible) {
    Sprite::SetVisible(visible);
    for (const Child& c : children_) c.sprite->SetVisible(visible);
}

void GroupSprite::SetScale(float sx, float sy) {
    Sprite::SetScale(sx, sy);
    // Runs after the base call because PlaceChildren reads the group's scale from props_.
    PlaceChildren();
    for (const Child& c : children_) c.sprite->SetScale(sx, sy);
}

void GroupSprite::SetAngle(float radians) {
    Sprite::SetAngle(radians);
    for (const Child& c : children_) c.sprite->SetAngle(radians);
}

void GroupSprite::SetRotationCenter(float x, float y) {
    Sprite::SetRotationCenter(x, y);
    // The centre is the group's point seen from each child, as CenterRotation gives it.
    for (const Child& c : children_)
        c.sprite->SetRotationCenter(x - static_cast<float>(c.dx), y - static_cast<float>(c.dy));
}

void GroupSprite::CenterRotation() {
    Sprite::CenterRotation();
    // With centerX 50, a child at dx 20 gets 30: the same point, counted from the child's own
    // origin.
    for (const Child& c : children_)
        c.sprite->SetRotationCenter(props_.centerX - static_cast<float>(c.dx), props_.centerY - static_cast<float>(c.dy));
}

void GroupSprite::AddChild(Sprite* child, int dx, int dy) {
    if (!child) return;
    child->SetPos(GetX() + dx, GetY() + dy);
    // Child declares dy before dx, so the initialiser follows that order; swapping them would
    // compile and exchange the offsets. Only the position is passed on here: alpha, colour, scale,
    // angle and visibility reach the child at the group's next matching setter call.
    children_.push_back(Child{child, dy, dx});
}

void GroupSprite::SetChildOffset(Sprite* child, int dx, int dy) {
    // Only the stored offset changes; the child moves at the next SetPos or SetScale. An unknown
    // child is ignored, and of one added twice only the first entry changes.
    for (Child& c : children_)
        if (c.sprite == child) {
            c.dx = dx;
            c.dy = dy;
            return;
        }
}

void GroupSprite::ClearChildren() { children_.clear(); }
