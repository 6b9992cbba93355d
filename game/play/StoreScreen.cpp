/*
 * Runs the store as a small drag state machine. Tiles, slots, OK and the pop-up report to
 * OnMessage under their tags, which passes tile and slot events to OnTile and OnSlot. The shared
 * state is dragged, the index of the tile in hand or -1. Tile indices start at 0 and bonus kinds
 * at 1, so kind k belongs to tile k - 1. The slots hold the choice until Close copies it to the
 * user record.
 */
#include "game/play/StoreScreen.h"

#include "engine/anim/SlideShow.h"
#include "engine/input/InputMessageHook.h"
#include "engine/input/InputZone.h"
#include "engine/render/Gfx.h"
#include "engine/sound/Sound.h"
#include "engine/ui/Button.h"
#include "game/effects/Decorations.h"
#include "game/pictures/ButtonPictures.h"
#include "game/pictures/Pictures.h"
#include "game/play/Game.h"
#include "game/play/StoreBonusElement.h"
#include "game/play/StoreBonusSelected.h"
#include "game/play/StoreHelpArrow.h"
#include "game/profile/Profile.h"
#include "game/shell/ToolTip.h"

namespace {
// Every mouse event, opaque: nothing beneath the store hears the mouse.
constexpr int PLATE_ZONE_FLAGS = 0x5FF;

// The argument is the new state of the ambience: false silences it, true brings it back. The game
// is looked up on each call because it may be absent or dead by then.
void PauseAmbience(bool on) {
    if (GameInstance && !GameInstance->IsDead()) GameInstance->Decor().EnableAmbience(on);
}

}  // namespace

StoreScreen::StoreScreen(int layer) {
    PauseAmbience(false);
    Gfx_ClearAllParticles();

    SlideShow* show = plate.CreateSlideShow();
    show->GetPckSprite()->SetPck(GetPicStorePlate(), 0);
    show->GetSprite()->SetLayer(layer);
    show->GetSprite()->SetPos(0, 0);
    show->GetSprite()->SetInputZone(PLATE_ZONE_FLAGS, this, 0);

    ok = new Button(GetPicButton(ButtonPictures::S_APPLY), OK_X, OK_Y, layer + 2);
    ok->SetHoverSound("button_point");
    ok->SetClickSound("button_click");
    ok->SetListener(this, TAG_OK);

    const auto& record = Profile::Instance().UserRecord;
    // Tiles are made before the slots, because filling a slot marks its tile as used.
    for (int i = 0; i < StoreBonusElement::TILES; ++i) {
        auto* tile = new StoreBonusElement();
        tile->Init(i, layer + 1, false, record.UserBonusesUnlocked[static_cast<size_t>(i)] != 0);
        tile->SetListener(this, TAG_TILE);
        tiles[static_cast<size_t>(i)] = tile;
    }
    dragged = -1;

    for (int s = 0; s < StoreBonusSelected::SLOTS; ++s) {
        int bonus = record.UserBonusSelected[static_cast<size_t>(s)];
        // A users file may hold any number here: only kinds 1..18 fill a slot, and a kind an
        // earlier slot already holds leaves this one empty (one slot per bonus).
        if (bonus < 1 || bonus > StoreBonusElement::TILES) bonus = 0;
        // With 5, 5, 2 in the record, the second slot matches the first and becomes 0, so the
        // slots hold 5, 0, 2.
        for (int t = 0; t < s && bonus != 0; ++t)
            if (slots[static_cast<size_t>(t)]->GetBonus() == bonus) bonus = 0;
        auto* slot = new StoreBonusSelected();
        slot->Init(s, layer + 1, bonus);
        slot->SetListener(this, TAG_SLOT);
        slots[static_cast<size_t>(s)] = slot;
        if (bonus > 0) tiles[static_cast<size_t>(bonus - 1)]->SetUsed(true);
    }

    if (!Profile::Instance().IsTipShown(HELP_TIP)) arrow = new StoreHelpArrow(layer + 1);
}

// The child pointers may be null: arrow goes after the first placement, popup whenever no tip is
// open. Clearing them at that time keeps a child from being killed again here.
StoreScreen::~StoreScreen() {
    for (StoreBonusSelected* slot : slots)
        if (slot) slot->Kill();
    for (StoreBonusElement* tile : tiles)
        if (tile) tile->Kill();
    if (ok) ok->Kill();
    if (arrow) arrow->Kill();
    if (popup) popup->Kill();
    PauseAmbience(true);
    Gfx_ClearAllParticles();
    if (Sprite* sprite = Plate()) sprite->RemoveInputZone();
    plate.Release();
}

Sprite* StoreScreen::Plate() const { return SlideShow::SpriteOf(plate); }

int StoreScreen::OnMouse(int eventCode, int) {
    if (reported) return 1;
    // Only a left release during a drag has an effect; the plate swallows everything else.
    if (eventCode == InputZoneFlags::LEFT_UP && dragged >= 0) {
        StopDragging();
        PlaySoundEffect("store_clear");
    }
    return 1;
}

void StoreScreen::Tick() {
    if (reported) return;
    if (popup) popup->PlaceBeside(MousePosition.x, MousePosition.y);
}

