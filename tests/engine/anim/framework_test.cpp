// The command framework: timing of long commands, the queue's run rules, re-entrant Add and
// Stop from a report, nested queues, duals and ownership. Ticks are driven by hand with the
// rate at 0, so every TickActors call ticks.

#include "engine/anim/SSC_Complex.h"
#include "engine/anim/SSC_Dual.h"
#include "engine/anim/SSC_Msg.h"
#include "engine/anim/SlideShow.h"
#include "engine/anim/SlideShowLongCommand.h"
#include "engine/scene/ActorHolder.h"
#include "engine/scene/LogicTick.h"
#include "engine/scene/SpriteChain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// One line per observable event, in the order they happen: "A 3/3 @4", "start B @3",
// "msg 7,9 @3"...
std::vector<std::string> journal;

void Note(const std::string& line) { journal.push_back(line + " @" + std::to_string(GetTickCounter())); }

void RunTicks(int count) {
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(TickActors());
        DeleteDeadActors();
    }
}

class Probe : public SlideShowLongCommand {
public:
    Probe(std::string name, int ticks) : name(std::move(name)) { SetDuration(ticks); }
    ~Probe() override { Note("deleted " + name); }

    std::string name;
    std::vector<int> lerps;  // Lerp(0, 10) of every step

protected:
    void OnStart() override { Note("start " + name); }
    void Step(int i, int n) override {
        lerps.push_back(Lerp(0, 10));
        Note(name + " " + std::to_string(i) + "/" + std::to_string(n));
    }
};

// The owner of a queue: journals every message and may react to it.
class Owner : public Actor {
public:
    int OnMessage(int tag, int a, int code, int value) override {
        Note("msg " + std::to_string(tag) + ":" + std::to_string(a) + "," + std::to_string(code) + "," +
             std::to_string(value));
        if (onMessage) onMessage(code);
        return 1;
    }
    std::function<void(int code)> onMessage;
};

// A nested queue filled when it starts, as the field objects' commands are.
class FilledComplex : public SSC_Complex {
public:
    explicit FilledComplex(std::vector<SlideShowCommand*> content) : content(std::move(content)) {}

protected:
    void OnRun() override {
        for (SlideShowCommand* c : content) Push(c);
        content.clear();
    }
    std::vector<SlideShowCommand*> content;
};

struct Fixture : ::testing::Test {
    void SetUp() override {
        SetTicksPerSecond(0);
        journal.clear();
        owner = new Owner;
        queue = new SSC_Complex;
        queue->SetListener(owner, 42);
        RunTicks(1);  // merge the owner and the queue
        journal.clear();
        t = GetTickCounter();
    }
    std::string At(const std::string& line, int dt) const { return line + " @" + std::to_string(t + dt); }

    Owner* owner = nullptr;
    SSC_Complex* queue = nullptr;
    int t = 0;
};

using FrameworkTest = Fixture;

TEST_F(FrameworkTest, ConsecutiveLongCommandsWithAMessageBetween) {
    queue->Add(new Probe("A", 3));
    queue->Add(new SSC_Msg(7, 9));
    queue->Add(new Probe("B", 2));
    EXPECT_FALSE(queue->IsIdle());
    RunTicks(6);
    std::vector<std::string> expected = {
        At("start A", 0), At("A 1/3", 1), At("A 2/3", 2), At("A 3/3", 3),
        // The message arrives after A's last step and before B starts, in the same tick.
        At("msg 42:0,7,9", 3), At("start B", 3),
        At("deleted A", 3), At("B 1/2", 4), At("B 2/2", 5),
        // A plain queue reports its end like one command.
        At("msg 42:0,0,0", 5), At("deleted B", 5),
    };
    EXPECT_EQ(journal, expected);
    EXPECT_TRUE(queue->IsIdle());
}

