/*
 * Keeps each sprite linked in the layer-sorted list whose ends and count are SpriteChain's static
 * members, from construction to destruction. Setters that change position or colour go through the
 * virtual Refresh, which here leads to UpdateInputZone; that asks the derived class for GetBounds
 * and hands the result to the mouse zone. A layer change relinks the sprite as well.
 */
#include "engine/scene/Sprite.h"

#include "engine/scene/Cursor.h"
#include "engine/scene/SpriteChain.h"

#include <stdexcept>

Sprite::Sprite() {
    // Checked before anything is counted or linked, so a throw leaves the chain as it was.
    if (SpriteChain::count >= MAX_SPRITES) throw std::overflow_error("Too many sprites! Possibly error!");
    ++SpriteChain::count;
    InsertSorted(nullptr);
    visible_ = 1;
}

Sprite::~Sprite() {
    ForgetCursorSprite(this);
    Unlink();
    --SpriteChain::count;
    zone_.Release();
}

// Without a hint the sprite goes before the first one whose layer is not lower, so it is drawn
// beneath its equals: a new 5 in 0, 5, 9 lands between 0 and 5.
void Sprite::InsertSorted(Sprite* hint) {
    if (!SpriteChain::first) {
        SpriteChain::first = SpriteChain::last = this;
        next_ = prev_ = nullptr;
        return;
    }
    Sprite* start = hint ? hint : SpriteChain::first;
    // The walk only goes forward, so a hint whose predecessor is already above this layer lies too
    // far along.
    if (start->prev_ && start->prev_->layer_ > layer_) start = SpriteChain::first;
    Sprite* at = start;
    while (at && at->layer_ < layer_) at = at->next_;
    if (at) {
        next_ = at;
        prev_ = at->prev_;
        if (at->prev_) at->prev_->next_ = this;
        else SpriteChain::first = this;
        at->prev_ = this;
    } else {
        prev_ = SpriteChain::last;
        next_ = nullptr;
        SpriteChain::last->next_ = this;
        SpriteChain::last = this;
    }
}

// Returns a former neighbour as the starting point for InsertSorted, or null when the sprite stood
// alone.
Sprite* Sprite::Unlink() {
    Sprite* neighbour = prev_ ? prev_ : next_;
    if (prev_) prev_->next_ = next_;
    else if (SpriteChain::first == this) SpriteChain::first = next_;
    if (next_) next_->prev_ = prev_;
    else if (SpriteChain::last == this) SpriteChain::last = prev_;
    next_ = prev_ = nullptr;
    return neighbour;
}

void Sprite::Refresh(bool) { UpdateInputZone(); }

void Sprite::SetPosF(float x, float y) {
    if (x == x_ && y == y_) return;
    Refresh(false);
    x_ = x;
    y_ = y;
    Refresh(true);
}

void Sprite::SetPos(int x, int y) {
    float fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (fx == x_ && fy == y_) return;
    Refresh(false);
    x_ = fx;
    y_ = fy;
    Refresh(true);
}

void Sprite::SetAlpha(int a) {
    if (a == props_.a) return;
    Refresh(false);
    props_.a = a;
    Refresh(true);
}

void Sprite::SetColor(int r, int g, int b) {
    if (r == props_.r && g == props_.g && b == props_.b) return;
    Refresh(false);
    props_.r = r;
    props_.g = g;
    props_.b = b;
    Refresh(true);
}

// An unchanged layer keeps the sprite's place among its equals. The links must be undone before
// InsertSorted, which overwrites them; the last Refresh passes the new priority to the zone.
void Sprite::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    Sprite* hint = Unlink();
    InsertSorted(hint);
    Refresh(true);
}

void Sprite::SetVisible(bool visible) {
    visible_ = visible ? 1 : 0;
    Refresh(true);
}

void Sprite::SetScale(float sx, float sy) {
    props_.scaleX = sx;
    props_.scaleY = sy;
}

void Sprite::SetCenteredScaling(bool centered) { props_.centeredScaling = centered; }

void Sprite::SetAngle(float radians) { props_.angle = radians; }

void Sprite::SetRotationCenter(float x, float y) {
    props_.centerX = x;
    props_.centerY = y;
}

void Sprite::CenterRotation() {
    props_.centerX = static_cast<float>(props_.width) * 0.5f;
    props_.centerY = static_cast<float>(props_.height) * 0.5f;
}

int Sprite::GetWidth() { return props_.width; }
int Sprite::GetHeight() { return props_.height; }

void Sprite::SetInputZone(int flags, Actor* owner, int value) {
    zone_.Attach(flags, owner, layer_, value);
    UpdateInputZone();
}

void Sprite::SetInputZoneAndRefresh(int flags, Actor* owner, int value) {
    SetInputZone(flags, owner, value);
    Refresh(true);
}

void Sprite::RemoveInputZone() {
    if (zone_.zone) zone_.Release();
}

void Sprite::UpdateInputZone() {
    if (!zone_.zone) return;
    Rect b = GetBounds();
    zone_.SetBounds(b.left, b.top, b.right, b.bottom);
    zone_.SetPriority(layer_);
}

bool Sprite::IsMouseOver() const { return zone_.zone && (zone_.zone->flags & InputZoneFlags::INSIDE) != 0; }

void Sprite::SetColorF(float r, float g, float b, float) {
    // The qualified call bypasses overrides of SetColor; 0.5 becomes 127.
    Sprite::SetColor(static_cast<int>(r * 255.0f), static_cast<int>(g * 255.0f), static_cast<int>(b * 255.0f));
}
