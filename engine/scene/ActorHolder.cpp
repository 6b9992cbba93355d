/*
 * Both creators build a slide show, attach its listener and hand it to Reset, which kills the
 * previous actor before the holder takes the new one.
 */
#include "engine/scene/ActorHolder.h"

#include "engine/anim/SlideShow.h"
#include "engine/anim/SlideShowFX.h"
#include "engine/scene/Actor.h"

void ActorHolder::Release() {
    Actor* a = actor_;
    // Emptied before Kill runs, so the holder never points at an actor already killed.
    actor_ = nullptr;
    if (a) a->Kill();
}

void ActorHolder::Reset(Actor* actor) {
    if (actor == actor_) return;
    Release();
    actor_ = actor;
}

SlideShow* ActorHolder::CreateSlideShow(Actor* listener, int tag) {
    auto* show = new SlideShow;
    if (listener) show->SetListener(listener, tag);
    Reset(show);
    return show;
}

SlideShowFX* ActorHolder::CreateSlideShowFX(Actor* listener, int tag) {
    auto* show = new SlideShowFX;
    if (listener) show->SetListener(listener, tag);
    Reset(show);
    return show;
}
