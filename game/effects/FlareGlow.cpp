/*
 * Creates the slide show behind one glow and hands out its sprite, null without a show.
 */
#include "game/effects/FlareGlow.h"

#include "engine/anim/SlideShow.h"

FlareGlow::FlareGlow() { show.CreateSlideShow(); }

PckSprite* FlareGlow::GetSprite() const {
    auto* slideShow = show.As<SlideShow>();
    return slideShow ? slideShow->GetPckSprite() : nullptr;
}
