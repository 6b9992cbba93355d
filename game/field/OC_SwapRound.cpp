/*
 * Starts the swing and holds later commands for the returned time.
 */
#include "game/field/OC_SwapRound.h"

#include "game/field/FieldObject.h"

void OC_SwapRound::OnRun() {
    if (ball) Hold(ball->SwapRound(ticks, x, y, direction));
}
