// The input hook's mouse walks over the zone list.
#include "engine/app/CallbackNode.h"
#include "engine/input/InputEventRing.h"
#include "engine/input/InputMessageHook.h"
#include "engine/input/InputZone.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace F = InputZoneFlags;

// A comparable copy of a queued event. For a zone event the target is the zone's id and x, y count
// from the zone's corner; for a key event the target is KeyboardEventTag and x, y are the pointer
// position.
struct Ev {
    int target, code, x, y;
    bool operator==(const Ev&) const = default;
};

// Passing true to PeekInputEvent removes the event it returns, so this empties the ring and gives
// the events oldest first.
std::vector<Ev> Drain() {
    std::vector<Ev> out;
    while (const InputEvent* e = PeekInputEvent(true)) out.push_back({e->target, e->code, e->x, e->y});
    return out;
}

void Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    LRESULT result = msg;
    EXPECT_NE(InputMessageHook(nullptr, msg, wParam, lParam, &result), 0);
}

// The position is packed as two 16-bit halves, x low and y high, as Windows sends it.
void MoveTo(int x, int y, WPARAM buttons = 0) { Send(WM_MOUSEMOVE, buttons, MAKELPARAM(x, y)); }

class Walks : public ::testing::Test {
protected:
    void SetUp() override { SetInputMode(INPUT_MODE_MOUSE | INPUT_MODE_KEYBOARD); }
};

TEST_F(Walks, LeftPressOverTwoZonesStopsAfterAnOpaqueOne) {
    struct Case {
        int upperFlags;
        bool lowerGetsIt;
    };
    const Case cases[] = {
        {F::LEFT_DOWN, true},               // not opaque: both
        {F::LEFT_DOWN | F::OPAQUE, false},  // opaque and asks: only the upper one
        {F::LEFT_UP | F::OPAQUE, true},     // opaque but does not ask: lets it through
        {F::LEFT_DOWN | F::OPAQUE | F::DISABLED, true},
    };
    for (const Case& c : cases) {
        int lower = AddInputZone(0, 0, 100, 100, F::LEFT_DOWN, 0, 10);
        // The last argument orders the walk, highest first, so this zone at 20 is visited before
        // the one at 10.
        int upper = AddInputZone(50, 50, 100, 100, c.upperFlags, 0, 20);
        MoveTo(60, 70);
        // Discards whatever the move queued, so that only the press is compared.
        Drain();
        Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 70));
        std::vector<Ev> want;
        // The upper zone comes first in walk order, with the pointer relative to its corner: 60 -
        // 50 = 10 and 70 - 50 = 20. A disabled zone neither receives the press nor blocks it.
        if ((c.upperFlags & F::LEFT_DOWN) && !(c.upperFlags & F::DISABLED)) want.push_back({upper, F::LEFT_DOWN, 10, 20});
        if (c.lowerGetsIt) want.push_back({lower, F::LEFT_DOWN, 60, 70});
        EXPECT_EQ(Drain(), want) << "upper flags " << std::hex << c.upperFlags;
        // Both zones go before the next case, or they would take part in its walk as well.
        RemoveInputZone(lower);
        RemoveInputZone(upper);
    }
}

TEST_F(Walks, AnOpaqueZoneOutsideThePointerDoesNotStopTheWalk) {
    int lower = AddInputZone(0, 0, 10, 10, F::RIGHT_UP, 0, 1);
    // This zone is walked first but covers only 100 to 109 on each axis. Being opaque matters only
    // when the pointer is inside.
    AddInputZone(100, 100, 10, 10, F::RIGHT_UP | F::OPAQUE, 0, 2);
    MoveTo(5, 5);
    Send(WM_RBUTTONUP, 0, 0);
    EXPECT_EQ(Drain(), (std::vector<Ev>{{lower, F::RIGHT_UP, 5, 5}}));
}

TEST_F(Walks, ButtonsUseThePositionOfTheLastMoveAndEdgesAreHalfOpen) {
    // The third and fourth arguments are sizes: the zone covers 10 to 14 on each axis, and 15 is
    // already outside.
    int z = AddInputZone(10, 10, 5, 5, F::LEFT_UP | F::LEFT_DOUBLE | F::RIGHT_DOWN | F::RIGHT_DOUBLE, 0, 0);
    const struct {
        int x, y;
        bool inside;
    } points[] = {{10, 10, true}, {14, 14, true}, {15, 14, false}, {14, 15, false}, {9, 12, false}};
    for (auto p : points) {
        MoveTo(p.x, p.y);
        // The button message's own lParam is not what counts.
        Send(WM_LBUTTONUP, 0, MAKELPARAM(12, 12));
        // The 12, 12 sent with the button lies inside the zone, so the outside points would
        // produce an event if it were used. For the point 14, 14 the expected event holds 4, 4.
        std::vector<Ev> want;
        if (p.inside) want.push_back({z, F::LEFT_UP, p.x - 10, p.y - 10});
        EXPECT_EQ(Drain(), want) << p.x << "," << p.y;
    }
    MoveTo(11, 11);
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON);
    Send(WM_RBUTTONDOWN, MK_RBUTTON);
    Send(WM_RBUTTONDBLCLK, MK_RBUTTON);
    EXPECT_EQ(Drain(), (std::vector<Ev>{{z, F::LEFT_DOUBLE, 1, 1}, {z, F::RIGHT_DOWN, 1, 1}, {z, F::RIGHT_DOUBLE, 1, 1}}));
}

