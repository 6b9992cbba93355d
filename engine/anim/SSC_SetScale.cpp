/*
 * Scales within Start and returns true, so the queue continues in the same call.
 */
#include "engine/anim/SSC_SetScale.h"

#include "engine/scene/Sprite.h"

bool SSC_SetScale::Start() {
    if (target) target->SetScale(s, s);
    return true;
}
