#pragma once
// The hover and press logic shared by every clickable widget. A button shows itself through
// one sprite whose mouse zone it owns; the subclasses only say which sprite that is and how
// each look (0 normal, 1 hover, 2 pressed) is drawn. A click reports (0, 4, 0) to the owner.

#include "engine/scene/Actor.h"

class Sprite;

// The events a button's zone asks for: enter, leave, left press and release, opaque.
inline constexpr int BUTTON_ZONE_FLAGS = 0x41E;

enum ButtonLook { LOOK_NORMAL = 0, LOOK_HOVER = 1, LOOK_PRESSED = 2 };

class AbstractButton : public Actor {
public:
    AbstractButton() = default;
    ~AbstractButton() override = default;

    int OnMouse(int event, int value) override;

    // The look right after a click, and when the left button goes down on the hovered button.
    virtual void ShowReleased() {}
    virtual void ShowPressed() {}
    // The sprite that carries the button's zone.
    virtual Sprite* GetSprite() = 0;
    virtual void SetLook(int look) = 0;

    // Puts the sprite on the layer and gives it the button's zone.
    void InitZone(int layer);
    void SetHoverSound(const char* name);
    void SetClickSound(const char* name);
    // A button disabled under the pointer loses its hover look at once; enabled there, it
    // gets it (with the hover sound).
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return enabled; }
    bool IsHovered() const { return hovered; }
    bool IsPressed() const { return pressed; }
    // Recomputes the hover state from the zone's inside state and sets the look.
    void UpdateHover();

protected:
    void PlayClickSound() const;

    int hoverSound = 0;
    int clickSound = 0;
    bool enabled = true;
    bool hovered = false;
    bool pressed = false;
    // Widgets without a hover look (check boxes) turn this off: no look change and no hover
    // sound ever comes from the hover logic then.
    bool showsHover = true;
};
