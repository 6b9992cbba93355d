/*
 * Bursts the final effect and holds the queue while it lasts.
 */
#include "game/field/OC_PlayFinalFx.h"

#include "game/field/FieldObject.h"

void OC_PlayFinalFx::OnRun() {
    if (ball) Hold(ball->PlayFinalFx(ticks, bonus));
}
