#pragma once
// One tile of the bonus store: the bonus kind's picture (or the lock) over its place, which
// the player drags into a slot. It tells the store (under its own tag) with (0, index, code):
// 1 the left button went down on it while it can be picked, 10 the mouse has rested on it
// long enough for its tip, 11 the mouse has left it after that.

#include "engine/scene/Actor.h"
#include "engine/scene/ActorHolder.h"

class SlideShow;
class Sprite;

class StoreBonusElement : public Actor {
public:
    enum Code { CODE_PICKED = 1, CODE_TIP = 10, CODE_TIP_END = 11 };
    static constexpr int TILES = 18;
    static constexpr int PER_ROW = 6;
    static constexpr int LEFT = 133, TOP = 220, STEP_X = 83, STEP_Y = 93;
    // Where the pointer holds a dragged tile, from its top-left corner.
    static constexpr int GRAB = 45;
    // A dragged tile goes this far above its own layer.
    static constexpr int DRAG_RAISE = 10;
    static constexpr int HOVER_TICKS = 30;
    static constexpr int HIGHLIGHT_ALPHA = 128;
    static constexpr int DIMMED = 64;

    StoreBonusElement();
    ~StoreBonusElement() override;

    // The place picture on layer, the tile picture on layer + 1, both at the tile's home.
    void Init(int index, int layer, bool used, bool unlocked);
    void SetDragging(bool on);
    // A bonus that sits in a slot: its tile is dimmed and cannot be picked.
    void SetUsed(bool used);

    int OnMouse(int eventCode, int zoneValue) override;
    void Tick() override;
    // The slide shows' reports stop here.
    int OnMessage(int senderTag, int a, int code, int value) override { return 1; }

    int GetIndex() const { return index; }
    bool IsDragging() const { return dragging; }
    bool IsUsed() const { return used; }
    bool IsUnlocked() const { return unlocked; }
    bool IsHighlighted() const { return highlighted; }
    bool IsTipShown() const { return tipShown; }
    int GetHoverTicks() const { return hoverTicks; }
    int GetHomeX() const { return homeX; }
    int GetHomeY() const { return homeY; }
    int GetLayer() const { return layer; }
    Sprite* TilePicture() const;
    Sprite* PlacePicture() const;

    static int HomeX(int index) { return index % PER_ROW * STEP_X + LEFT; }
    static int HomeY(int index) { return index / PER_ROW * STEP_Y + TOP; }

private:
    ActorHolder tile;
    ActorHolder place;
    bool highlighted = false;
    bool dragging = false;
    int index = 0;
    int homeX = 0, homeY = 0;
    int grabX = 0, grabY = 0;
    bool used = false;
    bool unlocked = false;
    int layer = 0;
    bool tipShown = false;
    int hoverTicks = 0;
};
