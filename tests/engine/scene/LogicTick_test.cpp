#include "engine/input/KeyboardState.h"
#include "engine/scene/Actor.h"
#include "engine/scene/LogicTick.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
std::vector<float> particleTimes;
void RecordParticles(float s) { particleTimes.push_back(s); }
}  // namespace

class LogicTickTest : public ::testing::Test {
protected:
    void SetUp() override {
        particleTimes.clear();
        SetParticleTimeSink(RecordParticles);
    }
    void TearDown() override { SetParticleTimeSink(nullptr); }
    test::ManualClock clock{5000};
};

// The gate at 68 ticks a second: due once elapsed ms x 68 reaches 1000 (15 ms), missed ticks dropped.
TEST_F(LogicTickTest, GateTable) {
    struct Case {
        uint32_t step;
        std::vector<bool> ticks;  // per call, after the first call of each run
    } cases[] = {
        {10, {false, true, false, true, false, true}},
        {14, {false, true, false, true}},
        {15, {true, true, true, true}},
        {100, {true, true, true}},
    };
    for (const Case& c : cases) {
        SetTicksPerSecond(68);
        LastTickTime = 0;
        EXPECT_FALSE(TickActors()) << "the first call only starts the clock";
        int before = TickCounter;
        int expected = 0;
        for (size_t i = 0; i < c.ticks.size(); ++i) {
            clock.Advance(c.step);
            EXPECT_EQ(TickActors(), c.ticks[i]) << "step " << c.step << " call " << i;
            expected += c.ticks[i];
        }
        EXPECT_EQ(TickCounter - before, expected);  // no catch-up ticks
    }
}

TEST_F(LogicTickTest, ParticleTimeIsRealTimeOfTheTick) {
    SetTicksPerSecond(68);
    TickActors();
    clock.Advance(100);
    ASSERT_TRUE(TickActors());
    ASSERT_EQ(particleTimes.size(), 1u);
    EXPECT_NEAR(particleTimes[0], 0.100f, 1e-6);
    // A pause of any length: the product cannot overflow and the next call ticks.
    clock.Advance(0xF0000000u);
    EXPECT_TRUE(TickActors());
}

TEST_F(LogicTickTest, RateZeroTicksEveryCallWithZeroParticleTime) {
    SetTicksPerSecond(0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(TickActors());
    EXPECT_EQ(particleTimes, (std::vector<float>{0.0f, 0.0f, 0.0f}));
}

TEST_F(LogicTickTest, ShiftSwitchDividesAndMultipliesTheRate) {
    SetTicksPerSecond(68);
    struct Case {
        bool enabled;
        int key;
        uint32_t tickAfterMs;  // first step that ticks
    } cases[] = {
        {true, DIK_LSHIFT, 150},  // 6.8 -> 6 ticks a second: 167 ms
        {true, DIK_RSHIFT, 2},    // 680 ticks a second
        {false, DIK_LSHIFT, 15},  // switch off: Shift changes nothing
    };
    for (const Case& c : cases) {
        SetTimeShiftEnabled(c.enabled);
        KeyboardState[c.key] = 0x80;
        LastTickTime = 0;
        TickActors();
        uint32_t waited = 0;
        while (!TickActors() && waited < 1000) {
            clock.Advance(1);
            ++waited;
        }
        KeyboardState[c.key] = 0;
        if (c.key == DIK_LSHIFT && c.enabled)
            EXPECT_EQ(waited, 167u);
        else
            EXPECT_EQ(waited, c.tickAfterMs);
    }
    SetTimeShiftEnabled(false);
}
