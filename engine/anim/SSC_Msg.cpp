/*
 * Reports from inside Start, so the listener hears it before the queue moves on.
 */
#include "engine/anim/SSC_Msg.h"

bool SSC_Msg::Start() {
    Notify(0, code, value);
    return true;
}
