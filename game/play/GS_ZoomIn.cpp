/*
 * Queues the zoom as slide show commands, pairing each tick rate change with a zoom of equal
 * length, and ends with a message to itself that triggers Kill.
 */
#include "game/play/GS_ZoomIn.h"

#include "engine/anim/SSC_DeShakeScreen.h"
#include "engine/anim/SSC_Dual.h"
#include "engine/anim/SSC_Msg.h"
#include "engine/anim/SSC_TpsFromTo.h"
#include "engine/anim/SSC_ZoomInOutXY.h"
#include "engine/anim/SlideShow.h"
#include "engine/scene/LogicTick.h"

namespace {

constexpr int ZOOM_DONE = 1;

SlideShowCommand* Timed(SlideShowLongCommand* command, int ticks) {
    command->SetDuration(ticks);
    return command;
}

}  // namespace

GS_ZoomIn::GS_ZoomIn(CellPos cell) {
    rate_ = GetTicksPerSecond();
    const int r = rate_;
    const int slow = r / 4;
    // The offset is scaled with the field: at a scale of 0.75 it is 24.
    const float cx = static_cast<float>(CellScreenX(cell.column) + static_cast<int>(32.0f * FieldScale()));
    const float cy = static_cast<float>(CellScreenY(cell.row) + static_cast<int>(32.0f * FieldScale()));
    SlideShow* show = show_.CreateSlideShow(this, 0);
    // With a rate of 80, slow is 20, and the scale goes from 1 to 2 meanwhile.
    show->Add(new SSC_Dual(Timed(new SSC_TpsFromTo(r, slow), ZOOM_IN_TICKS),
                           Timed(new SSC_ZoomInOutXY(cx, cy, cx, cy, 1.0f, 2.0f), ZOOM_IN_TICKS)));
    show->Add(new SSC_Dual(Timed(new SSC_TpsFromTo(slow, r), SPEED_UP_TICKS),
                           Timed(new SSC_ZoomInOutXY(cx, cy, cx, cy, 2.0f, 2.0f), SPEED_UP_TICKS)));
    // Each step starts from the centre and scale the previous one ended with, so the view does not
    // jump.
    show->Add(Timed(new SSC_ZoomInOutXY(cx, cy, 400.0f, 300.0f, 2.0f, 2.0f), PAN_TICKS));
    show->Add(Timed(new SSC_ZoomInOutXY(400.0f, 300.0f, 400.0f, 300.0f, 2.0f, 1.0f), ZOOM_OUT_TICKS));
    show->Add(new SSC_DeShakeScreen);
    // Stays last, since its message ends the actor and the show with it.
    show->Add(new SSC_Msg(ZOOM_DONE, 0));
}

GS_ZoomIn::~GS_ZoomIn() {
    // A kill during the first two steps would otherwise leave the game slowed.
    SetTicksPerSecond(rate_);
    show_.Release();
}

int GS_ZoomIn::OnMessage(int, int, int code, int) {
    if (code == ZOOM_DONE) Kill();
    return 1;
}

SlideShow* GS_ZoomIn::GetShow() const { return show_.As<SlideShow>(); }
