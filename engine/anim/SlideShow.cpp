/*
 * Points the command queue at its own embedded sprite, and reaches that sprite through a holder,
 * null without a show.
 */
#include "engine/anim/SlideShow.h"

#include "engine/scene/ActorHolder.h"

SlideShow::SlideShow() { SetTarget(&sprite); }

SlideShow::~SlideShow() { Stop(); }

Sprite* SlideShow::SpriteOf(const ActorHolder& holder) { return PckSpriteOf(holder); }

PckSprite* SlideShow::PckSpriteOf(const ActorHolder& holder) {
    SlideShow* show = holder.As<SlideShow>();
    return show ? show->GetPckSprite() : nullptr;
}
