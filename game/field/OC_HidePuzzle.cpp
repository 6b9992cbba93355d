/*
 * Turns the ball face down without a hold of its own.
 */
#include "game/field/OC_HidePuzzle.h"

#include "game/field/FieldObject.h"

void OC_HidePuzzle::OnRun() {
    if (ball) ball->HidePuzzle();
}
