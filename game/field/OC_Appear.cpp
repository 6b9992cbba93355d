/*
 * Plays the fade-in and holds the queue for the time Appear returns.
 */
#include "game/field/OC_Appear.h"

#include "game/field/FieldObject.h"

void OC_Appear::OnRun() {
    if (ball) Hold(ball->Appear(ticks));
}