TEST_F(FrameworkTest, InstantOnlyQueueRunsInsideAddAndStaysSilentAfter) {
    auto* m1 = new SSC_Msg(1, 10);
    auto* m2 = new SSC_Msg(2, 20);
    queue->Push(m1);
    queue->Add(m2);
    EXPECT_EQ(journal, (std::vector<std::string>{At("msg 42:0,1,10", 0), At("msg 42:0,2,20", 0)}));
    EXPECT_TRUE(queue->IsIdle());
    EXPECT_EQ(queue->GetQueuedCount(), 0);
    EXPECT_TRUE(m1->IsDead());
    EXPECT_TRUE(m2->IsDead());
    journal.clear();
    RunTicks(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(FrameworkTest, AddToBusyQueueWaitsBehindTheRunningCommand) {
    queue->Add(new Probe("A", 2));
    queue->Add(new SSC_Msg(5, 0));
    EXPECT_EQ(queue->GetQueuedCount(), 1);
    EXPECT_EQ(journal, std::vector<std::string>{At("start A", 0)});
    RunTicks(1);
    EXPECT_EQ(journal.back(), At("A 1/2", 1));
}

TEST_F(FrameworkTest, StopWhileRunningKillsEverythingWithoutAReport) {
    auto* a = new Probe("A", 3);
    auto* b = new Probe("B", 2);
    queue->Add(a);
    queue->Add(b);
    RunTicks(1);
    queue->Stop();
    EXPECT_TRUE(queue->IsIdle());
    EXPECT_EQ(queue->GetQueuedCount(), 0);
    EXPECT_TRUE(a->IsDead());
    EXPECT_TRUE(b->IsDead());
    RunTicks(4);
    std::vector<std::string> expected = {At("start A", 0), At("A 1/3", 1), At("deleted A", 2),
                                         At("deleted B", 2)};
    EXPECT_EQ(journal, expected);

    // The stopped queue takes new commands.
    journal.clear();
    queue->Add(new Probe("C", 1));
    RunTicks(1);
    EXPECT_EQ(journal[1], At("C 1/1", 6));
}

TEST_F(FrameworkTest, StopOnIdleQueueLeavesWaitingCommands) {
    auto* pushed = new Probe("P", 1);
    queue->Push(pushed);
    queue->Stop();
    EXPECT_FALSE(pushed->IsDead());
    EXPECT_EQ(queue->GetQueuedCount(), 1);
    queue->Start();
    RunTicks(1);
    EXPECT_EQ(journal[1], At("P 1/1", 1));
}

TEST_F(FrameworkTest, AddFromAReportStartsBehindTheWaitingCommands) {
    owner->onMessage = [&](int code) {
        if (code == 5) queue->Add(new Probe("D", 1));
    };
    queue->Add(new Probe("A", 1));
    queue->Add(new SSC_Msg(5, 0));
    queue->Add(new Probe("C", 1));
    RunTicks(3);
    std::vector<std::string> expected = {
        At("start A", 0), At("A 1/1", 1), At("msg 42:0,5,0", 1),
        // The handler's Add finds the queue idle and starts the waiting C first.
        At("start C", 1), At("deleted A", 1), At("C 1/1", 2), At("start D", 2), At("deleted C", 2),
        At("D 1/1", 3), At("msg 42:0,0,0", 3), At("deleted D", 3),
    };
    EXPECT_EQ(journal, expected);
}

TEST_F(FrameworkTest, SelfRepeatingLoopLosesNoTick) {
    int cycles = 0;
    owner->onMessage = [&](int code) {
        if (code != 1 || ++cycles == 3) return;
        queue->Add(new Probe("L", 2));
        queue->Add(new SSC_Msg(1, 0));
    };
    queue->Add(new Probe("L", 2));
    queue->Add(new SSC_Msg(1, 0));
    RunTicks(7);
    std::vector<std::string> steps;
    for (const std::string& line : journal)
        if (line.rfind("L ", 0) == 0) steps.push_back(line);
    EXPECT_EQ(steps, (std::vector<std::string>{At("L 1/2", 1), At("L 2/2", 2), At("L 1/2", 3), At("L 2/2", 4),
                                                At("L 1/2", 5), At("L 2/2", 6)}));
    EXPECT_EQ(cycles, 3);
    EXPECT_TRUE(queue->IsIdle());
}

TEST_F(FrameworkTest, StopFromAReportLeavesTheWaitingCommandsToRun) {
    owner->onMessage = [&](int code) {
        if (code == 5) queue->Stop();
    };
    queue->Add(new Probe("A", 1));
    queue->Add(new SSC_Msg(5, 0));
    queue->Add(new Probe("B", 1));
    RunTicks(2);
    EXPECT_NE(std::find(journal.begin(), journal.end(), At("B 1/1", 2)), journal.end());
}

TEST_F(FrameworkTest, StopAndAddFromAReportReplaceTheAnimation) {
    // The usual way to replace a running animation, done from a report of the same queue.
    owner->onMessage = [&](int code) {
        if (code != 5) return;
        queue->Stop();
        queue->Add(new Probe("R", 1));
    };
    queue->Push(new SSC_Msg(5, 0));
    queue->Push(new Probe("B", 1));
    queue->Start();
    RunTicks(2);
    std::vector<std::string> steps;
    for (const std::string& line : journal)
        if (line.find("/") != std::string::npos) steps.push_back(line);
    // The handler's Add started B (waiting first), then R waits behind it.
    EXPECT_EQ(steps, (std::vector<std::string>{At("B 1/1", 1), At("R 1/1", 2)}));
}

TEST_F(FrameworkTest, NestedQueues) {
    // A nested queue whose OnRun queues nothing finishes at once and is killed in the same call.
    auto* empty = new FilledComplex({});
    queue->Add(empty);
    EXPECT_TRUE(empty->IsDead());
    EXPECT_TRUE(queue->IsIdle());

    // A nested queue passes its codes up and reports its end like one command.
    auto* inner = new FilledComplex({new SSC_Msg(3, 1), new Probe("I", 2), new SSC_Msg(4, 2)});
    queue->Add(inner);
    queue->Add(new Probe("O", 1));
    RunTicks(3);
    std::vector<std::string> expected = {
        At("msg 42:0,3,1", 0), At("start I", 0), At("I 1/2", 1), At("I 2/2", 2), At("msg 42:0,4,2", 2),
        At("start O", 2), At("deleted I", 2), At("O 1/1", 3), At("msg 42:0,0,0", 3), At("deleted O", 3),
    };
    EXPECT_EQ(journal, expected);  // "deleted I": the inner queue is gone, so it is not touched again
}

TEST_F(FrameworkTest, StoppingTheOuterQueueStopsTheNestedOne) {
    auto* i1 = new Probe("I1", 3);
    auto* i2 = new Probe("I2", 3);
    auto* inner = new FilledComplex({i1, i2});
    queue->Add(inner);
    RunTicks(1);
    queue->Stop();
    EXPECT_TRUE(inner->IsDead());
    EXPECT_TRUE(i1->IsDead());
    EXPECT_TRUE(i2->IsDead());
    journal.clear();
    RunTicks(3);
    for (const std::string& line : journal) EXPECT_EQ(line.find("/"), std::string::npos) << line;
}

TEST_F(FrameworkTest, DualOfThreeSharesTheFirstDurationAndReportsOnce) {
    auto* a = new Probe("A", 10);
    auto* b = new Probe("B", 3);
    auto* c = new Probe("C", 0);
    queue->Add(new SSC_Dual(a, b, c));
    queue->Add(new SSC_Msg(9, 0));
    EXPECT_EQ(b->GetDuration(), 10);
    EXPECT_EQ(c->GetDuration(), 10);
    RunTicks(11);
    int steps = 0;
    std::vector<std::string> messages;
    for (const std::string& line : journal) {
        if (line.find("/10") != std::string::npos) ++steps;
        if (line.rfind("msg", 0) == 0) messages.push_back(line);
    }
    EXPECT_EQ(steps, 30);
    EXPECT_EQ(messages, (std::vector<std::string>{At("msg 42:0,9,0", 10), At("msg 42:0,0,0", 10)}));
    // The dual's end kills it, and with it its three commands.
    EXPECT_NE(std::find(journal.begin(), journal.end(), At("deleted C", 10)), journal.end());
}

TEST_F(FrameworkTest, DualCountsOnlyTheEndsOfItsRunningParts) {
    // An instant part finishes inside the start and its code is not passed on; the dual ends
    // with its long part.
    queue->Add(new SSC_Dual(new Probe("A", 2), new SSC_Msg(6, 0)));
    RunTicks(3);
    std::vector<std::string> messages;
    for (const std::string& line : journal)
        if (line.rfind("msg", 0) == 0) messages.push_back(line);
    EXPECT_EQ(messages, std::vector<std::string>{At("msg 42:0,0,0", 2)});

    // A dual whose parts all finish at once finishes at once.
    auto* instant = new SSC_Dual(new SSC_Msg(1, 0), new SSC_Msg(2, 0));
    queue->Add(instant);
    EXPECT_TRUE(instant->IsDead());
    EXPECT_TRUE(queue->IsIdle());
}

TEST_F(FrameworkTest, StoppedDualStopsItsParts) {
    queue->Add(new SSC_Dual(new Probe("A", 4), new Probe("B", 1)));
    RunTicks(1);
    queue->Stop();
    journal.clear();
    RunTicks(4);
    for (const std::string& line : journal) EXPECT_EQ(line.find("/"), std::string::npos) << line;
}

TEST_F(FrameworkTest, EndReportWithNothingRunningIsIgnored) {
    // An SSC_Msg misused with code 0 reaches a queue that runs nothing: it is dropped, neither
    // passed up nor taken for anyone's end.
    queue->Add(new SSC_Msg(0, 0));
    EXPECT_TRUE(queue->IsIdle());
    EXPECT_TRUE(journal.empty());
    queue->Add(new Probe("A", 2));
    queue->Add(new SSC_Msg(0, 0));
    RunTicks(3);
    std::vector<std::string> expected = {At("start A", 0), At("A 1/2", 1), At("A 2/2", 2),
                                         At("msg 42:0,0,0", 2), At("deleted A", 2)};
    EXPECT_EQ(journal, expected);
}

TEST_F(FrameworkTest, DurationEdgeCases) {
    // Duration 1 steps once, in the next tick; duration 0 never steps and never reports, so the
    // queue waits until it is stopped.
    auto* once = new Probe("one", 1);
    queue->Add(once);
    auto* never = new Probe("zero", 0);
    queue->Add(never);
    RunTicks(4);
    std::vector<std::string> expected = {At("start one", 0), At("one 1/1", 1), At("start zero", 1),
                                         At("deleted one", 1)};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(queue->GetCurrent(), never);
    queue->Stop();
    RunTicks(1);
    EXPECT_EQ(journal.back(), At("deleted zero", 5));
}

TEST(LerpTest, Table) {
    struct Case {
        int a, b, n;
        std::vector<int> values;
    };
    const Case cases[] = {
        {0, 10, 6, {0, 2, 4, 6, 8, 10}},
        {0, 10, 1, {0}},
        {0, 100, 5, {0, 25, 50, 75, 100}},
        {10, 0, 4, {10, 7, 4, 0}},        // truncation toward zero, not floor
        {-5, 5, 3, {-5, 0, 5}},
        {0, 3, 5, {0, 0, 1, 2, 3}},
        {0, 2000000000, 3, {0, 1000000000, 2000000000}},  // no overflow in the product
    };
    for (const Case& c : cases) {
        std::vector<int> got;
        for (int i = 1; i <= c.n; ++i) got.push_back(SlideShowLongCommand::LerpStep(c.a, c.b, i, c.n));
        EXPECT_EQ(got, c.values) << c.a << ".." << c.b << " over " << c.n;
    }
}

TEST_F(FrameworkTest, LerpInsideStepFollowsTheRunningStep) {
    auto* probe = new Probe("A", 6);
    std::vector<int>* lerps = &probe->lerps;
    std::vector<int> seen;
    owner->onMessage = [&](int) { seen = *lerps; };  // read before the queue's kill is swept
    queue->Add(probe);
    RunTicks(6);
    EXPECT_EQ(seen, (std::vector<int>{0, 2, 4, 6, 8, 10}));
}

TEST_F(FrameworkTest, ReleasingTheHolderKillsTheQueueAndItsCommands) {
    ActorHolder holder;
    auto* held = new SSC_Complex;
    holder.Reset(held);
    held->SetListener(owner, 1);
    auto* running = new Probe("R", 5);
    auto* waiting = new Probe("W", 5);
    held->Add(running);
    held->Add(waiting);
    RunTicks(1);
    int before = GetActorCount();
    holder.Release();
    EXPECT_TRUE(held->IsDead());
    EXPECT_FALSE(running->IsDead());  // only marked until the sweep
    DeleteDeadActors();
    EXPECT_EQ(GetActorCount(), before - 3);
    journal.clear();
    RunTicks(5);
    EXPECT_TRUE(journal.empty());
}

TEST_F(FrameworkTest, DestroyedQueueKillsCommandsPushedButNeverStarted) {
    auto* lonely = new SSC_Complex;
    auto* pushed = new Probe("P", 1);
    lonely->Push(pushed);
    RunTicks(1);
    int before = GetActorCount();
    lonely->Kill();
    DeleteDeadActors();
    EXPECT_EQ(GetActorCount(), before - 2);
}

TEST_F(FrameworkTest, SlideShowRunsOnItsOwnPictureAndNeverReportsItsEnd) {
    ActorHolder holder;
    SlideShow* show = holder.CreateSlideShow(owner, 7);
    EXPECT_EQ(holder.Get(), show);
    EXPECT_EQ(show->GetListener(), owner);
    EXPECT_EQ(show->GetTag(), 7);
    EXPECT_EQ(show->GetTarget(), show->GetSprite());
    auto* probe = new Probe("A", 1);
    show->Add(probe);
    EXPECT_EQ(probe->GetTarget(), show->GetSprite());
    show->Add(new SSC_Msg(3, 4));
    RunTicks(2);
    // The code comes up under the slide show's tag; the queue running out sends nothing.
    std::vector<std::string> messages;
    for (const std::string& line : journal)
        if (line.rfind("msg", 0) == 0) messages.push_back(line);
    EXPECT_EQ(messages, std::vector<std::string>{At("msg 7:0,3,4", 1)});

    // Creating again releases the first slide show.
    SlideShow* second = holder.CreateSlideShow();
    EXPECT_TRUE(show->IsDead());
    EXPECT_EQ(second->GetListener(), nullptr);
}

TEST_F(FrameworkTest, SlideShowKilledThroughItsHolderWhileACommandRuns) {
    auto* holder = new ActorHolder;
    SlideShow* show = holder->CreateSlideShow(owner, 1);
    int sprites = SpriteChain::Count();
    show->Add(new Probe("R", 3));
    show->Add(new Probe("W", 3));
    auto* pushed = new Probe("P", 3);
    RunTicks(1);
    delete holder;
    EXPECT_TRUE(show->IsDead());
    // Only marked: the running command may still step in the rest of the tick.
    ASSERT_TRUE(TickActors());
    EXPECT_EQ(journal.back(), At("R 2/3", 2));
    show->Push(pushed);
    journal.clear();
    DeleteDeadActors();
    // Deleted: its running, waiting and pushed commands go with it, and so does its picture.
    std::vector<std::string> expected = {At("deleted R", 2), At("deleted W", 2), At("deleted P", 2)};
    std::sort(journal.begin(), journal.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(SpriteChain::Count(), sprites - 1);
    journal.clear();
    RunTicks(3);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
