/*
 * Only picks the range; a 12-frame pack runs from 0 to 11 and gets a duration of 12.
 */
#include "engine/anim/SSC_Forward.h"

#include "engine/scene/Pck.h"

namespace {
int LastFrame(Pck* pack) { return pack && pack->GetFrameCount() > 0 ? pack->GetFrameCount() - 1 : 0; }
}  // namespace

SSC_Forward::SSC_Forward(Pck* pack) : SSC_FrameMorph(pack, 0, LastFrame(pack)) {}
