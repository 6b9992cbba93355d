/*
 * Changes the layer within Start and finishes even when there is no target.
 */
#include "engine/anim/SSC_SetLayer.h"

#include "engine/scene/Sprite.h"

bool SSC_SetLayer::Start() {
    if (target) target->SetLayer(layer);
    return true;
}
