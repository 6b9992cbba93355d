// The level timer: time left and expiry at the exact tick, the bar's width as the time runs,
// pausing, starting with and without a limit (the running flag left alone), and the time left
// set from outside (a saved game, the statistics clock), within the level's duration.
#include "counter_fixture.h"

#include "engine/scene/ActorHolder.h"
#include "engine/scene/PckSprite.h"
#include "game/play/AbstractTimer.h"
#include "game/play/LevelTimer.h"

#include <climits>
#include <string>
#include <vector>

namespace playtest {
namespace {

// Records the hooks the timer calls.
class HookTimer : public AbstractTimer {
public:
    void OnStart(int mode) override { calls.push_back("start " + std::to_string(mode)); }
    void OnStop() override { calls.push_back("stop"); }
    void OnProgress(float f) override {
        calls.push_back("progress");
        fractions.push_back(f);
    }
    std::vector<std::string> calls;
    std::vector<float> fractions;
};

class TimerTest : public CounterFixture {
protected:
    void SetUp() override {
        CounterFixture::SetUp();
        timer = new LevelTimer;
        holder.Reset(timer);
    }
    void TearDown() override {
        holder.Release();
        CounterFixture::TearDown();
    }
    PckSprite* Bar() { return static_cast<PckSprite*>(timer->GetBarSprite()); }
    float BarScale() { return Bar()->GetProperties().scaleX; }

