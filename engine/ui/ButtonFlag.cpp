/*
 * Toggles a checked state on a left release over the box and plays the pack forward or backward to
 * match. OnMouse replaces the base version entirely, so the press and hover flags stay unused and
 * a press begun elsewhere still counts.
 */
#include "engine/ui/ButtonFlag.h"

#include "engine/anim/SSC_Backward.h"
#include "engine/anim/SSC_Forward.h"
#include "engine/anim/SSC_SetPck.h"
#include "engine/anim/SlideShow.h"
#include "engine/input/InputZone.h"
#include "engine/scene/Sprite.h"

ButtonFlag::ButtonFlag(Pck* pack, bool checked, int layer) : pack(pack), checked(checked) {
    // Must precede InitZone, whose UpdateHover would otherwise be free to change the look.
    showsHover = false;
    SlideShow* show = slideShow.CreateSlideShow(this, 0);
    show->Add(new SSC_SetPck(pack, 0));
    InitZone(layer);
    SetLook(LOOK_NORMAL);
}

ButtonFlag::~ButtonFlag() {
    if (Sprite* sprite = GetSprite()) sprite->RemoveInputZone();
    slideShow.Release();
}

int ButtonFlag::OnMouse(int event, int value) {
    if (event != InputZoneFlags::LEFT_UP || !enabled) return 1;
    Sprite* sprite = GetSprite();
    if (!sprite || !sprite->IsMouseOver()) return 1;
    // Flipped first, because SetLook picks its direction from it.
    checked = !checked;
    SetLook(LOOK_NORMAL);
    PlayClickSound();
    Notify(0, 0, 0);
    return 1;
}

Sprite* ButtonFlag::GetSprite() { return SlideShow::SpriteOf(slideShow); }

void ButtonFlag::SetLook(int) {
    SlideShow* show = slideShow.As<SlideShow>();
    if (!show) return;
    if (checked) show->Add(new SSC_Forward(pack));
    else show->Add(new SSC_Backward(pack));
}
