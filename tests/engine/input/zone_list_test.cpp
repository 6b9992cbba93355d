// The zone list, the handles and the event ring.
#include "TestSupport.h"
#include "engine/input/InputEventRing.h"
#include "engine/input/InputZone.h"
#include "engine/scene/InputDispatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace F = InputZoneFlags;

// Follows the next links from the global head, so the result is the list's real order and not the
// order of the ids.
std::vector<int> ListOrder() {
    std::vector<int> ids;
    for (InputZone* z = InputZoneList; z; z = z->next) ids.push_back(z->id);
    return ids;
}

// Passing 0 as the sixth argument asks for an automatic id; the other tests pass 77 there to
// choose one themselves.
TEST(InputZoneIds, AutomaticIdsTakeTheSmallestFreeOneFromTheFirst) {
    int a = AddInputZone(0, 0, 1, 1, 0, 0, 0);
    int b = AddInputZone(0, 0, 1, 1, 0, 0, 0);
    int c = AddInputZone(0, 0, 1, 1, 0, 0, 0);
    EXPECT_EQ(a, FIRST_AUTOMATIC_ZONE_ID);
    EXPECT_EQ(b, FIRST_AUTOMATIC_ZONE_ID + 1);
    EXPECT_EQ(c, FIRST_AUTOMATIC_ZONE_ID + 2);

    // The first and the one two above it in use: the next is the one between.
    ASSERT_TRUE(RemoveInputZone(b));
    EXPECT_EQ(AddInputZone(0, 0, 1, 1, 0, 0, 0), FIRST_AUTOMATIC_ZONE_ID + 1);
    // The gap at +1 is filled again and c still holds +2, so the search has to go on to +3.
    EXPECT_EQ(AddInputZone(0, 0, 1, 1, 0, 0, 0), FIRST_AUTOMATIC_ZONE_ID + 3);

    // A released id is handed out again at once.
    ASSERT_TRUE(RemoveInputZone(a));
    EXPECT_EQ(AddInputZone(0, 0, 1, 1, 0, 0, 0), FIRST_AUTOMATIC_ZONE_ID);
}

// The second call differs in every field, so the checks below can tell a replaced zone from an
// ignored or merged call.
TEST(InputZoneIds, AGivenIdReplacesTheZoneThatHadIt) {
    EXPECT_EQ(AddInputZone(1, 2, 3, 4, F::LEFT_UP, 77, 5), 77);
    EXPECT_EQ(AddInputZone(10, 20, 30, 40, F::LEFT_DOWN, 77, 6), 77);
    EXPECT_EQ(GetInputZoneCount(), 1);
    InputZone* z = FindInputZone(77);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->x, 10);
    EXPECT_EQ(z->priority, 6);
    // LEFT_UP from the first call is gone, and OWNED_BY_LIST is set although the caller never
    // passed it.
    EXPECT_EQ(z->flags, F::LEFT_DOWN | F::OWNED_BY_LIST);
    EXPECT_TRUE(RemoveInputZone(77));
    EXPECT_FALSE(RemoveInputZone(77));
    EXPECT_EQ(FindInputZone(77), nullptr);
    EXPECT_EQ(InputZoneList, nullptr);
}

TEST(InputZoneList, DescendingPriorityOlderFirstAndResortAfterEquals) {
    int low = AddInputZone(0, 0, 1, 1, 0, 0, 10);
    int high = AddInputZone(0, 0, 1, 1, 0, 0, 300);
    int mid1 = AddInputZone(0, 0, 1, 1, 0, 0, 100);
    int mid2 = AddInputZone(0, 0, 1, 1, 0, 0, 100);
    EXPECT_EQ(ListOrder(), (std::vector<int>{high, mid1, mid2, low}));

    // Moving to a priority that others share puts the zone after them.
    FindInputZone(high)->SetPriority(100);
    // The zone called high was added before mid1 and mid2 yet lands behind them: among equals,
    // order follows the latest insertion, not the first.
    EXPECT_EQ(ListOrder(), (std::vector<int>{mid1, mid2, high, low}));
    FindInputZone(low)->SetPriority(1000);
    EXPECT_EQ(ListOrder(), (std::vector<int>{low, mid1, mid2, high}));
}

TEST(InputZoneHandle, AttachReleaseAndTheListenerMap) {
    auto* owner = new test::RecordingActor;
    {
        InputZoneHandle h;
        h.Attach(F::LEFT_UP, owner, 240, 17);
        ASSERT_NE(h.zone, nullptr);
        int id = h.zone->id;
        // The map leads from the zone id to the handle object itself, not to the owner.
        EXPECT_EQ(FindZoneListener(id), &h);
        EXPECT_EQ(h.zone->priority, 240);
        EXPECT_EQ(h.zone->width, 0);  // empty until the sprite gives it bounds
        // Both edges count, so the width is 19 - 10 + 1 = 10 and the height 24 - 20 + 1 = 5.
        h.SetBounds(10, 20, 19, 24);  // inclusive edges
        EXPECT_EQ(h.zone->x, 10);
        EXPECT_EQ(h.zone->y, 20);
        EXPECT_EQ(h.zone->width, 10);
        EXPECT_EQ(h.zone->height, 5);

        // Attaching again replaces the zone.
        h.Attach(F::LEFT_DOWN, owner, 50, 3);
        // A count of 1 shows that the first zone left the list when the second was attached.
        EXPECT_EQ(GetInputZoneCount(), 1);
        EXPECT_EQ(h.value, 3);

        h.Release();
        EXPECT_EQ(h.zone, nullptr);
        EXPECT_EQ(h.owner, nullptr);
        EXPECT_EQ(h.value, 0);
        EXPECT_EQ(GetInputZoneCount(), 0);
        h.Release();  // empty: nothing
        // Without a zone these setters must do nothing; the handle's pointer is null here.
        h.SetBounds(0, 0, 5, 5);
        h.SetPriority(9);

        // Leaves the handle attached at the end of the scope, so that the destructor has a zone to
        // release.
        h.Attach(F::LEFT_UP, owner, 1, 1);
    }
    // The destructor released it.
    EXPECT_EQ(GetInputZoneCount(), 0);
    EXPECT_EQ(InputZoneList, nullptr);
}

