/*
 * Throws a praise caption along one of four diagonals, picked from a counter that all captions
 * share. Phase1 flies and grows it, Phase4 drifts and fades it, and the default phases between
 * them take no time.
 */
#include "game/effects/BonusPlusTextSpoiler.h"

#include "engine/anim/SSC_AlphaFromTo.h"
#include "engine/anim/SSC_Dual.h"
#include "engine/anim/SSC_MorphTo.h"
#include "engine/anim/SSC_ScaleFromTo.h"
#include "engine/anim/SSC_SpeedDownTo.h"
#include "engine/anim/SlideShow.h"
#include "engine/scene/PckSprite.h"

int PlusTextDirection = 0;

BonusPlusTextSpoiler::BonusPlusTextSpoiler(Pck* picture, int layer, int x, int y) : x(x), y(y) {
    PckSprite* sprite = GetSprite();
    sprite->SetLayer(layer);
    sprite->SetAlpha(128);
    sprite->SetPos(x, y);
    sprite->SetPck(picture, 0);
    sprite->SetScale(0.1f, 0.1f);

    // A value out of 0..3 (written from outside) is taken as the first diagonal.
    switch (PlusTextDirection) {
        case 1: dx = -1; dy = 1; break;
        case 2: dx = 1; dy = -1; break;
        case 3: dx = -1; dy = -1; break;
        default: dx = 1; dy = 1; break;
    }
    // Moves the turn on for the next caption: 3 becomes 4 and wraps to 0. A stray 7 becomes 8 and
    // is reset the same way.
    ++PlusTextDirection;
    if (PlusTextDirection > 3 || PlusTextDirection < 0) PlusTextDirection = 0;
    Step();
}

void BonusPlusTextSpoiler::Phase1() {
    pendingSignals += 1;
    // SSC_Dual joins both effects in one command, so one report is due.
    Drive(GetSlideShow(), new SSC_Dual(Timed<SSC_SpeedDownTo>(15, x + 100 * dx, y + 100 * dy),
                                       Timed<SSC_ScaleFromTo>(15, 0.1, 1.0)));
}

void BonusPlusTextSpoiler::Phase4() {
    pendingSignals += 1;
    // Measured from the start point, not from where Phase1 ended: a caption from (300, 200) going
    // down-left passes (200, 300) and ends at (150, 350).
    Drive(GetSlideShow(), new SSC_Dual(Timed<SSC_MorphTo>(45, x + 150 * dx, y + 150 * dy),
                                       Timed<SSC_AlphaFromTo>(45, 128.0f, 0.0f)));
}
