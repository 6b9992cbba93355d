#include "engine/scene/Actor.h"
#include "engine/scene/ActorHolder.h"
#include "engine/scene/LogicTick.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string> trace;

class Probe : public Actor {
public:
    explicit Probe(std::string n) : name(std::move(n)) {}
    // Logs the name before running the hook, so anything the hook sets off is traced after this
    // actor.
    ~Probe() override {
        trace.push_back("~" + name);
        if (onDestroy) onDestroy();
    }
    void PreTick() override { trace.push_back("pre " + name); }
    void Tick() override {
        trace.push_back("tick " + name);
        if (onTick) onTick();
    }
    std::string name;
    std::function<void()> onTick;
    std::function<void()> onDestroy;
};

}  // namespace

class ActorRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        // The trace is a global that outlives each test, so earlier entries would spoil the
        // comparisons.
        trace.clear();
        SetTicksPerSecond(0);  // every call ticks
    }
};

TEST_F(ActorRegistry, ActorMadeDuringTickStartsNextTick) {
    auto* a = new Probe("a");
    Probe* child = nullptr;
    a->onTick = [&] {
        // The hook runs again in the second pass; the check keeps it from making another actor.
        if (!child) child = new Probe("c");
    };
    ASSERT_TRUE(TickActors());
    EXPECT_EQ(trace, (std::vector<std::string>{"pre a", "tick a"}));
    EXPECT_EQ(GetActorCount(), 2);  // merged at the end of the tick
    trace.clear();
    TickActors();
    // The PreTick calls of the whole list come before the first Tick, so the order is not actor by
    // actor.
    EXPECT_EQ(trace, (std::vector<std::string>{"pre a", "pre c", "tick a", "tick c"}));
}

// By the time a's Tick kills b, the PreTick round is already over, so "pre b" is in the trace; the
// Tick round then skips b because it is dead.
TEST_F(ActorRegistry, KilledEarlierInPassGetsPreTickButNoTick) {
    auto* a = new Probe("a");
    auto* b = new Probe("b");
    a->onTick = [&] { b->Kill(); };
    TickActors();
    EXPECT_EQ(trace, (std::vector<std::string>{"pre a", "pre b", "tick a"}));
    trace.clear();
    DeleteDeadActors();
    EXPECT_EQ(trace, (std::vector<std::string>{"~b"}));
    EXPECT_EQ(GetActorCount(), 1);
    trace.clear();
    DeleteDeadActors();  // nothing died since: nothing happens
    EXPECT_TRUE(trace.empty());
}

// A destructor that kills an actor standing earlier in the list: the same sweep deletes it.
TEST_F(ActorRegistry, SweepRepeatsForKillsByDestructors) {
    auto* first = new Probe("first");
    auto* second = new Probe("second");
    auto* third = new Probe("third");
    second->onDestroy = [&] { first->Kill(); };
    third->onDestroy = [&] { second->Kill(); };
    // Without this merge the three actors would still be pending and the sweep would find nothing
    // to delete.
    MergePendingActors();
    // Each destructor kills the actor one place earlier, which a front-to-back pass has already
    // left behind. One DeleteDeadActors call must therefore go over the list again until no new
    // deaths turn up.
    third->Kill();
    DeleteDeadActors();
    EXPECT_EQ(trace, (std::vector<std::string>{"~third", "~second", "~first"}));
    EXPECT_EQ(GetActorCount(), 0);
}

TEST_F(ActorRegistry, KilledBeforeMergeIsStillDeleted) {
    auto* a = new Probe("a");
    a->Kill();
    DeleteDeadActors();  // still pending: not in the main list yet
    EXPECT_TRUE(trace.empty());
    TickActors();
    // An actor that was dead before the pass began still gets its PreTick, but no Tick.
    EXPECT_EQ(trace, (std::vector<std::string>{"pre a"}));
    trace.clear();
    DeleteDeadActors();
    EXPECT_EQ(trace, (std::vector<std::string>{"~a"}));
}

// A member that throws while an actor is being built (too many sprites, say) undoes the
// actor's base part; the registry must not keep the half-built object.
TEST_F(ActorRegistry, ActorWhoseConstructorThrowsLeavesNoEntry) {
    struct Throws {
        Throws() { throw std::runtime_error("no room"); }
    };
    // The Actor base is built, and so registered, before the member throws. C++ then runs only the
    // base destructor, which has to take the entry out again.
    struct Holder : Actor {
        Throws member;
    };
    const int pending = GetPendingActorCount();
    EXPECT_THROW(new Holder, std::runtime_error);
    EXPECT_EQ(GetPendingActorCount(), pending);
    TickActors();  // would touch the freed object if it were still listed
    DeleteDeadActors();
}

