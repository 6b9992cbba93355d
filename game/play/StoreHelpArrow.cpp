/*
 * Keeps the arrow pulsing through a message loop: the constructor queues an SSC_Msg, and each
 * report makes OnMessage queue two half pulses and the next SSC_Msg.
 */
#include "game/play/StoreHelpArrow.h"

#include "engine/anim/SSC_AlphaFromTo.h"
#include "engine/anim/SSC_Dual.h"
#include "engine/anim/SSC_Msg.h"
#include "engine/anim/SSC_ScaleFromTo.h"
#include "engine/anim/SlideShow.h"
#include "game/pictures/Pictures.h"

namespace {

// Joins scaling and fading in one command so that both run side by side.
SlideShowCommand* Half(double scaleFrom, double scaleTo, float alphaFrom, float alphaTo) {
    auto* scale = new SSC_ScaleFromTo(scaleFrom, scaleTo);
    scale->SetDuration(StoreHelpArrow::HALF_PULSE_TICKS);
    return new SSC_Dual(scale, new SSC_AlphaFromTo(alphaFrom, alphaTo));
}

}  // namespace

StoreHelpArrow::StoreHelpArrow(int layer) {
    SlideShow* arrow = show.CreateSlideShow(this, 0);
    arrow->GetSprite()->SetLayer(layer);
    arrow->GetPckSprite()->SetPck(GetPicStoreArrow(), 0);
    arrow->GetSprite()->SetPos(X, Y);
    // Its report starts the first pulse.
    arrow->Add(new SSC_Msg(1, 0));
}

StoreHelpArrow::~StoreHelpArrow() { show.Release(); }

int StoreHelpArrow::OnMessage(int, int, int, int) {
    SlideShow* arrow = Show();
    // Returning without a new SSC_Msg breaks the loop, so a killed arrow queues nothing more.
    if (!arrow || IsDead()) return 1;
    // The halves meet at scale 0.9 and alpha 0, and the second ends where the first began, so
    // pulses join without a jump.
    arrow->Add(Half(1.0, 0.9, 255.0f, 0.0f));
    arrow->Add(Half(0.9, 1.0, 0.0f, 255.0f));
    arrow->Add(new SSC_Msg(1, 0));
    return 1;
}
