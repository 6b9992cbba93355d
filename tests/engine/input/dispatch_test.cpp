// Delivery of queued events, the keyboard focus and the keyboard handler.
#include "TestSupport.h"
#include "engine/input/InputEventRing.h"
#include "engine/input/InputMessageHook.h"
#include "engine/input/InputZone.h"
#include "engine/input/KeyboardFocus.h"
#include "engine/scene/InputDispatch.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace F = InputZoneFlags;
using Mouse = test::RecordingActor::Mouse;

void Key(int code) { PushInputEvent(KeyboardEventTag, code, 0, 0); }

TEST(Dispatch, MouseEventsReachTheZoneOwnerWithTheZoneValue) {
    auto* owner = new test::RecordingActor;
    InputZoneHandle h;
    h.Attach(F::LEFT_UP, owner, 0, 42);
    PushInputEvent(h.zone->id, F::LEFT_UP, 3, 4);
    PushInputEvent(h.zone->id, F::ENTER, 3, 4);
    PushInputEvent(12345, F::LEFT_UP, 0, 0);  // no such zone: dropped
    DispatchInputEvents();
    EXPECT_EQ(owner->mouse, (std::vector<Mouse>{{F::LEFT_UP, 42}, {F::ENTER, 42}}));
    EXPECT_EQ(PeekInputEvent(false), nullptr);
}

TEST(Dispatch, KeyRouting) {
    auto* handler = new test::RecordingActor;
    auto* focus = new test::RecordingActor;
    SetKeyboardHandler(handler);

    // No focus: everything goes to the handler.
    for (int code : {0x141, 0x61, 0x241}) Key(code);
    DispatchInputEvents();
    EXPECT_EQ(handler->keys, (std::vector<int>{0x141, 0x61, 0x241}));

    // A focus that uses the key: the handler gets nothing.
    handler->keys.clear();
    SetKeyboardFocus(focus);
    focus->keyResult = 1;
    Key(0x10D);
    DispatchInputEvents();
    EXPECT_EQ(focus->keys, (std::vector<int>{0x10D}));
    EXPECT_TRUE(handler->keys.empty());

    // A focus that does not: both, focus first.
    focus->keyResult = 0;
    Key(0x11B);
    DispatchInputEvents();
    EXPECT_EQ(focus->keys, (std::vector<int>{0x10D, 0x11B}));
    EXPECT_EQ(handler->keys, (std::vector<int>{0x11B}));
}

// Pushes an event from inside its own delivery, as a message sent to the window would.
class Echo : public test::RecordingActor {
public:
    int OnKey(int key) override {
        test::RecordingActor::OnKey(key);
        if (key == 1) Key(2);
        return 1;
    }
};

TEST(Dispatch, EventsPushedDuringTheDrainAreDeliveredInTheSameDrain) {
    auto* echo = new Echo;
    SetKeyboardHandler(echo);
    Key(1);
    DispatchInputEvents();
    EXPECT_EQ(echo->keys, (std::vector<int>{1, 2}));
}

TEST(KeyboardHandler, ASecondHandlerThrowsAndTheFirstStays) {
    auto* first = new test::RecordingActor;
    auto* second = new test::RecordingActor;
    SetKeyboardHandler(first);
    try {
        SetKeyboardHandler(second);
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Only one keyboard handler allowed");
    }
    EXPECT_EQ(KeyboardHandler, first);
}

TEST(KeyboardFocus, ReleaseByTheHolderAndByAnActorThatNeverHeldIt) {
    auto* a = new test::RecordingActor;
    auto* stranger = new test::RecordingActor;
    SetKeyboardFocus(a);
    try {
        ReleaseKeyboardFocus(stranger);
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Wrong release of keyboard focus!");
    }
    EXPECT_EQ(KeyboardFocus, a);
    ReleaseKeyboardFocus(a);
    EXPECT_EQ(KeyboardFocus, nullptr);
    // Released twice: a true misuse.
    EXPECT_THROW(ReleaseKeyboardFocus(a), std::out_of_range);
    EXPECT_THROW(ReleaseKeyboardFocus(nullptr), std::out_of_range);
}

TEST(KeyboardFocus, AnActorWhoseFocusWasTakenReleasesNothing) {
    auto* a = new test::RecordingActor;
    auto* b = new test::RecordingActor;
    SetKeyboardFocus(a);
    SetKeyboardFocus(b);  // takes it silently
    EXPECT_NO_THROW(ReleaseKeyboardFocus(a));
    EXPECT_EQ(KeyboardFocus, b);
    // Only once: a second release by a is a misuse again.
    EXPECT_THROW(ReleaseKeyboardFocus(a), std::out_of_range);
    // Taking it back and releasing works as usual.
    SetKeyboardFocus(a);
    ReleaseKeyboardFocus(a);
    EXPECT_EQ(KeyboardFocus, nullptr);
    EXPECT_NO_THROW(ReleaseKeyboardFocus(b));
}

TEST(KeyboardFocus, ADestroyedHolderClearsTheFocusBeforeItsKeysArrive) {
    auto* handler = new test::RecordingActor;
    SetKeyboardHandler(handler);
    auto* holder = new test::RecordingActor;
    SetKeyboardFocus(holder);
    Key(0x141);
    MergePendingActors();
    holder->Kill();
    DeleteDeadActors();
    EXPECT_EQ(KeyboardFocus, nullptr);
    DispatchInputEvents();
    EXPECT_EQ(handler->keys, (std::vector<int>{0x141}));
}


// The walk queues an event for a zone whose owner is not the zone's holder; the owner is killed
// before the frame delivers it. Killed but not yet swept, it gets nothing; swept (deleted), its
// handles no longer name it, so delivery never calls into freed memory (the sanitizer build
// reports it if it does). The other owner under the same point still gets its event.
TEST(Dispatch, AnOwnerKilledBetweenTheWalkAndTheDeliveryGetsNothing) {
    for (bool swept : {false, true}) {
        auto* doomed = new test::RecordingActor;
        auto* other = new test::RecordingActor;
        InputZoneHandle mine, theirs;
        mine.Attach(F::LEFT_DOWN, doomed, 10, 1);
        mine.SetBounds(0, 0, 99, 99);
        theirs.Attach(F::LEFT_DOWN, other, 5, 2);
        theirs.SetBounds(0, 0, 199, 199);
        InputButtonWalk(F::LEFT_DOWN, 50, 50);
        MergePendingActors();
        doomed->Kill();
        if (swept) {
            DeleteDeadActors();
            EXPECT_EQ(mine.owner, nullptr);
        }
        DispatchInputEvents();
        if (!swept) {
            EXPECT_TRUE(doomed->mouse.empty());
        }
        EXPECT_EQ(other->mouse, (std::vector<Mouse>{{F::LEFT_DOWN, 2}})) << swept;
        EXPECT_EQ(theirs.owner, other);
        mine.Release();
        theirs.Release();
        other->Kill();
        DeleteDeadActors();
    }
}

}  // namespace
