/*
 * Widens the ball and holds later commands for the returned time.
 */
#include "game/field/OC_TurnAroundBack.h"

#include "game/field/FieldObject.h"

void OC_TurnAroundBack::OnRun() {
    if (ball) Hold(ball->TurnAroundBack(ticks));
}
