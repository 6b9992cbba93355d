/*
 * Builds the glow flares and keeps them in one list. Both adders go through Make, which sets the
 * scale, creates the copies, fills in the parameters, places the flare on the ball's sprite and
 * starts it, in that order. FadeAll leaves the list as it is, while KillAll kills the flares and
 * empties it.
 */
#include "game/play/FlareList.h"

#include "engine/scene/PckSprite.h"
#include "game/effects/CFlare.h"
#include "game/field/FieldGrid.h"
#include "game/field/FieldObject.h"
#include "game/field/Platform.h"
#include "game/pictures/Pictures.h"

FlareList::~FlareList() { KillAll(); }

CFlare* FlareList::Make(const FieldGrid& grid, CellPos cell, bool hint) {
    auto* flare = new CFlare;
    // The scale first: Create sizes the copies with it.
    flare->SetScale(FieldScale());
    if (hint)
        flare->Create(2, GetPicKamenGlowHint(), GLOW_LAYER);
    else
        flare->Create(3, GetPicKamenGlow(), GLOW_LAYER);
    FlareParams& p = flare->params;
    p.scaleMinRunning = 1.2f;
    p.scaleMax = hint ? 1.3f : 1.5f;
    p.angularVelocityMax = 0.03f;
    p.angularVelocityMin = -0.03f;
    p.scaleMinFading = 0.2f;
    if (hint) {
        // Above the default upper bound of 128, which therefore holds the copies' alpha.
        p.alphaMin = 255.0f;
    } else {
        p.alphaMax = 196.0f;
        p.alphaMin = 128.0f;
    }
    // A cell off the grid or without a platform gives no position, but its flare is still started
    // and listed.
    if (Platform* platform = cell.InGrid() ? grid.GetPlatform(cell) : nullptr) {
        const Sprite* sprite = platform->GetBall().GetSprite();
        flare->SetPosition(static_cast<int>(sprite->GetXF()), static_cast<int>(sprite->GetYF()));
    }
    flare->Start();
    flares_.push_back(flare);
    return flare;
}

void FlareList::AddGlow(const FieldGrid& grid, CellPos cell) { Make(grid, cell, false); }

void FlareList::AddHintGlow(const FieldGrid& grid, CellPos cell) { Make(grid, cell, true); }

void FlareList::FadeAll() {
    for (CFlare* flare : flares_) flare->Fade();
}

void FlareList::KillAll() {
    for (CFlare* flare : flares_) flare->Kill();
    // The killed flares leave the list at once, so a later FadeAll cannot reach them.
    flares_.clear();
}
