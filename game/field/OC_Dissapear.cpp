/*
 * Plays the fade-out and holds the queue for the time Dissapear returns.
 */
#include "game/field/OC_Dissapear.h"

#include "game/field/FieldObject.h"

void OC_Dissapear::OnRun() {
    if (ball) Hold(ball->Dissapear(ticks));
}
