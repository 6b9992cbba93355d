#pragma once
// The lives in the top bar. A new game counts them up from 0 (shown 0, pending 3); a lost life
// adds -1.

#include "game/play/Counter.h"

class LifeCounter : public Counter {
public:
    LifeCounter();
};
