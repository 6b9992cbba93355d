/*
 * Turns progress into a frame index; from 3 to 7 gets duration 5, one more than the difference
 * because both end frames are shown.
 */
#include "engine/anim/SSC_FrameMorph.h"

#include "engine/scene/PckSprite.h"

#include <cstdlib>

SSC_FrameMorph::SSC_FrameMorph(Pck* pack, int from, int to) : pack(pack), from(from), to(to) {
    SetDuration(std::abs(from - to) + 1);
}

void SSC_FrameMorph::Step(int, int) {
    if (auto* picture = dynamic_cast<PckSprite*>(target)) picture->SetPck(pack, Lerp(from, to));
}
