#include "game/play/StoreBonusElement.h"

#include "engine/anim/SlideShow.h"
#include "engine/input/InputMessageHook.h"
#include "engine/input/InputZone.h"
#include "game/pictures/Pictures.h"

namespace {
// Every mouse event, not opaque: a release over a tile goes on to the store's plate.
constexpr int TILE_ZONE_FLAGS = 0x1FF;
constexpr int EMPTY_FRAME = 0;
constexpr int LOCKED_PICTURE = 20;
}  // namespace

StoreBonusElement::StoreBonusElement() = default;

StoreBonusElement::~StoreBonusElement() {
    // The slide shows outlive the tile until the sweep: no event of theirs may reach it.
    if (Sprite* picture = TilePicture()) picture->RemoveInputZone();
    tile.Release();
    place.Release();
}

Sprite* StoreBonusElement::TilePicture() const { return SlideShow::SpriteOf(tile); }

Sprite* StoreBonusElement::PlacePicture() const { return SlideShow::SpriteOf(place); }

void StoreBonusElement::Init(int newIndex, int newLayer, bool isUsed, bool isUnlocked) {
    index = newIndex;
    layer = newLayer;
    used = isUsed;
    unlocked = isUnlocked;
    homeX = HomeX(index);
    homeY = HomeY(index);

    SlideShow* below = place.CreateSlideShow(this, 0);
    below->GetSprite()->SetLayer(layer);
    below->GetPckSprite()->SetPck(GetPicBonusShop(EMPTY_FRAME), 0);
    below->GetSprite()->SetPos(homeX, homeY);

    SlideShow* above = tile.CreateSlideShow(this, 0);
    above->GetSprite()->SetLayer(layer + 1);
    above->GetPckSprite()->SetPck(GetPicBonusShop(unlocked ? index + 1 : LOCKED_PICTURE), 0);
    above->GetSprite()->SetPos(homeX, homeY);
    above->GetSprite()->SetInputZone(TILE_ZONE_FLAGS, this, 0);
}

void StoreBonusElement::SetUsed(bool isUsed) {
    used = isUsed;
    const int c = used ? DIMMED : 255;
    if (Sprite* picture = TilePicture()) picture->SetColor(c, c, c);
}

void StoreBonusElement::SetDragging(bool on) {
    if (on == dragging) return;
    dragging = on;
    Sprite* picture = TilePicture();
    auto* below = place.As<SlideShow>();
    if (!picture || !below) return;
    if (on) {
        picture->SetLayer(picture->GetLayer() + DRAG_RAISE);
        grabX = GRAB;
        grabY = GRAB;
        // What stays behind is a dim copy of the bonus.
        below->GetPckSprite()->SetPck(GetPicBonusShop(index + 1), 0);
        below->GetSprite()->SetColor(DIMMED, DIMMED, DIMMED);
        picture->SetPos(MousePosition.x - grabX, MousePosition.y - grabY);
    } else {
        picture->SetLayer(picture->GetLayer() - DRAG_RAISE);
        picture->SetPos(homeX, homeY);
        // A fresh zone: the old one still counts the pointer inside from where the drag
        // ended, which would light the tile up at home and open its tip.
        picture->SetInputZone(TILE_ZONE_FLAGS, this, 0);
        below->GetPckSprite()->SetPck(GetPicBonusShop(EMPTY_FRAME), 0);
        below->GetSprite()->SetColor(255, 255, 255);
    }
}

int StoreBonusElement::OnMouse(int eventCode, int) {
    if (eventCode == InputZoneFlags::LEFT_DOWN && unlocked && !used) Notify(0, index, CODE_PICKED);
    return 1;
}

void StoreBonusElement::Tick() {
    Sprite* picture = TilePicture();
    if (!picture) return;
    const bool over = picture->IsMouseOver();
    if (!dragging && !used && over) {
        ++hoverTicks;
        if (unlocked && !highlighted) {
            highlighted = true;
            picture->SetAlpha(HIGHLIGHT_ALPHA);
        }
    } else {
        hoverTicks = 0;
        if (highlighted) {
            highlighted = false;
            picture->SetAlpha(255);
        }
    }
    if (dragging) {
        picture->SetPos(MousePosition.x - grabX, MousePosition.y - grabY);
        hoverTicks = 0;
    }
    if (unlocked && !tipShown && hoverTicks > HOVER_TICKS) {
        tipShown = true;
        Notify(0, index, CODE_TIP);
    } else if (tipShown && !over) {
        // Resting on the tile again opens the tip again.
        tipShown = false;
        Notify(0, index, CODE_TIP_END);
    }
}
