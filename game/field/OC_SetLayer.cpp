/*
 * Switches the layer in queue order and holds nothing itself.
 */
#include "game/field/OC_SetLayer.h"

#include "game/field/FieldObject.h"

void OC_SetLayer::OnRun() {
    if (ball) ball->SetLayer(layer);
}