TEST(InputZoneHandle, SetPriorityResortsOnlyOnAChange) {
    InputZoneHandle a, b;
    a.Attach(0, nullptr, 100, 0);
    b.Attach(0, nullptr, 100, 0);
    ASSERT_EQ(ListOrder(), (std::vector<int>{a.zone->id, b.zone->id}));
    a.SetPriority(100);  // unchanged: a stays ahead of b
    EXPECT_EQ(ListOrder(), (std::vector<int>{a.zone->id, b.zone->id}));
    a.zone->SetPriority(100);  // the zone's own setter always re-inserts
    EXPECT_EQ(ListOrder(), (std::vector<int>{b.zone->id, a.zone->id}));
}

TEST(InputZoneHandle, AZoneRemovedBehindTheHandleIsNotTouchedAgain) {
    InputZoneHandle old, fresh;
    old.Attach(F::LEFT_UP, nullptr, 0, 0);
    int id = old.zone->id;
    // Removes the zone by id without telling the handle, which frees the id for the next Attach.
    ASSERT_TRUE(RemoveInputZone(id));
    fresh.Attach(F::LEFT_UP, nullptr, 0, 0);
    ASSERT_EQ(fresh.zone->id, id);  // the id went to the fresh handle
    // The id that old once had now belongs to fresh, so releasing by id alone would take away the
    // zone and the listener entry of fresh.
    old.Release();
    EXPECT_EQ(FindInputZone(id), fresh.zone);
    EXPECT_EQ(FindZoneListener(id), &fresh);
}

TEST(InputZoneHandle, AQueuedEventNeverReachesTheNextOwnerOfAReusedId) {
    auto* first = new test::RecordingActor;
    auto* second = new test::RecordingActor;
    InputZoneHandle a;
    a.Attach(F::LEFT_UP, first, 0, 1);
    a.SetBounds(0, 0, 9, 9);
    int id = a.zone->id;
    // This event is still queued when a gives up the id, and b then receives the same id.
    PushInputEvent(id, F::LEFT_UP, 1, 1);
    a.Release();

    InputZoneHandle b;
    b.Attach(F::LEFT_UP, second, 0, 2);
    ASSERT_EQ(b.zone->id, id);
    PushInputEvent(id, F::LEFT_UP, 2, 2);
    DispatchInputEvents();
    EXPECT_TRUE(first->mouse.empty());
    // Exactly one entry is the point: a stale first event delivered through b would also carry the
    // value 2 and show up as a second, identical entry.
    EXPECT_EQ(second->mouse, (std::vector<test::RecordingActor::Mouse>{{F::LEFT_UP, 2}}));
}

TEST(InputEventRing, KeepsThe255NewestInOrder) {
    for (int i = 0; i < 300; ++i) PushInputEvent(KeyboardEventTag, i, 0, 0);
    std::vector<int> codes;
    // 300 pushes with no read in between lose the 45 oldest events, codes 0 to 44, so reading
    // starts at 45.
    EXPECT_EQ(PeekInputEvent(false)->code, 300 - 255);
    EXPECT_EQ(PeekInputEvent(false)->code, 300 - 255);  // peeking keeps it
    while (const InputEvent* e = PeekInputEvent(true)) codes.push_back(e->code);
    // Has to stop the test on a mismatch, because the loop below indexes codes up to 254.
    ASSERT_EQ(codes.size(), 255u);
    for (int i = 0; i < 255; ++i) EXPECT_EQ(codes[i], 45 + i);
    EXPECT_EQ(PeekInputEvent(true), nullptr);
}

TEST(InputEventRing, DropTargetKeepsTheOthersInOrderAcrossTheWrap) {
    InputEventRing ring;
    for (int i = 0; i < 250; ++i) ring.Push({1, i, 0, 0});
    // Reading everything back empties the ring but leaves its read position advanced.
    for (int i = 0; i < 250; ++i) ring.Peek(true);
    // Read index near the end of the array: the next pushes wrap around.
    for (int i = 0; i < 20; ++i) ring.Push({i % 2 ? 7 : 8, i, 0, 0});
    // Odd codes went to target 7 and even ones to 8, so the drop has to close ten gaps scattered
    // between the events it keeps.
    ring.DropTarget(7);
    std::vector<int> codes;
    while (const InputEvent* e = ring.Peek(true)) {
        EXPECT_EQ(e->target, 8);
        codes.push_back(e->code);
    }
    EXPECT_EQ(codes, (std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14, 16, 18}));
}

}  // namespace
