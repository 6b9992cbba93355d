/*
 * Only picks the range; a 12-frame pack runs from 11 to 0 through the inherited Step.
 */
#include "engine/anim/SSC_Backward.h"

#include "engine/scene/Pck.h"

namespace {
int LastFrame(Pck* pack) { return pack && pack->GetFrameCount() > 0 ? pack->GetFrameCount() - 1 : 0; }
}  // namespace

SSC_Backward::SSC_Backward(Pck* pack) : SSC_FrameMorph(pack, LastFrame(pack), 0) {}
