/*
 * Starts the explosion and holds later commands for the returned time.
 */
#include "game/field/OC_PlayExplode.h"

#include "game/field/FieldObject.h"

void OC_PlayExplode::OnRun() {
    if (ball) Hold(ball->PlayExplode(ticks, factor, amplitude, bonus));
}
