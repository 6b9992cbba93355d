/*
 * Passes the code to the ball when the queue reaches it.
 */
#include "game/field/OC_Msg.h"

#include "game/field/FieldObject.h"

void OC_Msg::OnRun() {
    if (ball) ball->Msg(code);
}
