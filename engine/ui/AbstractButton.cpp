#include "engine/ui/AbstractButton.h"

#include "engine/input/InputMessageHook.h"
#include "engine/input/InputZone.h"
#include "engine/scene/Sprite.h"
#include "engine/sound/Sound.h"

int AbstractButton::OnMouse(int event, int value) {
    switch (event) {
    case InputZoneFlags::ENTER:
        // Coming back onto the button with the left button still down keeps it pressed;
        // arriving with the button down after a press elsewhere does not.
        pressed = pressed && MousePosition.leftButton != 0;
        break;
    case InputZoneFlags::LEAVE:
        break;
    case InputZoneFlags::LEFT_DOWN:
        if (hovered) ShowPressed();
        pressed = true;
        break;
    case InputZoneFlags::LEFT_UP:
        if (hovered && pressed) {
            ShowReleased();
            PlayClickSound();
            // The owner may kill the button in here; killing only marks it, so the rest of
            // this call still runs on a live object.
            Notify(0, 4, 0);
        }
        pressed = false;
        break;
    default:
        return 1;
    }
    UpdateHover();
    return 1;
}

void AbstractButton::UpdateHover() {
    if (!showsHover) return;
    Sprite* sprite = GetSprite();
    bool over = enabled && sprite && sprite->IsMouseOver();
    if (over && pressed) {
        SetLook(LOOK_PRESSED);
        hovered = true;
    }
    if (over == hovered && over && !pressed) SetLook(LOOK_HOVER);
    if (over == hovered) return;
    if (over) {
        PlaySampleId(hoverSound);
        SetLook(LOOK_HOVER);
        hovered = true;
    } else {
        SetLook(LOOK_NORMAL);
        hovered = false;
    }
}

void AbstractButton::InitZone(int layer) {
    Sprite* sprite = GetSprite();
    sprite->SetLayer(layer);
    sprite->SetInputZone(BUTTON_ZONE_FLAGS, this, 0);
    UpdateHover();
}

void AbstractButton::SetHoverSound(const char* name) { hoverSound = LoadSound(name, SOUND_SAMPLE); }

void AbstractButton::SetClickSound(const char* name) { clickSound = LoadSound(name, SOUND_SAMPLE); }

void AbstractButton::SetEnabled(bool on) {
    if (on == enabled) return;
    enabled = on;
    UpdateHover();
}

void AbstractButton::PlayClickSound() const {
    if (clickSound) PlaySampleId(clickSound);
}
