#pragma once
// Praise for several groups in one move: the caption grows from a tenth of its size while it
// flies 100 pixels along a diagonal in 15 ticks, then drifts 50 further while it fades out in
// 45. 60 ticks in all; it reports nothing. Successive captions take the diagonals in turn:
// down-right, down-left, up-right, up-left, and again.

#include "game/effects/AbstractSpoiler.h"

// Which diagonal the next caption takes, 0..3. Shared by every caption for the whole run of
// the program: the turn carries on across levels and games.
extern int PlusTextDirection;

class BonusPlusTextSpoiler : public AbstractSpoiler {
public:
    // (x, y): the caption's top-left corner at the start.
    BonusPlusTextSpoiler(Pck* picture, int layer, int x, int y);

    void Phase1() override;
    void Phase4() override;

    int GetDx() const { return dx; }
    int GetDy() const { return dy; }

private:
    int x;
    int y;
    int dx = 1;
    int dy = 1;
};