int StoreScreen::OnMessage(int senderTag, int, int code, int value) {
    if (reported) return 1;
    switch (senderTag) {
        case TAG_OK: Close(); break;
        case TAG_TILE:
            // For tiles and slots, code carries the sender's index and value says what happened,
            // hence the range check before it indexes an array.
            if (code >= 0 && code < StoreBonusElement::TILES) OnTile(code, value);
            break;
        case TAG_SLOT:
            if (code >= 0 && code < StoreBonusSelected::SLOTS) OnSlot(code, value);
            break;
        // The pointer is dropped without a kill, so Tick and HideTip no longer touch that pop-up.
        case TAG_POPUP: popup = nullptr; break;
        default: break;
    }
    return 1;
}

void StoreScreen::OnTile(int index, int code) {
    StoreBonusElement* tile = tiles[static_cast<size_t>(index)];
    switch (code) {
        case StoreBonusElement::CODE_PICKED:
            // The tile in hand is put back first, so at most one tile is dragged. Pressing tile 5
            // while tile 2 is in hand returns 2 and picks up 5.
            if (dragged >= 0) tiles[static_cast<size_t>(dragged)]->SetDragging(false);
            if (dragged == index) {
                // A press on the dragged tile itself ends the drag.
                dragged = -1;
                PlaySoundEffect("store_clear");
            } else {
                HideTip();
                PlaySoundEffect("store_drag");
                dragged = index;
                tile->SetDragging(true);
            }
            break;
        case StoreBonusElement::CODE_TIP:
            // No tip opens during a drag, and picking up a tile closes the one that is open.
            if (dragged < 0) ShowTip(index, tile->GetLayer());
            break;
        case StoreBonusElement::CODE_TIP_END: HideTip(); break;
        default: break;
    }
}

void StoreScreen::OnSlot(int index, int code) {
    StoreBonusSelected* slot = slots[static_cast<size_t>(index)];
    // Read before any SetBonus call, so the cases below still know the old kind after the slot has
    // changed.
    const int bonus = slot->GetBonus();
    switch (code) {
        case StoreBonusSelected::CODE_RELEASED: {
            if (dragged < 0) break;
            const int d = dragged;
            PlaySoundEffect("store_set");
            // The replaced bonus becomes available again. Dropping tile 4 on a slot with kind 2
            // frees tile 1, puts kind 5 in the slot and marks tile 4 as used.
            if (bonus > 0) FreeTile(bonus);
            slot->SetBonus(d + 1);
            StoreBonusElement* tile = tiles[static_cast<size_t>(d)];
            tile->SetDragging(false);
            tile->SetUsed(true);
            // The first placement marks the help tip as seen in the user record, so the next store
            // opens without the arrow.
            if (arrow) {
                Profile::Instance().UserRecord.TipsStatus[HELP_TIP] = 1;
                arrow->Kill();
                arrow = nullptr;
            }
            dragged = -1;
            break;
        }
        case StoreBonusSelected::CODE_RIGHT_RELEASED:
            // A filled slot is emptied and a drag in progress goes on; only over an empty slot
            // does the right button end the drag.
            if (bonus > 0) {
                PlaySoundEffect("store_clear");
                FreeTile(bonus);
                slot->SetBonus(0);
            } else if (dragged >= 0) {
                StopDragging();
            }
            break;
        case StoreBonusSelected::CODE_PRESSED:
            // During a drag the press is ignored, as the release that follows places the bonus.
            // Otherwise the press lifts the bonus out: kind 4 leaves the slot and tile 3 is in
            // hand.
            if (dragged >= 0 || bonus <= 0) break;
            slot->SetBonus(0);
            dragged = bonus - 1;
            FreeTile(bonus);
            tiles[static_cast<size_t>(dragged)]->SetDragging(true);
            PlaySoundEffect("store_drag");
            break;
        case StoreBonusSelected::CODE_TIP_EMPTY:
            if (dragged < 0) ShowTip(EMPTY_SLOT_TIP_OFFSET, slot->GetLayer());
            break;
        case StoreBonusSelected::CODE_TIP_FILLED:
            if (dragged < 0) ShowTip(FILLED_SLOT_TIP_OFFSET, slot->GetLayer());
            break;
        case StoreBonusSelected::CODE_TIP_END: HideTip(); break;
        default: break;
    }
}

void StoreScreen::StopDragging() {
    // Without this check, -1 would be used as an array index.
    if (dragged < 0) return;
    tiles[static_cast<size_t>(dragged)]->SetDragging(false);
    dragged = -1;
}

void StoreScreen::FreeTile(int bonus) {
    if (bonus < 1 || bonus > StoreBonusElement::TILES) return;
    tiles[static_cast<size_t>(bonus - 1)]->SetUsed(false);
}

void StoreScreen::ShowTip(int offset, int tipLayer) {
    HideTip();
    // Tiles 0 to 17 give tips 501 to 518, an empty slot 531 and a filled one 532.
    popup = new ToolTip(tipLayer + POPUP_RAISE, FIRST_TIP + offset, MousePosition.x, MousePosition.y);
    popup->SetListener(this, TAG_POPUP);
}

void StoreScreen::HideTip() {
    if (!popup) return;
    // The pointer is cleared together with the kill, or Tick would go on moving a killed pop-up.
    popup->Kill();
    popup = nullptr;
}

// A bonus still being dragged sits in no slot, so it is not stored.
void StoreScreen::Close() {
    auto& selected = Profile::Instance().UserRecord.UserBonusSelected;
    for (int s = 0; s < StoreBonusSelected::SLOTS; ++s)
        selected[static_cast<size_t>(s)] = slots[static_cast<size_t>(s)]->GetBonus();
    // Set before the listener is told, so that any message or mouse event arriving from then on is
    // ignored.
    reported = true;
    Notify(0, 0, 0);
    Kill();
}
