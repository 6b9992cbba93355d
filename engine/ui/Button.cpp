#include "engine/ui/Button.h"

#include "engine/anim/SSC_Move.h"
#include "engine/anim/SSC_SetPck.h"
#include "engine/anim/SlideShow.h"
#include "engine/scene/Sprite.h"

Button::Button(Pck* pack, int layer) : pack(pack) {
    slideShow.CreateSlideShow(this, 0);
    ShowFrame(0);
    InitZone(layer);
}

Button::Button(Pck* pack, int x, int y, int layer) : pack(pack) {
    SlideShow* show = slideShow.CreateSlideShow(this, 0);
    ShowFrame(0);
    show->Add(new SSC_Move(x, y));
    InitZone(layer);
}

Button::~Button() {
    // The slide show outlives the button until the registry's sweep: its sprite must not
    // deliver events to a button that is gone.
    if (Sprite* sprite = GetSprite()) sprite->RemoveInputZone();
    slideShow.Release();
}

void Button::ShowFrame(int frame) {
    if (SlideShow* show = slideShow.As<SlideShow>()) show->Add(new SSC_SetPck(pack, frame));
}

void Button::ShowReleased() { ShowFrame(LOOK_HOVER); }

void Button::ShowPressed() { ShowFrame(LOOK_PRESSED); }

Sprite* Button::GetSprite() { return SlideShow::SpriteOf(slideShow); }

void Button::SetLook(int look) { ShowFrame(look); }
