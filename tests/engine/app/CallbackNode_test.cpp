/*
 * Checks the prioritised callback lists and the message hook list by linking small functions that
 * append their names to a shared trace, walking a list and comparing the trace with the expected
 * order. The list heads are globals, so each test nulls the heads it uses before linking, and
 * clears the trace before the walk it checks. Callback nodes belong to the tests, while message
 * hooks are added and removed by function pointer.
 */
#include "engine/app/CallbackNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> trace;

// Each N instantiates a separate function with its own trace name, so the order of calls can be
// read back. Returning 1 lets the walk go on.
template <int N>
int Record() {
    trace.push_back("cb" + std::to_string(N));
    return 1;
}

template <int N>
int RecordHook(HWND, UINT, WPARAM, LPARAM, LRESULT*) {
    trace.push_back("hook" + std::to_string(N));
    return 1;
}

// At namespace scope because the captureless lambdas below, passed as plain function pointers,
// cannot reach a test's local nodes.
CallbackNode nodes[8];

}  // namespace

// Equal priorities keep link order in every list; the shutdown list alone runs descending.
TEST(CallbackNode, LinkOrderInEveryListBothDirections) {
    struct Case {
        CallbackNode** list;
        bool descending;
    };
    for (Case c : {Case{&PreInitList, false}, Case{&InitList, false}, Case{&FrameList, false},
                   Case{&ShutdownList, true}}) {
        *c.list = nullptr;
        CallbackNode n[5];
        // Priorities 10, 5, 10, 20, 5 sort to 5, 5, 10, 10, 20, giving cb1, cb4, cb0, cb2, cb3.
        // Descending gives cb3, cb0, cb2, cb1, cb4: the ties are not reversed, so it is not the
        // ascending order read backwards.
        n[0].Link(*c.list, 10, &Record<0>);
        n[1].Link(*c.list, 5, &Record<1>);
        n[2].Link(*c.list, 10, &Record<2>);
        n[3].Link(*c.list, 20, &Record<3>);
        n[4].Link(*c.list, 5, &Record<4>);
        trace.clear();
        EXPECT_EQ(RunCallbackList(*c.list, true), 1);
        std::vector<std::string> want = c.descending
                                            ? std::vector<std::string>{"cb3", "cb0", "cb2", "cb1", "cb4"}
                                            : std::vector<std::string>{"cb1", "cb4", "cb0", "cb2", "cb3"};
        EXPECT_EQ(trace, want);
        for (auto& node : n) node.Unlink();
        EXPECT_EQ(*c.list, nullptr);
    }
    MessageHookList = nullptr;
    // Added first but runs last, since 0x8800 sorts after 0x8100.
    AddMessageHook(0x8800, &RecordHook<1>);
    AddMessageHook(0x8100, &RecordHook<2>);
    AddMessageHook(0x8100, &RecordHook<3>);
    trace.clear();
    LRESULT result = 0;
    EXPECT_TRUE(RunMessageHooks(nullptr, WM_PAINT, 0, 0, &result));
    EXPECT_EQ(trace, (std::vector<std::string>{"hook2", "hook3", "hook1"}));
    RemoveMessageHook(&RecordHook<2>);
    RemoveMessageHook(&RecordHook<2>);  // not there any more: nothing
    trace.clear();
    RunMessageHooks(nullptr, WM_PAINT, 0, 0, &result);
    EXPECT_EQ(trace, (std::vector<std::string>{"hook3", "hook1"}));
}

TEST(CallbackNode, ZeroStopsOnlyWhenAsked) {
    FrameList = nullptr;
    CallbackNode a, b, c;
    a.Link(FrameList, 1, &Record<0>);
    b.Link(FrameList, 2, +[]() { trace.push_back("zero"); return 0; });
    c.Link(FrameList, 3, &Record<2>);
    trace.clear();
    EXPECT_EQ(RunCallbackList(FrameList, true), 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"cb0", "zero"}));
    trace.clear();
    // Without the stop flag the zero is passed over: cb2 runs too and the result is 1.
    EXPECT_EQ(RunCallbackList(FrameList, false), 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"cb0", "zero", "cb2"}));
    EXPECT_TRUE(b.IsInList(FrameList));
    b.Unlink();
    EXPECT_FALSE(b.IsInList(FrameList));
    b.Unlink();  // in no list: nothing
}

// A callback that unlinks itself, or its successor, must not make the walk skip or revisit nodes.
TEST(CallbackNode, UnlinkDuringWalkKeepsTheWalkValid) {
    InitList = nullptr;
    nodes[0].Link(InitList, 1, +[]() {
        trace.push_back("a");
        nodes[0].Unlink();  // itself
        return 1;
    });
    nodes[1].Link(InitList, 2, +[]() {
        trace.push_back("b");
        // A successor saved before the call would be stale here, while node 0 above has left the
        // list by the time its callback returns.
        nodes[2].Unlink();  // its successor
        return 1;
    });
    nodes[2].Link(InitList, 3, &Record<2>);
    nodes[3].Link(InitList, 4, &Record<3>);
    trace.clear();
    RunCallbackList(InitList, true);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "cb3"}));
}

// A message hook walk started from inside a frame callback (a message sent to the window
// during the callback) must not end the frame walk early.
TEST(CallbackNode, NestedHookWalkDoesNotEndOuterWalk) {
    FrameList = nullptr;
    MessageHookList = nullptr;
    AddMessageHook(0x8100, &RecordHook<1>);
    nodes[4].Link(FrameList, 1, +[]() {
        trace.push_back("frame1");
        LRESULT r = 0;
        // If both walks shared one position, this inner walk would leave it at its end and cb5
        // would never run.
        RunMessageHooks(nullptr, WM_PAINT, 0, 0, &r);
        return 1;
    });
    nodes[5].Link(FrameList, 2, &Record<5>);
    trace.clear();
    EXPECT_EQ(RunCallbackList(FrameList, true), 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"frame1", "hook1", "cb5"}));
}

TEST(CallbackNode, HookReturningZeroEndsWalkWithStoredResult) {
    MessageHookList = nullptr;
    AddMessageHook(1, +[](HWND, UINT, WPARAM, LPARAM, LRESULT* result) {
        *result = 42;
        return 0;
    });
    AddMessageHook(2, &RecordHook<9>);
    // Priority 0 would put this entry ahead of the other two, so a linked null hook would be
    // reached first.
    AddMessageHook(0, nullptr);  // ignored
    trace.clear();
    // Starts at a value other than 42, so the later check proves that the hook's store reached the
    // caller.
    LRESULT result = WM_PAINT;
    EXPECT_FALSE(RunMessageHooks(nullptr, WM_PAINT, 0, 0, &result));
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(trace.empty());
}
