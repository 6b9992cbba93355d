/*
 * Changes the bonus when its turn comes, without a hold.
 */
#include "game/field/OC_SetBonus.h"

#include "game/field/FieldObject.h"

void OC_SetBonus::OnRun() {
    if (ball) ball->SetBonus(bonus);
}
