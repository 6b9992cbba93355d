/*
 * A counter that adds only its label's fixed place.
 */
#include "game/play/LifeCounter.h"

LifeCounter::LifeCounter() { label.SetPos(251, 1); }
