/*
 * Changes the colour when its turn comes, without a hold.
 */
#include "game/field/OC_SetColor.h"

#include "game/field/FieldObject.h"

void OC_SetColor::OnRun() {
    if (ball) ball->SetColor(colour);
}
