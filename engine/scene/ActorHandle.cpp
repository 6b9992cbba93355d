#include "engine/scene/ActorHandle.h"

#include "engine/scene/Actor.h"

#include <unordered_map>

namespace {

// Few handles live at a time; a deletion costs one look-up, and none while there are none.
// Never destroyed: a handle that ends during the program's exit still finds it.
std::unordered_multimap<Actor*, ActorHandle*>& Handles() {
    static auto* handles = new std::unordered_multimap<Actor*, ActorHandle*>;
    return *handles;
}

void Unlink(Actor* actor, ActorHandle* handle) {
    auto [first, last] = Handles().equal_range(actor);
    for (auto it = first; it != last; ++it)
        if (it->second == handle) {
            Handles().erase(it);
            return;
        }
}

}  // namespace

ActorHandle::ActorHandle(Actor* actor) { Reset(actor); }

ActorHandle::~ActorHandle() { Reset(); }

ActorHandle::ActorHandle(const ActorHandle& other) { Reset(other.target_); }

ActorHandle& ActorHandle::operator=(const ActorHandle& other) {
    if (this != &other) Reset(other.target_);
    return *this;
}

Actor* ActorHandle::Get() const { return target_ && !target_->IsDead() ? target_ : nullptr; }

void ActorHandle::Reset(Actor* actor) {
    if (actor == target_) return;
    if (target_) Unlink(target_, this);
    target_ = actor;
    if (target_) Handles().emplace(target_, this);
}

void ReleaseActorHandles(Actor* actor) {
    if (Handles().empty()) return;
    auto [first, last] = Handles().equal_range(actor);
    for (auto it = first; it != last; ++it) it->second->target_ = nullptr;
    Handles().erase(first, last);
}

int GetActorHandleCount() { return static_cast<int>(Handles().size()); }
