// The holder's two slide-show makers live with the slide shows: the holder itself is part of
// the actor model, which knows nothing of animation.
#include "engine/anim/SlideShow.h"
#include "engine/anim/SlideShowFX.h"
#include "engine/scene/ActorHolder.h"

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
