/*
 * Places the target inside Start and finishes at once, so no end report follows.
 */
#include "engine/anim/SSC_Move.h"

#include "engine/scene/Sprite.h"

bool SSC_Move::Start() {
    if (target) target->SetPos(x, y);
    return true;
}
