/*
 * The cast skips null and non-picture targets, and the command still finishes at once.
 */
#include "engine/anim/SSC_SetPck.h"

#include "engine/scene/PckSprite.h"

bool SSC_SetPck::Start() {
    if (auto* picture = dynamic_cast<PckSprite*>(target)) picture->SetPck(pack, frame);
    return true;
}