TEST_F(Walks, MouseStateFollowsEveryMouseMessage) {
    MoveTo(65535, 3, MK_LBUTTON);  // coordinates are taken as unsigned
    // Read as a signed 16-bit value, this would be -1.
    EXPECT_EQ(MousePosition.x, 65535);
    EXPECT_EQ(MousePosition.y, 3);
    EXPECT_EQ(MousePosition.leftButton, 1);
    Send(WM_RBUTTONDOWN, MK_RBUTTON);
    // The message's wParam lists only the right button, so the left one now reads as up although
    // no WM_LBUTTONUP was sent.
    EXPECT_EQ(MousePosition.leftButton, 0);
    Send(WM_LBUTTONDOWN, MK_LBUTTON);
    EXPECT_EQ(MousePosition.leftButton, 1);
    Send(WM_KEYDOWN, 0x41);  // not a mouse message
    EXPECT_EQ(MousePosition.leftButton, 1);
}

TEST_F(Walks, EnteringAnOpaqueZoneAboveGivesEnterAndLeaveInOneWalk) {
    int a = AddInputZone(0, 0, 100, 100, F::ENTER | F::LEAVE, 0, 10);
    int b = AddInputZone(50, 0, 100, 100, F::ENTER | F::OPAQUE, 0, 20);
    MoveTo(20, 20);
    EXPECT_EQ(Drain(), (std::vector<Ev>{{a, F::ENTER, 20, 20}}));
    // The walk keeps the INSIDE bit in the zone's own flags; that is how the next move can tell an
    // enter or a leave from no change.
    EXPECT_TRUE(FindInputZone(a)->flags & F::INSIDE);
    MoveTo(60, 20);
    // The point 60, 20 is still within A's rectangle, but B is opaque and hides it, so A gets a
    // leave. B is walked first, so its enter, at 60 - 50 = 10, precedes that leave.
    EXPECT_EQ(Drain(), (std::vector<Ev>{{b, F::ENTER, 10, 20}, {a, F::LEAVE, 60, 20}}));
    EXPECT_FALSE(FindInputZone(a)->flags & F::INSIDE);
    // Back out of B into A only: A enters again; B never asked for leave and stays "inside".
    MoveTo(20, 20);
    EXPECT_EQ(Drain(), (std::vector<Ev>{{a, F::ENTER, 20, 20}}));
    EXPECT_TRUE(FindInputZone(b)->flags & F::INSIDE);
}

// An opaque zone that asks for moves keeps them from the zones below it, but only within its own
// rectangle: at x = 70 the pointer is past its 50 units and the lower zone gets the move.
TEST_F(Walks, MovesInsideAndTheBlockOfAnOpaqueMoveZone) {
    int below = AddInputZone(0, 0, 100, 100, F::MOVE, 0, 1);
    int top = AddInputZone(0, 0, 50, 50, F::MOVE | F::OPAQUE, 0, 2);
    MoveTo(10, 10);
    EXPECT_EQ(Drain(), (std::vector<Ev>{{top, F::MOVE, 10, 10}}));
    MoveTo(70, 10);
    EXPECT_EQ(Drain(), (std::vector<Ev>{{below, F::MOVE, 70, 10}}));
    // An opaque zone that tracks neither enter nor move does not block.
    RemoveInputZone(top);
    int clicks = AddInputZone(0, 0, 50, 50, F::LEFT_UP | F::OPAQUE, 0, 2);
    MoveTo(10, 10);
    EXPECT_EQ(Drain(), (std::vector<Ev>{{below, F::MOVE, 10, 10}}));
    (void)clicks;
}

// INSIDE is cleared by a leave only if the zone asks for leave events. The move to 50, 50
// therefore changes nothing, and the return to 2, 2 does not count as entering.
TEST_F(Walks, EnterWithoutLeaveComesOnceInTheZonesLife) {
    int z = AddInputZone(0, 0, 10, 10, F::ENTER, 0, 0);
    MoveTo(1, 1);
    MoveTo(50, 50);
    MoveTo(2, 2);
    EXPECT_EQ(Drain(), (std::vector<Ev>{{z, F::ENTER, 1, 1}}));
}

