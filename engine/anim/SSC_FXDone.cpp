/*
 * Clears the effect inside Start and returns true, so the queue moves straight on.
 */
#include "engine/anim/SSC_FXDone.h"

#include "engine/scene/FXSprite.h"

bool SSC_FXDone::Start() {
    if (auto* effect = dynamic_cast<FXSprite*>(target)) effect->Clear();
    return true;
}
