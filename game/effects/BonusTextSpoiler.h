#pragma once
// Praise for several matches in a row: the caption rises 100 pixels in 30 ticks, then another
// 50 while it fades out in 15. 45 ticks in all; it reports nothing.

#include "game/effects/AbstractSpoiler.h"

class BonusTextSpoiler : public AbstractSpoiler {
public:
    // (x, y): the caption's top-left corner at the start.
    BonusTextSpoiler(Pck* picture, int layer, int x, int y);

    void Phase1() override;
    void Phase4() override;

private:
    int x;
    int y;
};