TEST_F(Walks, AZoneDisabledWhileThePointerIsInsideLeaves) {
    // Through the setter: at once.
    int a = AddInputZone(0, 0, 10, 10, F::ENTER | F::LEAVE, 0, 0);
    MoveTo(3, 4);
    Drain();
    // The setter queues the leave itself, using the last pointer position 3, 4; no further mouse
    // message is needed.
    FindInputZone(a)->SetFlags(F::ENTER | F::LEAVE | F::DISABLED);
    EXPECT_EQ(Drain(), (std::vector<Ev>{{a, F::LEAVE, 3, 4}}));
    // SetFlags keeps OWNED_BY_LIST although the caller did not pass it, and INSIDE is gone after
    // the leave.
    EXPECT_EQ(FindInputZone(a)->flags, F::ENTER | F::LEAVE | F::DISABLED | F::OWNED_BY_LIST);
    MoveTo(5, 5);
    EXPECT_EQ(Drain(), std::vector<Ev>{});
    // Enabling the zone again queues nothing by itself, even with the pointer over it; the enter
    // comes with the next move.
    FindInputZone(a)->SetFlags(F::ENTER | F::LEAVE);
    MoveTo(6, 6);
    EXPECT_EQ(Drain(), (std::vector<Ev>{{a, F::ENTER, 6, 6}}));

    // Flags written directly: at the next move.
    FindInputZone(a)->flags |= F::DISABLED;
    // A direct write bypasses the setter, so INSIDE is still set. This walk finds a disabled zone
    // marked inside, sends the leave and clears the bit.
    MoveTo(7, 7);
    EXPECT_EQ(Drain(), (std::vector<Ev>{{a, F::LEAVE, 7, 7}}));
    EXPECT_FALSE(FindInputZone(a)->flags & F::INSIDE);
}

TEST_F(Walks, KeyMessagesBecomeKeyboardEventsWithThePointer) {
    MoveTo(30, 40);
    Send(WM_KEYDOWN, 0x41);
    Send(WM_CHAR, 0x61);
    Send(WM_KEYUP, 0x41);
    Send(WM_KEYDOWN, 0x0D);
    Send(WM_SYSKEYDOWN, 0x12);
    Send(WM_SYSKEYUP, 0x12);
    Send(WM_SYSCHAR, 0xE9);
    std::vector<Ev> want;
    // A key press adds 0x100 to the key code and a release adds 0x200, while characters pass
    // unchanged: key 0x41 gives 0x141 and 0x241, character 0x61 stays 0x61. The system-key
    // messages follow the same scheme.
    for (int code : {0x141, 0x61, 0x241, 0x10D, 0x112, 0x212, 0xE9}) want.push_back({KeyboardEventTag, code, 30, 40});
    EXPECT_EQ(Drain(), want);
}

// Does not use the Walks fixture, whose SetUp would install the hook before the first check that
// it is absent.
TEST(InputMode, TheHookFollowsTheModeBits) {
    auto hooked = [] {
        for (CallbackNode* n = MessageHookList; n; n = n->next)
            if (n->hook == InputMessageHook) return n->priority == INPUT_HOOK_PRIORITY;
        return false;
    };
    EXPECT_FALSE(hooked());
    SetInputMode(INPUT_MODE_KEYBOARD);
    EXPECT_TRUE(hooked());
    SetInputMode(INPUT_MODE_KEYBOARD | INPUT_MODE_MOUSE);  // no second node
    int nodes = 0;
    // Counts every node carrying the hook, since hooked() stops at the first and would miss a
    // duplicate.
    for (CallbackNode* n = MessageHookList; n; n = n->next) nodes += n->hook == InputMessageHook;
    EXPECT_EQ(nodes, 1);

    // Keyboard only: mouse messages are not walked.
    int z = AddInputZone(0, 0, 10, 10, F::ENTER, 0, 0);
    // The zone asks for enter and the move below lands in it, so an empty ring shows that the
    // mouse message was ignored.
    SetInputMode(INPUT_MODE_KEYBOARD);
    LRESULT r = 0;
    InputMessageHook(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1), &r);
    EXPECT_EQ(PeekInputEvent(false), nullptr);
    SetInputMode(INPUT_MODE_MOUSE);
    InputMessageHook(nullptr, WM_KEYDOWN, 0x41, 0, &r);
    InputMessageHook(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1), &r);
    ASSERT_NE(PeekInputEvent(false), nullptr);
    // The key message was sent first, so finding the zone's event at the front and nothing after
    // it proves that the key was dropped in mouse-only mode.
    EXPECT_EQ(PeekInputEvent(true)->target, z);
    EXPECT_EQ(PeekInputEvent(true), nullptr);

    // Clearing both bits unlinks the hook, which also leaves the global list without it for later
    // tests.
    SetInputMode(0);
    EXPECT_FALSE(hooked());
}

}  // namespace
