/*
 * Stops the bonus effects in queue order and holds nothing itself.
 */
#include "game/field/OC_StopBonusAnimation.h"

#include "game/field/FieldObject.h"

void OC_StopBonusAnimation::OnRun() {
    if (ball) ball->StopBonusAnimation();
}
