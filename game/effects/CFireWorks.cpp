/*
 * Drives a firework as a chain of slide show commands that renews itself. Start queues an SSC_Msg;
 * when it comes back through OnMessage, Burst picks and loads an effect, then queues the waits, an
 * SSC_FXDone and the next SSC_Msg. The chain has no counter or end condition, so it goes on until
 * Stop or the destructor stops the slide show.
 */
#include "game/effects/CFireWorks.h"

#include "engine/anim/SSC_FXDone.h"
#include "engine/anim/SSC_Msg.h"
#include "engine/anim/SSC_Wait.h"
#include "engine/anim/SlideShowFX.h"
#include "engine/scene/FXSprite.h"
#include "platform/crt/CrtRandom.h"

CFireWorks::CFireWorks() { show.CreateSlideShowFX(this, 0); }

CFireWorks::~CFireWorks() {
    if (SlideShowFX* slides = GetSlideShow()) {
        slides->Stop();
        // The slide show holds this object as its listener, so the link is cut before the release.
        slides->SetListener(nullptr, 0);
    }
    show.Release();
}

SlideShowFX* CFireWorks::GetSlideShow() const { return show.As<SlideShowFX>(); }

FXSprite* CFireWorks::GetSprite() const {
    SlideShowFX* slides = GetSlideShow();
    return slides ? slides->GetFXSprite() : nullptr;
}

void CFireWorks::Start() { GetSlideShow()->Add(new SSC_Msg(BURST_CODE, 0)); }

void CFireWorks::Stop() {
    SlideShowFX* slides = GetSlideShow();
    slides->Stop();
    slides->GetFXSprite()->Clear();
}

int CFireWorks::OnMessage(int, int, int code, int) {
    if (code == BURST_CODE) Burst();
    return 1;
}

void CFireWorks::Burst() {
    SlideShowFX* slides = GetSlideShow();
    FXSprite* sprite = slides->GetFXSprite();
    const FireworkBurst* burst = nullptr;
    // Any other kind skips the three draws for effect, y and x, and makes only the two for the
    // waits.
    if (kind == SPARKLER)
        burst = &SPARKLER_BURSTS[static_cast<size_t>(crt::rand() % static_cast<int>(SPARKLER_BURSTS.size()))];
    else if (kind >= 2 && kind <= 4)
        burst = &SALUTE_BURSTS[static_cast<size_t>(crt::rand() % static_cast<int>(SALUTE_BURSTS.size()))];
    if (burst) {
        // y is drawn before x. For svecha_left_gold.fx y falls in 200..499 and x in 400..699.
        const int y = burst->yBase + crt::rand() % burst->ySpan;
        const int x = burst->xBase + crt::rand() % burst->xSpan;
        sprite->SetPos(x, y);
        sprite->Load(burst->effect);
    }
    sprite->SetEnabled(true);
    // A wait of 0 ticks would never report and end the chain: a draw of 0 queues none (both
    // draws are still made, so the sequence of random numbers stays the same).
    const int shown = crt::rand() % 80;
    if (shown > 0) slides->Add(new SSC_Wait(shown));
    slides->Add(new SSC_FXDone);
    const int pause = crt::rand() % 160;
    if (pause > 0) slides->Add(new SSC_Wait(pause));
    slides->Add(new SSC_Msg(BURST_CODE, 0));
}
