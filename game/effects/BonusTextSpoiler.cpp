/*
 * Lifts a praise caption in Phase1 and lifts and fades it in Phase4, with the default phases
 * between them passing at once.
 */
#include "game/effects/BonusTextSpoiler.h"

#include "engine/anim/SSC_AlphaFromTo.h"
#include "engine/anim/SSC_Dual.h"
#include "engine/anim/SSC_MorphTo.h"
#include "engine/anim/SlideShow.h"
#include "engine/scene/PckSprite.h"

BonusTextSpoiler::BonusTextSpoiler(Pck* picture, int layer, int x, int y) : x(x), y(y) {
    PckSprite* sprite = GetSprite();
    sprite->SetLayer(layer);
    sprite->SetAlpha(192);
    sprite->SetPos(x, y);
    sprite->SetPck(picture, 0);
    sprite->SetScale(1.0f, 1.0f);
    Step();
}

void BonusTextSpoiler::Phase1() {
    pendingSignals += 1;
    Drive(GetSlideShow(), Timed<SSC_MorphTo>(30, x, y - 100));
}

void BonusTextSpoiler::Phase4() {
    pendingSignals += 1;
    // The target counts from the starting y, so 150 means 50 above Phase1's end. Both effects form
    // one command and send one report.
    Drive(GetSlideShow(),
          new SSC_Dual(Timed<SSC_MorphTo>(15, x, y - 150), Timed<SSC_AlphaFromTo>(15, 192.0f, 0.0f)));
}
