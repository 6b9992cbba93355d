/*
 * Switches visibility within Start, so the next queued command starts in the same call.
 */
#include "engine/anim/SSC_SetVisible.h"

#include "engine/scene/Sprite.h"

bool SSC_SetVisible::Start() {
    if (target) target->SetVisible(visible);
    return true;
}
