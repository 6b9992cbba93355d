/*
 * Narrows the ball and holds later commands for the returned time.
 */
#include "game/field/OC_TurnAround.h"

#include "game/field/FieldObject.h"

void OC_TurnAround::OnRun() {
    if (ball) Hold(ball->TurnAround(ticks));
}
