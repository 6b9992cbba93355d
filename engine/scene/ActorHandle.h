#pragma once
// A reference to an actor that may die first: it reads as empty once the actor is killed, and
// the registry empties it when it deletes the actor, so it never leads to freed memory. It owns
// nothing (ActorHolder is the owning kind); copies follow the same actor.

class Actor;

class ActorHandle {
public:
    ActorHandle() = default;
    explicit ActorHandle(Actor* actor);
    ~ActorHandle();
    ActorHandle(const ActorHandle& other);
    ActorHandle& operator=(const ActorHandle& other);

    // The actor while it is alive; null once it was killed or deleted (or for none).
    Actor* Get() const;
    template <class T>
    T* As() const { return static_cast<T*>(Get()); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset(Actor* actor = nullptr);

private:
    friend void ReleaseActorHandles(Actor* actor);
    Actor* target_ = nullptr;
};

// Empties every handle of the actor; its destructor calls this.
void ReleaseActorHandles(Actor* actor);
// The handles that still follow an actor, for the tests' leak checks.
int GetActorHandleCount();
