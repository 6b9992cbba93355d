#pragma once
// One of the bonus store's three slots: the bonus placed in it, or the empty frame with an
// effect that invites a bonus. It tells the store (under its own tag) with (0, slot, code):
// 1 left release over it, 2 right release, 3 left press, 10 / 12 the mouse has rested on the
// empty / filled slot long enough for its tip, 11 the mouse has left it after that.

#include "engine/scene/Actor.h"
#include "engine/scene/ActorHolder.h"

class SlideShow;
class SlideShowFX;
class Sprite;

class StoreBonusSelected : public Actor {
public:
    enum Code {
        CODE_RELEASED = 1,
        CODE_RIGHT_RELEASED = 2,
        CODE_PRESSED = 3,
        CODE_TIP_EMPTY = 10,
        CODE_TIP_END = 11,
        CODE_TIP_FILLED = 12
    };
    static constexpr int SLOTS = 3;
    static constexpr int LEFT = 265, TOP = 63, STEP_X = 88;
    static constexpr int HOVER_TICKS = 30;
    static constexpr const char* PLACE_EFFECT = "fx_placebonushere.fx";

    StoreBonusSelected();
    ~StoreBonusSelected() override;

    // The empty picture on layer, the bonus picture on layer + 1, the effect on layer + 2.
    void Init(int slot, int layer, int bonus);
    // 0 empties the slot; 1..18 shows that bonus kind.
    void SetBonus(int bonus);

    int OnMouse(int eventCode, int zoneValue) override;
    void Tick() override;
    int OnMessage(int senderTag, int a, int code, int value) override { return 1; }

    int GetBonus() const { return bonus; }
    int GetSlot() const { return slot; }
    int GetLayer() const { return layer; }
    int GetX() const { return x; }
    int GetY() const { return y; }
    bool IsTipShown() const { return tipShown; }
    int GetHoverTicks() const { return hoverTicks; }
    Sprite* BonusPicture() const;
    Sprite* EmptyPicture() const;
    SlideShowFX* PlaceEffect() const;

    static int SlotX(int slot) { return slot * STEP_X + LEFT; }

private:
    ActorHolder bonusPicture;
    ActorHolder emptyPicture;
    ActorHolder effect;
    int hoverTicks = 0;
    bool tipShown = false;
    int slot = 0;
    int bonus = 0;
    int x = 0, y = 0;
    int layer = 0;
};
