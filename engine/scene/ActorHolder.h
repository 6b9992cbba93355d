#pragma once
// Owning holder of one actor: releasing it (or destroying the holder) kills the actor, which
// the registry then deletes.

class Actor;
class SlideShow;
class SlideShowFX;
class Sprite;

class ActorHolder {
public:
    ActorHolder() = default;
    explicit ActorHolder(Actor* actor) : actor_(actor) {}
    ~ActorHolder() { Release(); }
    ActorHolder(const ActorHolder&) = delete;
    ActorHolder& operator=(const ActorHolder&) = delete;

    Actor* Get() const { return actor_; }
    template <class T>
    T* As() const { return static_cast<T*>(actor_); }
    explicit operator bool() const { return actor_ != nullptr; }

    // Kills the held actor, if any, and empties the holder.
    void Release();
    // Releases the current actor and holds the new one.
    void Reset(Actor* actor);

    // Fill the holder with a new slide show (releasing what it held), whose listener is the
    // given actor under the given tag when there is one (defined with the slide shows).
    SlideShow* CreateSlideShow(Actor* listener = nullptr, int tag = 0);
    SlideShowFX* CreateSlideShowFX(Actor* listener = nullptr, int tag = 0);

private:
    Actor* actor_ = nullptr;
};
