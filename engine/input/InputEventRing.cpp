/*
 * Stores input events in a fixed circular array until the engine takes them out. Equal indices
 * mean empty, so one slot stays unused.
 */
#include "engine/input/InputEventRing.h"

void InputEventRing::Push(const InputEvent& event) {
    int next = (write_ + 1) % SIZE;
    // With read_ at 0 and write_ at 255, next is 0: read_ moves to 1 and the oldest event is given
    // up.
    if (next == read_) read_ = (read_ + 1) % SIZE;
    events_[write_] = event;
    write_ = next;
}

const InputEvent* InputEventRing::Peek(bool remove) {
    if (Empty()) return nullptr;
    const InputEvent* event = &events_[read_];
    if (remove) read_ = (read_ + 1) % SIZE;
    return event;
}

void InputEventRing::DropTarget(int target) {
    // Compacts in place; kept never overtakes i, so no unread event is overwritten.
    int kept = read_;
    for (int i = read_; i != write_; i = (i + 1) % SIZE) {
        if (events_[i].target == target) continue;
        if (kept != i) events_[kept] = events_[i];
        kept = (kept + 1) % SIZE;
    }
    write_ = kept;
}

InputEventRing& TheInputEventRing() {
    static InputEventRing ring;
    return ring;
}

void PushInputEvent(int target, int code, int x, int y) { TheInputEventRing().Push({target, code, x, y}); }

const InputEvent* PeekInputEvent(bool remove) { return TheInputEventRing().Peek(remove); }
