#include "engine/scene/Actor.h"

#include "engine/input/KeyboardFocus.h"
#include "engine/input/ZoneOwners.h"
#include "engine/scene/ActorHandle.h"

#include <vector>

namespace {

std::vector<Actor*> PendingActorList;
std::vector<Actor*> ActorList;
bool diedFlag = false;

}  // namespace

Actor::Actor() { RegisterActor(this); }

Actor::~Actor() {
    ForgetKeyboardActor(this);
    DetachZoneOwner(this);
    ReleaseActorHandles(this);
    // The sweep has already taken it off the lists. Anything else (a derived constructor that
    // threw, so only this base part is being undone) must not leave a dangling entry behind.
    if (!sweptByRegistry) {
        std::erase(PendingActorList, this);
        std::erase(ActorList, this);
    }
}

int Actor::OnMouse(int, int) { return 0; }

int Actor::OnKey(int) { return 0; }

void Actor::PreTick() {}

void Actor::Tick() {}

int Actor::OnMessage(int, int a, int code, int value) {
    Notify(a, code, value);
    return 1;
}

void Actor::Describe(ActorVisitor* visitor, void* argument) {
    if (visitor) visitor->Visit("Actor", this, argument, 0);
}

void Actor::OnRender() {}

void Actor::Kill() {
    NoteActorDied();
    dead = 1;
}

void Actor::SetListener(Actor* newListener, int newTag) {
    listener = newListener;
    tag = newTag;
}

void Actor::Notify(int a, int code, int value) {
    // A killed parent has acted on its last report: its children's fades and slides, which
    // live on until the sweep, must not make it act again.
    if (listener && !listener->IsDead()) listener->OnMessage(tag, a, code, value);
}

void RegisterActor(Actor* actor) { PendingActorList.push_back(actor); }

void MergePendingActors() {
    if (PendingActorList.empty()) return;
    for (Actor* a : PendingActorList) {
        // Killed before it was ever merged: make sure the next sweep looks for it.
        if (a->dead) diedFlag = true;
        ActorList.push_back(a);
    }
    PendingActorList.clear();
}

void NoteActorDied() { diedFlag = true; }

void DeleteDeadActors() {
    // Destructors may kill further actors, also ones standing earlier in the list: sweep
    // again until a pass kills nothing new.
    while (diedFlag) {
        diedFlag = false;
        std::vector<Actor*> doomed;
        std::erase_if(ActorList, [&](Actor* a) {
            if (!a->dead) return false;
            doomed.push_back(a);
            return true;
        });
        for (Actor* a : doomed) {
            a->sweptByRegistry = true;
            delete a;
        }
    }
}

void ShutdownActors() { DeleteDeadActors(); }

int GetActorCount() { return static_cast<int>(ActorList.size()); }

int GetPendingActorCount() { return static_cast<int>(PendingActorList.size()); }

void ForgetAllActorsForTests() {
    // Kept so the leftovers stay reachable (they are the finished test's, not ours to free);
    // never read again.
    static auto* forgotten = new std::vector<Actor*>;
    forgotten->insert(forgotten->end(), PendingActorList.begin(), PendingActorList.end());
    forgotten->insert(forgotten->end(), ActorList.begin(), ActorList.end());
    PendingActorList.clear();
    ActorList.clear();
    diedFlag = false;
}

namespace actor_registry_detail {
// The tick walks the main list; only the tick and the sweep touch it.
std::vector<Actor*>& Actors() { return ActorList; }
}  // namespace actor_registry_detail
