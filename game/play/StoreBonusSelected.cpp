/*
 * Shows one store slot as stacked pictures and turns the mouse over it into messages for its
 * listener. Init creates the pictures and the effect, then SetBonus gives the image and the input
 * zone to one picture and takes them from the other. OnMouse reports buttons at once, while Tick
 * counts resting time and reports when a tip starts and ends. The mouse never changes the bonus
 * here: the listener decides and calls SetBonus.
 */
#include "game/play/StoreBonusSelected.h"

#include "engine/anim/SlideShow.h"
#include "engine/anim/SlideShowFX.h"
#include "engine/input/InputZone.h"
#include "game/pictures/Pictures.h"
#include "game/profile/UserRecord.h"

namespace {
// Every mouse event, opaque: the release that places a bonus stops at the slot.
constexpr int SLOT_ZONE_FLAGS = 0x5FF;
constexpr int EMPTY_FRAME = 0;
}  // namespace

StoreBonusSelected::StoreBonusSelected() = default;

// Both zones come off, whichever is in use, and the emitters are cleared before the holders let go
// of their actors.
StoreBonusSelected::~StoreBonusSelected() {
    if (Sprite* picture = BonusPicture()) picture->RemoveInputZone();
    if (Sprite* picture = EmptyPicture()) picture->RemoveInputZone();
    if (SlideShowFX* fx = PlaceEffect()) fx->GetFXSprite()->Clear();
    bonusPicture.Release();
    emptyPicture.Release();
    effect.Release();
}

Sprite* StoreBonusSelected::BonusPicture() const { return SlideShow::SpriteOf(bonusPicture); }

Sprite* StoreBonusSelected::EmptyPicture() const { return SlideShow::SpriteOf(emptyPicture); }

void StoreBonusSelected::Init(int newSlot, int newLayer, int newBonus) {
    slot = newSlot;
    layer = newLayer;
    // Slot 0 lands at 265, slot 2 at 2 * 88 + 265 = 441.
    x = SlotX(slot);
    y = TOP;
    SlideShow* empty = emptyPicture.CreateSlideShow(this, 0);
    empty->GetSprite()->SetLayer(layer);
    empty->GetSprite()->SetPos(x, y);
    SlideShow* full = bonusPicture.CreateSlideShow(this, 0);
    full->GetSprite()->SetLayer(layer + 1);
    full->GetSprite()->SetPos(x, y);
    SlideShowFX* fx = effect.CreateSlideShowFX(this, 0);
    fx->GetSprite()->SetLayer(layer + 2);
    fx->GetSprite()->SetPos(x, y);
    // Comes last because SetBonus changes no picture until all three actors exist.
    SetBonus(newBonus);
}

void StoreBonusSelected::SetBonus(int newBonus) {
    // Only kinds 1..18 go into a slot; anything else is an empty slot.
    bonus = newBonus >= 1 && newBonus <= MAX_SLOT_BONUS ? newBonus : 0;
    auto* full = bonusPicture.As<SlideShow>();
    auto* empty = emptyPicture.As<SlideShow>();
    SlideShowFX* fx = PlaceEffect();
    // The kind is already stored here, so GetBonus answers with it even when there is nothing to
    // draw.
    if (!full || !empty || !fx) return;
    // Loading adds emitters to those there are: the effect starts from none each time.
    fx->GetFXSprite()->Clear();
    if (bonus != 0) {
        full->GetPckSprite()->SetPck(GetPicBonusShop(bonus), 0);
        empty->GetPckSprite()->SetPck(nullptr, 0);
        empty->GetSprite()->RemoveInputZone();
        full->GetSprite()->SetInputZone(SLOT_ZONE_FLAGS, this, 0);
    } else {
        full->GetPckSprite()->SetPck(nullptr, 0);
        full->GetSprite()->RemoveInputZone();
        empty->GetPckSprite()->SetPck(GetPicBonusShop(EMPTY_FRAME), 0);
        empty->GetSprite()->SetInputZone(SLOT_ZONE_FLAGS, this, 0);
        fx->GetFXSprite()->Load(PLACE_EFFECT);
        fx->GetFXSprite()->SetEnabled(true);
    }
}

// Takes every event, including those it does not report.
int StoreBonusSelected::OnMouse(int eventCode, int) {
    switch (eventCode) {
        case InputZoneFlags::LEFT_DOWN: Notify(0, slot, CODE_PRESSED); break;
        case InputZoneFlags::LEFT_UP: Notify(0, slot, CODE_RELEASED); break;
        case InputZoneFlags::RIGHT_UP: Notify(0, slot, CODE_RIGHT_RELEASED); break;
        default: break;
    }
    return 1;
}

void StoreBonusSelected::Tick() {
    Sprite* full = BonusPicture();
    Sprite* empty = EmptyPicture();
    if (!full || !empty) return;
    // Only the picture on show counts towards the tip, since the other has neither image nor zone.
    Sprite* carrier = bonus != 0 ? full : empty;
    if (carrier->IsMouseOver())
        ++hoverTicks;
    else
        hoverTicks = 0;
    // The tip starts on the 31st tick in a row with the mouse over the slot, and tipShown keeps it
    // to one message until the mouse leaves.
    if (!tipShown && hoverTicks > HOVER_TICKS) {
        tipShown = true;
        Notify(0, slot, bonus != 0 ? CODE_TIP_FILLED : CODE_TIP_EMPTY);
    } else if (tipShown && !full->IsMouseOver() && !empty->IsMouseOver()) {
        tipShown = false;
        hoverTicks = 0;
        Notify(0, slot, CODE_TIP_END);
    }
}

SlideShowFX* StoreBonusSelected::PlaceEffect() const { return effect.As<SlideShowFX>(); }
