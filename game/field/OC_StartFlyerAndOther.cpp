/*
 * Launches the flyer and holds the queue for the returned time.
 */
#include "game/field/OC_StartFlyerAndOther.h"

#include "game/field/FieldObject.h"

void OC_StartFlyerAndOther::OnRun() {
    if (ball) Hold(ball->StartFlyerAndOther(ticks, source, bonus));
}
