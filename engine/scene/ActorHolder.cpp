/*
 * Replaces or drops the held actor, killing the old one unless set again.
 */
#include "engine/scene/ActorHolder.h"

#include "engine/scene/Actor.h"

void ActorHolder::Release() {
    Actor* a = actor_;
    actor_ = nullptr;
    if (a) a->Kill();
}

void ActorHolder::Reset(Actor* actor) {
    if (actor == actor_) return;
    Release();
    actor_ = actor;
}
