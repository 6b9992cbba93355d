/*
 * Places and scales the ball at once, with no hold.
 */
#include "game/field/OC_MoveTo_Stealth.h"

#include "game/field/FieldObject.h"

void OC_MoveTo_Stealth::OnRun() {
    if (ball) ball->MoveToStealth(x, y, scale);
}
