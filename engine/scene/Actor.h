#pragma once
// Every object that lives in time is an Actor. Constructing one registers it; killing it
// only marks it dead; the registry deletes dead actors after the tick (DeleteDeadActors).

#include <type_traits>

class Actor;

// Receives Actor::Describe's report (debug listings).
class ActorVisitor {
public:
    virtual ~ActorVisitor() = default;
    virtual void Visit(const char* kind, Actor* actor, void* argument, int depth) = 0;
};

class Actor {
public:
    Actor();
    virtual ~Actor();
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    virtual int OnMouse(int eventCode, int zoneValue);
    virtual int OnKey(int keyCode);
    virtual void PreTick();
    virtual void Tick();
    // Default: passes the message on to this actor's own listener under this actor's tag.
    virtual int OnMessage(int senderTag, int a, int code, int value);
    virtual void Describe(ActorVisitor* visitor, void* argument);
    virtual void OnRender();

    void Kill();
    bool IsDead() const { return dead != 0; }
    void SetListener(Actor* newListener, int newTag);
    // Sends (own tag, a, code, value) to the listener's OnMessage; nothing to a killed one.
    void Notify(int a, int code, int value);

    Actor* GetListener() const { return listener; }
    int GetTag() const { return tag; }

    int dead = 0;
    Actor* listener = nullptr;
    int tag = 0;

private:
    friend void DeleteDeadActors();
    bool sweptByRegistry = false;
};

static_assert(!std::is_copy_constructible_v<Actor> && !std::is_copy_assignable_v<Actor>,
              "actors are owned by the registry and never copied");

void RegisterActor(Actor* actor);
void MergePendingActors();
void NoteActorDied();
// Deletes the actors killed since the last sweep, repeating while destructors kill more.
void DeleteDeadActors();
void ShutdownActors();
int GetActorCount();
int GetPendingActorCount();

// Test-only: lets go of every listed actor, pending or merged, without deleting it, so what a
// finished test left behind is never ticked or swept again. Leftovers may still point at that
// test's destroyed locals, so deleting them is not safe.
void ForgetAllActorsForTests();
