/*
 * Counts a pause down in Tick and, when it has run out, queues show, wait and hide on its own
 * slide show, which plays the blink by itself.
 */
#include "game/effects/CFlasyZellEyes.h"

#include "engine/anim/SSC_SetVisible.h"
#include "engine/anim/SSC_Wait.h"
#include "engine/anim/SlideShow.h"
#include "platform/crt/CrtRandom.h"

namespace {
// Gives 100..499; the tick that finds 0 comes one later, hence 101 to 500 between blinks.
int NextPause() { return crt::rand() % 400 + 100; }
}  // namespace

CFlasyZellEyes::CFlasyZellEyes() : pause(NextPause()) { show.CreateSlideShow(); }

CFlasyZellEyes::~CFlasyZellEyes() {
    if (SlideShow* slides = GetSlideShow()) slides->Stop();
    show.Release();
}

SlideShow* CFlasyZellEyes::GetSlideShow() const { return show.As<SlideShow>(); }

PckSprite* CFlasyZellEyes::GetSprite() const {
    SlideShow* slides = GetSlideShow();
    return slides ? slides->GetPckSprite() : nullptr;
}

void CFlasyZellEyes::Tick() {
    if (pause > 0) {
        --pause;
        return;
    }
    pause = NextPause();
    SlideShow* slides = GetSlideShow();
    slides->Add(new SSC_SetVisible(true));
    slides->Add(new SSC_Wait(crt::rand() % 10 + 10));
    slides->Add(new SSC_SetVisible(false));
}