    ActorHolder holder;
    LevelTimer* timer = nullptr;
};

TEST_F(TimerTest, RunsOutAtTheExactTickAndTheBarShrinks) {
    timer->Start(2);  // 160 timer ticks
    EXPECT_FALSE(timer->IsRunning());
    ASSERT_NE(GetPicPanelInfoBar(), nullptr);
    EXPECT_EQ(Bar()->GetPck(), GetPicPanelInfoBar());
    EXPECT_EQ(Bar()->GetLayer(), TIME_BAR_LAYER);
    EXPECT_EQ(Bar()->GetX(), 275);
    EXPECT_EQ(Bar()->GetY(), 9);
    EXPECT_FALSE(Bar()->GetProperties().centeredScaling);
    EXPECT_EQ(BarScale(), 1.0f);

    // Not running yet: ticks count nothing.
    Ticks(10);
    EXPECT_EQ(timer->GetRemaining(), 160);

    timer->Resume();
    struct Row {
        int tick;  // timer ticks run so far
        int remaining;
        float scale;
        bool expired;
    };
    const Row rows[] = {
        {1, 159, 1.0f - 1.0f / 160, false},  {40, 120, 0.75f, false}, {80, 80, 0.5f, false},
        {159, 1, 1.0f / 160, false},         {160, 0, 0.0f, true},    {161, 0, 0.0f, true},
        {300, 0, 0.0f, true},
    };
    int run = 0;
    for (const Row& r : rows) {
        Ticks(r.tick - run);
        run = r.tick;
        EXPECT_EQ(timer->GetRemaining(), r.remaining) << r.tick;
        EXPECT_NEAR(BarScale(), r.scale, 1e-6) << r.tick;
        EXPECT_EQ(timer->IsExpired(), r.expired) << r.tick;
    }
    EXPECT_EQ(timer->GetElapsed(), 300);  // counts on; the bar stays at nothing
    EXPECT_EQ(Bar()->GetProperties().scaleY, 1.0f);
}

TEST_F(TimerTest, PauseHoldsTheTime) {
    timer->Start(1);
    timer->Resume();
    Ticks(30);
    timer->Pause();
    Ticks(100);
    EXPECT_EQ(timer->GetRemaining(), 50);
    EXPECT_FALSE(timer->IsExpired());
    timer->Resume();
    Ticks(49);
    EXPECT_FALSE(timer->IsExpired());
    Ticks(1);
    EXPECT_TRUE(timer->IsExpired());
}

// Without a limit: no bar, no time left, never expired, nothing counted.
TEST_F(TimerTest, UntimedLevelShowsNoBarAndNeverRunsOut) {
    timer->Start(3);
    timer->Resume();
    Ticks(20);
    timer->Start(0);
    EXPECT_EQ(Bar()->GetPck(), nullptr);
    EXPECT_EQ(timer->GetDuration(), 0);
    Ticks(500);
    EXPECT_EQ(timer->GetElapsed(), 0);
    EXPECT_EQ(timer->GetRemaining(), 0);
    EXPECT_FALSE(timer->IsExpired());
    EXPECT_TRUE(timer->IsRunning());
}

// Start leaves running as it was, and a new level's bar starts at full width, however far the
// last one had shrunk.
TEST_F(TimerTest, StartKeepsTheRunningFlagAndRefillsTheBar) {
    timer->Start(2);
    timer->Resume();
    Ticks(120);
    ASSERT_FLOAT_EQ(BarScale(), 0.25f);
    timer->Start(5);
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_EQ(timer->GetRemaining(), 400);
    EXPECT_EQ(BarScale(), 1.0f);
    EXPECT_EQ(timer->GetMode(), 0);
    Ticks(1);
    EXPECT_EQ(timer->GetRemaining(), 399);

    timer->Pause();
    timer->Start(5);
    EXPECT_FALSE(timer->IsRunning());
    Ticks(3);
    EXPECT_EQ(timer->GetRemaining(), 400);

    timer->ResetElapsed();
    EXPECT_EQ(timer->GetRemaining(), 400);
}

TEST_F(TimerTest, HooksOfStart) {
    ActorHolder h(new HookTimer);
    HookTimer* t = h.As<HookTimer>();
    t->Start(1);
    t->Start(0);
    t->Start(-4);  // no limit either
    const std::vector<std::string> expected{"start 0", "stop", "stop"};
    EXPECT_EQ(t->calls, expected);
    EXPECT_EQ(t->GetDuration(), 0);
}

// The time left from a users file or the statistics clock is taken within 0..duration, and an
// untimed level neither divides by its 0 nor reports progress.
TEST_F(TimerTest, SetRemainingStaysWithinTheDuration) {
    struct Case {
        int seconds, t;
        int elapsed, remaining;
        bool expired;
        float scale;
    };
    const Case cases[] = {
        {2, 80, 80, 80, false, 0.5f},   {2, 160, 0, 160, false, 1.0f},     {2, 0, 160, 0, true, 0.0f},
        {2, 1, 159, 1, false, 1.0f / 160},
        // A users file with more time than the level has pays no more than the level.
        {2, 5000, 0, 160, false, 1.0f}, {2, INT_MAX, 0, 160, false, 1.0f}, {2, -10, 160, 0, true, 0.0f},
        {2, INT_MIN, 160, 0, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.seconds << " s, t " << c.t);
        timer->Start(c.seconds);
        timer->SetRemaining(c.t);
        EXPECT_EQ(timer->GetElapsed(), c.elapsed);
        EXPECT_EQ(timer->GetRemaining(), c.remaining);
        EXPECT_EQ(timer->IsExpired(), c.expired);
        EXPECT_NEAR(BarScale(), c.scale, 1e-6);
    }

    ActorHolder h(new HookTimer);
    HookTimer* untimed = h.As<HookTimer>();
    untimed->Start(0);
    untimed->calls.clear();
    for (int t : {0, 50, 2400, -1, INT_MAX}) {
        untimed->SetRemaining(t);
        EXPECT_EQ(untimed->GetElapsed(), 0) << t;
        EXPECT_EQ(untimed->GetRemaining(), 0) << t;
        EXPECT_FALSE(untimed->IsExpired()) << t;
    }
    EXPECT_TRUE(untimed->calls.empty());

    untimed->Start(1);
    untimed->SetRemaining(20);
    ASSERT_EQ(untimed->fractions.size(), 1u);
    EXPECT_FLOAT_EQ(untimed->fractions[0], 0.75f);
}

}  // namespace
}  // namespace playtest
