// The animated counters: counting a pending amount in tick by tick, the label texts at their
// edges, lives counted up at a new game, and the statistics clock's label set-up.
#include "counter_fixture.h"

#include "engine/scene/ActorHolder.h"
#include "game/play/Counter.h"
#include "game/play/LifeCounter.h"
#include "game/play/TimeCounter.h"

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace playtest {
namespace {

// A stretch of equal steps: the step, how many ticks made it, the first and last of them.
struct StepRun {
    int step, count, first, last;
    bool operator==(const StepRun&) const = default;
};
std::ostream& operator<<(std::ostream& os, const StepRun& r) {
    return os << "{" << r.step << " x" << r.count << " at " << r.first << ".." << r.last << "}";
}

struct CountCase {
    int amount;
    std::vector<StepRun> runs;
    int doneTick;  // the tick that counts in the last of it
};

class Counting : public CounterFixture, public ::testing::WithParamInterface<CountCase> {};

// Ticks until nothing is pending, noting which ticks stepped and by how much, and that the
// label follows the shown value on every tick, those that step nothing included.
TEST_P(Counting, CountsInWithShrinkingStepsOnTheirTicks) {
    const CountCase& c = GetParam();
    ActorHolder holder(new Counter);
    Counter* counter = holder.As<Counter>();
    counter->Add(c.amount);
    EXPECT_EQ(counter->GetValue(), c.amount);

    std::vector<StepRun> runs;
    int lastTick = 0;
    while (counter->GetPending() != 0 && GetTickCounter() < 2000) {
        counter->GetLabel().SetText("stale");
        const int before = counter->GetShown();
        Ticks(1);
        const int t = GetTickCounter();
        ASSERT_EQ(counter->GetLabel().GetText(), std::to_string(counter->GetShown())) << "tick " << t;
        ASSERT_EQ(counter->GetValue(), c.amount) << "tick " << t;
        const int step = counter->GetShown() - before;
        if (step == 0) continue;
        lastTick = t;
        if (!runs.empty() && runs.back().step == step) {
            ++runs.back().count;
            runs.back().last = t;
        } else {
            runs.push_back({step, 1, t, t});
        }
    }
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(lastTick, c.doneTick);
    EXPECT_EQ(counter->GetShown(), c.amount);

    // Nothing pending: the label is left alone.
    counter->GetLabel().SetText("kept");
    Ticks(5);
    EXPECT_EQ(counter->GetLabel().GetText(), "kept");
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, Counting,
    ::testing::Values(
        // 16 steps of 5 on ticks divisible by 3, then 20 of 1 on ticks divisible by 4.
        CountCase{100, {{5, 16, 3, 48}, {1, 20, 52, 128}}, 128},
        // 3 steps of 10 on even ticks first.
        CountCase{130, {{10, 3, 2, 6}, {5, 16, 9, 54}, {1, 20, 56, 132}}, 132},
        // One 1000, 100 per tick down to 950, then as for 950.
        CountCase{10050, {{1000, 1, 1, 1}, {100, 81, 2, 82}, {10, 85, 84, 252}, {5, 16, 255, 300}, {1, 20, 304, 380}},
                  380},
        CountCase{-100, {{-5, 16, 3, 48}, {-1, 20, 52, 128}}, 128},
        CountCase{-1001, {{-100, 1, 1, 1}, {-10, 81, 2, 162}, {-5, 15, 165, 207}, {-1, 16, 208, 268}}, 268},
        CountCase{1, {{1, 1, 4, 4}}, 4}));

TEST_F(CounterFixture, LabelTextsAtTheirEdges) {
    struct Case {
        int shown;
        const char* counter;
        const char* clock;
    };
    const Case cases[] = {
        {0, "0", "00:00"},
        {79, "79", "00:00"},
        {80, "80", "00:01"},
        {4799, "4799", "00:59"},
        {4800, "4800", "01:00"},
        {2400, "2400", "00:30"},
        {287999, "287999", "59:59"},
        {288000, "288000", "60:00"},
        {9999999, "9999999", "2083:19"},
        // Only the remainder modulo 10,000,000 shows, with the shown value's sign.
        {10000000, "0", nullptr},
        {10000005, "5", nullptr},
        {-10000005, "-5", nullptr},
        {-42, "-42", nullptr},
    };
    ActorHolder a(new Counter), b(new TimeCounter);
    Counter* counter = a.As<Counter>();
    Counter* clock = b.As<Counter>();
    for (const Case& c : cases) {
        counter->SetShown(c.shown);
        EXPECT_EQ(counter->GetLabel().GetText(), c.counter) << c.shown;
        if (!c.clock) continue;
        clock->SetShown(c.shown);
        EXPECT_EQ(clock->GetLabel().GetText(), c.clock) << c.shown;
    }
}

// A counter fresh from its constructor shows nothing: the clock's first text is its own
// format, never the base counter's "0".
TEST_F(CounterFixture, TopBarLabelsAndTheFirstText) {
    ActorHolder a(new Counter), b(new TimeCounter);
    for (Counter* c : {a.As<Counter>(), b.As<Counter>()}) {
        TextLabel& label = c->GetLabel();
        EXPECT_EQ(label.GetLayer(), 240);
        EXPECT_EQ(label.GetAlign(), TextLabel::ALIGN_RIGHT);
        ASSERT_NE(GetFont1(), nullptr);
        EXPECT_EQ(label.GetFont(), GetFont1());
        EXPECT_EQ(label.GetText(), "");
    }
    b.As<Counter>()->Add(80);
    Ticks(1);
    EXPECT_EQ(b.As<Counter>()->GetLabel().GetText(), "00:00");
}

// A new game counts the lives up from 0 to 3; a lost life counts one back down.
TEST_F(CounterFixture, NewGameLivesCountUpFromZero) {
    ActorHolder holder(new LifeCounter);
    LifeCounter* lives = holder.As<LifeCounter>();
    EXPECT_EQ(lives->GetLabel().GetX(), 251);
    EXPECT_EQ(lives->GetLabel().GetY(), 1);

    lives->SetShown(0);
    lives->SetPending(3);
    EXPECT_EQ(lives->GetValue(), 3);
    EXPECT_EQ(lives->GetLabel().GetText(), "0");
    std::vector<std::pair<int, std::string>> seen;
    for (int t = 1; t <= 14; ++t) {
        Ticks(1);
        if (seen.empty() || seen.back().second != lives->GetLabel().GetText())
            seen.emplace_back(t, lives->GetLabel().GetText());
    }
    const std::vector<std::pair<int, std::string>> expected{{1, "0"}, {4, "1"}, {8, "2"}, {12, "3"}};
    EXPECT_EQ(seen, expected);

    lives->Add(-1);
    EXPECT_EQ(lives->GetValue(), 2);
    Ticks(4);  // ticks 15..18: the step falls on 16
    EXPECT_EQ(lives->GetLabel().GetText(), "2");
    EXPECT_EQ(lives->GetPending(), 0);
}

// The statistics panel's clock: its own label look, the time left set as shown, and all of it
// but the last partial second counted out, so it reads 00:00 at the end.
TEST_F(CounterFixture, StatisticsClockCountsTheTimeLeftDown) {
    ActorHolder holder(new TimeCounter);
    TimeCounter* clock = holder.As<TimeCounter>();
    clock->SetLabel(GetFont2(), 501, 550, 205);
    clock->SetAlpha(131);
    TextLabel& label = clock->GetLabel();
    ASSERT_NE(GetFont2(), nullptr);
    EXPECT_EQ(label.GetFont(), GetFont2());
    EXPECT_EQ(label.GetLayer(), 501);
    EXPECT_EQ(label.GetX(), 550);
    EXPECT_EQ(label.GetY(), 205);
    EXPECT_EQ(label.GetAlpha(), 131);
    EXPECT_EQ(label.GetAlign(), TextLabel::ALIGN_RIGHT);

    clock->SetShown(2400);
    EXPECT_EQ(label.GetText(), "00:30");
    clock->Add(-(2400 - 79));
    Ticks(1);
    EXPECT_EQ(label.GetText(), "00:28");  // one step of 100
    Ticks(400);
    EXPECT_EQ(clock->GetPending(), 0);
    EXPECT_EQ(clock->GetShown(), 79);
    EXPECT_EQ(label.GetText(), "00:00");
}

// Amounts near the ends of the 32-bit range count in without overflowing.
TEST_F(CounterFixture, ExtremeAmountsStayDefined) {
    ActorHolder holder(new Counter);
    Counter* counter = holder.As<Counter>();
    counter->SetPending(INT32_MIN);
    Ticks(1);
    EXPECT_EQ(counter->GetShown(), -1000);
    EXPECT_EQ(counter->GetPending(), INT32_MIN + 1000);
    counter->SetShown(INT32_MAX);
    counter->SetPending(0);
    counter->Add(INT32_MAX);
    EXPECT_EQ(counter->GetPending(), INT32_MAX);
    Ticks(1);
    EXPECT_EQ(counter->GetShown(), INT32_MIN + 999);  // wraps, never traps
}

}  // namespace
}  // namespace playtest
