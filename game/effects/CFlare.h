#pragma once
// The flare every user makes: each copy's scale, angle and alpha walk in turn, three random
// draws per copy per tick.

#include "game/effects/CAbstractFlare.h"

class CFlare : public CAbstractFlare {
public:
    CFlare() = default;

    void Animate() override;
};
