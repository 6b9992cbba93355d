#pragma once
// Everything drawn is a Sprite: a position, a layer, a visibility, drawing properties and
// optionally a mouse zone. Every live sprite stands in the SpriteChain, sorted by layer; a
// sprite's layer is also its zone's mouse priority.
//
// Setters of drawing state compare first and do nothing when nothing changes; those that move
// or recolour the sprite keep its zone in step (Refresh before and after).

#include "engine/input/InputZone.h"
#include "engine/render/SpriteProperties.h"
#include "engine/scene/Rect.h"

#include <type_traits>

class Actor;

inline constexpr int MAX_SPRITES = 4000;

class Sprite {
public:
    // Throws std::overflow_error("Too many sprites! Possibly error!") beyond MAX_SPRITES.
    Sprite();
    virtual ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Re-synchronises the mouse zone; callers pass false before a change and true after it.
    virtual void Refresh(bool done);
    virtual void Draw(Rect clip) = 0;
    // The screen rectangle (inclusive) the sprite covers.
    virtual Rect GetBounds() = 0;
    virtual void SetPosF(float x, float y);
    virtual void SetPos(int x, int y);
    virtual void SetAlpha(int a);
    virtual void SetColor(int r, int g, int b);
    virtual void SetLayer(int layer);
    virtual void SetVisible(bool visible);
    // The next four only store: the zone follows at the next refreshing change.
    virtual void SetScale(float sx, float sy);
    virtual void SetCenteredScaling(bool centered);
    virtual void SetAngle(float radians);
    virtual void SetRotationCenter(float x, float y);
    virtual void CenterRotation();
    virtual int GetWidth();
    virtual int GetHeight();

    int GetX() const { return static_cast<int>(x_); }
    int GetY() const { return static_cast<int>(y_); }
    float GetXF() const { return x_; }
    float GetYF() const { return y_; }
    int GetLayer() const { return layer_; }
    bool IsVisible() const { return visible_ != 0; }
    const SpriteProperties& GetProperties() const { return props_; }
    SpriteProperties& Properties() { return props_; }
    int GetAlpha() const { return props_.a; }

    void SetInputZone(int flags, Actor* owner, int value);
    void SetInputZoneAndRefresh(int flags, Actor* owner, int value);
    void RemoveInputZone();
    void UpdateInputZone();
    bool IsMouseOver() const;
    bool HasInputZone() const { return zone_.zone != nullptr; }
    InputZoneHandle& Zone() { return zone_; }
    // R, G, B of the base class from 0..1 floats (truncated); a is not used.
    void SetColorF(float r, float g, float b, float a);

    Sprite* Next() const { return next_; }
    Sprite* Prev() const { return prev_; }

protected:
    void InsertSorted(Sprite* hint);
    Sprite* Unlink();

    SpriteProperties props_;

private:
    friend class SpriteChain;

    Sprite* next_ = nullptr;
    Sprite* prev_ = nullptr;
    float x_ = 0.0f;
    float y_ = 0.0f;
    int layer_ = 0;
    int visible_ = 0;
    InputZoneHandle zone_;
};

static_assert(!std::is_copy_constructible_v<Sprite>, "sprites stand in the chain once");
