/*
 * Delays later commands without touching the ball, so needs no ball check.
 */
#include "game/field/OC_Wait.h"

void OC_Wait::OnRun() {
    Hold(ticks);
}
