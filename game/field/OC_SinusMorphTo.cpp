/*
 * Starts the eased move and holds the queue for the returned time.
 */
#include "game/field/OC_SinusMorphTo.h"

#include "game/field/FieldObject.h"

void OC_SinusMorphTo::OnRun() {
    if (ball) Hold(ball->SinusMorphTo(ticks, x, y));
}
