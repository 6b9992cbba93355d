/*
 * Saves where a move starts and snaps the target to its end at the last step.
 */
#include "engine/anim/MoveEnds.h"

#include "engine/scene/Sprite.h"

void MoveEnds::TakeStart(const Sprite& target) {
    x0 = target.GetX();
    y0 = target.GetY();
}

bool MoveEnds::Land(Sprite& target, int i, int n) const {
    if (i < n) return false;
    target.SetPos(x, y);
    return true;
}
