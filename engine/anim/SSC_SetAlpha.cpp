/*
 * Applies the stored alpha within Start; a null target is skipped and still counts as finished.
 */
#include "engine/anim/SSC_SetAlpha.h"

#include "engine/scene/Sprite.h"

bool SSC_SetAlpha::Start() {
    if (target) target->SetAlpha(alpha);
    return true;
}
