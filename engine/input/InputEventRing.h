#pragma once
// The queue between the window hooks and the engine frame: a ring of 256 events that keeps the
// 255 newest undelivered ones.

#include <cstddef>

// The target of key events: the four characters '/KBD'.
inline constexpr int KeyboardEventTag = 0x2F4B4244;

struct InputEvent {
    int target = 0;  // a zone id, or KeyboardEventTag
    int code = 0;    // an event bit, or a key code
    int x = 0;       // mouse: pointer relative to the zone's corner; keys: the client position
    int y = 0;
};

class InputEventRing {
public:
    static constexpr int SIZE = 256;

    // When the ring is full the oldest undelivered event makes room.
    void Push(const InputEvent& event);
    // The oldest event or null; with remove the read index moves past it. The pointer stays
    // valid only until the next Push.
    const InputEvent* Peek(bool remove);
    // Drops every queued event for this target, keeping the order of the others.
    void DropTarget(int target);
    void Clear() { read_ = write_ = 0; }
    bool Empty() const { return read_ == write_; }
    int Count() const { return (write_ - read_ + SIZE) % SIZE; }

private:
    InputEvent events_[SIZE];
    int read_ = 0;
    int write_ = 0;
};

// The one ring the hooks fill and DispatchInputEvents drains.
InputEventRing& TheInputEventRing();

void PushInputEvent(int target, int code, int x, int y);
const InputEvent* PeekInputEvent(bool remove);
