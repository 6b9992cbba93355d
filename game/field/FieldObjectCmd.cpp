/*
 * Makes a command last as long as the animation it started.
 */
#include "game/field/FieldObjectCmd.h"

#include "engine/anim/SSC_Wait.h"

void FieldObjectCmd::Hold(int ticks) {
    if (ticks >= 2) Push(new SSC_Wait(ticks));
}