TEST_F(ActorRegistry, HolderKillsOnceAndEmpties) {
    ActorHolder empty;
    empty.Release();  // nothing
    auto* a = new Probe("a");
    {
        ActorHolder h(a);
        EXPECT_EQ(h.Get(), a);
        h.Release();
        EXPECT_EQ(h.Get(), nullptr);
        // Release kills the actor and lets go of the pointer, so the second Release and the
        // holder's destructor have nothing left to act on.
        EXPECT_TRUE(a->IsDead());
        h.Release();
    }
    MergePendingActors();
    DeleteDeadActors();
    EXPECT_EQ(trace, (std::vector<std::string>{"~a"}));
    auto* b = new Probe("b");
    auto* c = new Probe("c");
    {
        ActorHolder h(b);
        // Reset kills the actor held so far and takes over the new one alive.
        h.Reset(c);
        EXPECT_TRUE(b->IsDead());
        EXPECT_FALSE(c->IsDead());
    }
    EXPECT_TRUE(c->IsDead());  // the holder's end kills what it holds
    MergePendingActors();
    DeleteDeadActors();
}

TEST_F(ActorRegistry, MessagesClimbUnderTheParentsTag) {
    auto* grandparent = new test::RecordingActor;
    auto* parent = new Actor;
    auto* child = new Actor;
    parent->SetListener(grandparent, 7);
    child->SetListener(parent, 3);
    child->Notify(1, 2, 3);
    ASSERT_EQ(grandparent->messages.size(), 1u);
    // The parent passes the message on under its own tag, so 7 replaces the child's 3, while the
    // values 1, 2, 3 arrive unchanged.
    EXPECT_EQ(grandparent->messages[0], (test::RecordingActor::Message{7, 1, 2, 3}));
    auto* orphan = new Actor;
    orphan->Notify(1, 1, 1);  // nobody listens: nothing
    EXPECT_EQ(orphan->OnMouse(1, 2), 0);
    EXPECT_EQ(orphan->OnKey(0x141), 0);
}

// A killed parent hears nothing more from its children, which live on until the sweep, and
// nothing climbs through it; a child that reports and then kills itself still reaches a
// living parent, and so does a killed child (its parent decides what a late report means).
TEST_F(ActorRegistry, AKilledListenerHearsNothingMore) {
    auto* grandparent = new test::RecordingActor;
    auto* parent = new test::RecordingActor;
    auto* through = new Actor;
    auto* child = new Actor;
    auto* climber = new Actor;
    parent->SetListener(grandparent, 7);
    child->SetListener(parent, 3);
    through->SetListener(grandparent, 9);
    climber->SetListener(through, 4);

    child->Notify(0, 5, 1);
    child->Kill();
    child->Notify(0, 5, 2);
    EXPECT_EQ(parent->messages, (std::vector<test::RecordingActor::Message>{{3, 0, 5, 1}, {3, 0, 5, 2}}));

    parent->Kill();
    through->Kill();
    auto* late = new Actor;
    late->SetListener(parent, 6);
    late->Notify(0, 5, 3);
    climber->Notify(0, 5, 4);
    EXPECT_EQ(parent->messages.size(), 2u);
    EXPECT_TRUE(grandparent->messages.empty()) << "nothing climbs through a killed parent";
    MergePendingActors();
    DeleteDeadActors();
}

TEST_F(ActorRegistry, DescribeReportsTheKind) {
    struct Visitor : ActorVisitor {
        void Visit(const char* kind, Actor* actor, void* arg, int depth) override {
            seen = std::string(kind);
            who = actor;
            argument = arg;
            level = depth;
        }
        std::string seen;
        Actor* who = nullptr;
        void* argument = nullptr;
        int level = -1;
    } v;
    auto* a = new Actor;
    int x = 0;
    // The base class reports itself at depth 0 and hands the caller's argument through untouched.
    a->Describe(&v, &x);
    EXPECT_EQ(v.seen, "Actor");
    EXPECT_EQ(v.who, a);
    EXPECT_EQ(v.argument, &x);
    EXPECT_EQ(v.level, 0);
}
