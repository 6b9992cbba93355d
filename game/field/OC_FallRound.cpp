/*
 * Starts the fall and holds later commands for the time FallRound returns.
 */
#include "game/field/OC_FallRound.h"

#include "game/field/FieldObject.h"

void OC_FallRound::OnRun() {
    if (ball) Hold(ball->FallRound(ticks, x, y, direction));
}
