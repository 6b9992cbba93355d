/*
 * Pins the random draws, the arithmetic and the emission timing of emitters. The golden-value
 * tests seed the runtime generator and a local copy of it alike, take the copy's numbers in
 * advance and work out the expected particle fields from them. The next number of the runtime
 * generator after a spawn then shows how many draws were used. That generator is shared state, so
 * a test that relies on exact draws seeds it before spawning, and one draw more or less shifts
 * every later value.
 */
#include "engine/particles/Emitter.h"
#include "engine/particles/Particle.h"
#include "engine/particles/tkParticleSystem.h"
#include "NullDeviceRig.h"
#include "platform/crt/CrtRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

// The runtime generator written out again, so the tests pin which draws a spawn makes.
class Lcg {
public:
    explicit Lcg(uint32_t seed) : state_(seed) {}
    // Unsigned arithmetic wraps at 32 bits, and bits 16 to 30 of the new state form a result from
    // 0 to 32767. Seed 1 gives the state 2745024 and so returns 41.
    int Next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7fff);
    }

private:
    uint32_t state_;
};

// The last factor runs from -1 to 0.9999. For x = 5, percent = 100 and r = 15000 it is 0.5, so the
// result is 2.5.
float Variation(float x, int percent, int r) {
    return x * static_cast<float>(percent) / 100.0f * (static_cast<float>(r % 20000 - 10000) / 10000.0f);
}

constexpr float DEG = std::numbers::pi_v<float> / 180.0f;

}  // namespace

TEST(RandomVariationTest, StaysWithinThePercentage) {
    crt::srand(7);
    for (int i = 0; i < 2000; ++i) {
        const float v = RandomVariation(5.0f, 100);
        EXPECT_GE(v, -5.0f);
        EXPECT_LE(v, 5.0f);
    }
    EXPECT_EQ(RandomVariation(123.0f, 0), 0.0f);
    Lcg lcg(99);
    crt::srand(99);
    const int r = lcg.Next();
    EXPECT_FLOAT_EQ(RandomVariation(2.0f, 50), Variation(2.0f, 50, r));
    // Values that overflow give 0, never a non-number.
    crt::srand(1);
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(std::isfinite(RandomVariation(3e38f, 2000000000)));
}

TEST(EmitterSpawnTest, DefaultEmitterGoldenValues) {
    Emitter e;
    e.SetPosition(100, 50);
    e.ShiftX = 4;
    e.ShiftY = -2;
    e.SetScale(2.0f, 3.0f);
    e.layer = 7;
    e.textureId = 3;

    crt::srand(12345);
    Lcg lcg(12345);
    std::vector<int> r;
    // Eight numbers belong to the spawn; the ninth is the one the runtime generator must return
    // next.
    for (int i = 0; i < 9; ++i) r.push_back(lcg.Next());

    Particle p;
    p.startDelay = 0.4f;  // a stale delay from an earlier particle of the slot
    e.Spawn(p);

    // Draws: life time, roll (ScatterAngle 60), velocity, motion, size, spin sign, spin
    // scale, spin offset. The tilt range 0 draws nothing; no wobble with a zero motion curve.
    EXPECT_EQ(crt::rand(), r[8]);
    EXPECT_EQ(p.startDelay, 0.0f);
    EXPECT_FLOAT_EQ(p.lifeTime, 5.0f + Variation(5.0f, 100, r[0]));
    const float roll = static_cast<float>(r[1] % 60) * DEG;
    // With no scatter the default direction is (0, 1); the roll turns it by whole degrees from 0
    // to 59, which always makes x zero or negative.
    EXPECT_NEAR(p.dirX, -std::sin(roll), 1e-6);
    EXPECT_NEAR(p.dirY, std::cos(roll), 1e-6);
    // Velocity and size show no variation here, yet each still takes a draw (r[2] and r[4]), and
    // the indexes of the later checks count on that. Both are multiplied by the x scale of 2, not
    // by the y scale of 3.
    EXPECT_FLOAT_EQ(p.speed, 300.0f * 2.0f);
    EXPECT_FLOAT_EQ(p.size, 0.2f * 2.0f);
    const float sign = (r[5] & 1) ? 1.0f : -1.0f;
    // An odd draw gives a positive spin direction, an even one a negative direction.
    EXPECT_FLOAT_EQ(p.spinCurve.scale, sign * (1.0f + Variation(1.0f, 100, r[6])));
    EXPECT_FLOAT_EQ(p.spinOffset, Variation(1.0f, 100, r[7]));
    // The offset alone is the starting spin, so the spin curve adds nothing at age 0.
    EXPECT_FLOAT_EQ(p.spin, p.spinOffset);
    // The shift is scaled per axis before it is added to the position: 100 + 4 × 2 = 108 and 50 -
    // 2 × 3 = 44.
    EXPECT_FLOAT_EQ(p.originX, 108.0f);
    EXPECT_FLOAT_EQ(p.originY, 44.0f);
    EXPECT_EQ(p.offsetX, 0.0f);
    EXPECT_EQ(p.color.r, 1.0f);
    EXPECT_EQ(p.layer, 7);
    EXPECT_EQ(p.textureId, 3);
    EXPECT_EQ(p.emitter, &e);
    EXPECT_FLOAT_EQ(p.velX, 600.0f * p.dirX);
}

TEST(EmitterSpawnTest, CircleScatterTiltAndWobbleGoldenValues) {
    Emitter e;
    e.EmitterType = 2;
    e.Radius = 10.0f;
    e.ScatterAngle[0] = 30.5f;
    e.ScatterAngle[1] = 20.0f;
    e.VelocityVariation = 50;
    e.MotionOverLife.Clear();
    e.MotionOverLife.AddKey(2.0f, 0.0f);
    e.Force[0] = 5.0f;
    e.Force[1] = 6.0f;
    e.SetScale(0.5f, 1.0f);

    crt::srand(777);
    Lcg lcg(777);
    std::vector<int> r;
    for (int i = 0; i < 15; ++i) r.push_back(lcg.Next());

    Particle p;
    e.Spawn(p);
    // life, offset x, offset y, roll, tilt, velocity, motion, size, sign, spin, spin offset,
    // then three wobble angles (times 0 seconds) in the first update.
    EXPECT_EQ(crt::rand(), r[14]);

    // Each component lies between -100 and 99. The vector is then brought to length 1 and
    // multiplied by the scaled radius, 10 × 0.5 = 5, so particles start on the rim and not inside
    // the circle.
    const float vx = static_cast<float>(r[1] % 200 - 100);
    const float vy = static_cast<float>(r[2] % 200 - 100);
    const float len = std::sqrt(vx * vx + vy * vy);
    EXPECT_NEAR(p.offsetX, vx / len * 5.0f, 1e-4);
    EXPECT_NEAR(p.offsetY, vy / len * 5.0f, 1e-4);
    EXPECT_NEAR(std::hypot(p.offsetX, p.offsetY), 5.0f, 1e-4);

    // The angle 30.5 is cut to 30 before it serves as the modulus.
    const float roll = static_cast<float>(r[3] % 30) * DEG;
    const float tilt = static_cast<float>(r[4] % 20) * DEG;
    // The tilt shortens only the x part of the direction; y depends on the roll alone.
    EXPECT_NEAR(p.dirX, -std::sin(roll) * std::cos(tilt), 1e-6);
    EXPECT_NEAR(p.dirY, std::cos(roll), 1e-6);
    EXPECT_FLOAT_EQ(p.velocityCurve.scale, (300.0f + Variation(300.0f, 50, r[5])) * 0.5f);
    EXPECT_FLOAT_EQ(p.motionCurve.scale, 1.0f);
    // Both force components use the x scale: 5 × 0.5 = 2.5 and 6 × 0.5 = 3, although the y scale
    // is 1.
    EXPECT_FLOAT_EQ(p.forceX, 2.5f);
    EXPECT_FLOAT_EQ(p.forceY, 3.0f);
}

TEST(EmitterSpawnTest, ScatterRangesAndDegenerateDirections) {
    struct Case {
        float scatter;
        float dirX, dirY;
    };
    crt::srand(3);
    Emitter e;
    e.ScatterAngle[0] = 60.0f;
    float maxTurn = 0.0f;
    for (int i = 0; i < 500; ++i) {
        Particle p;
        e.Spawn(p);
        // Undoes the (-sin, cos) form of the direction and gives the turn back in degrees.
        const float turn = std::atan2(-p.dirX, p.dirY) / DEG;
        EXPECT_GE(turn, -1e-3f);  // always to the same side
        // Rolls are whole degrees, so 59 is the largest possible, and 59.5 leaves room for
        // rounding.
        EXPECT_LT(turn, 59.5f);
        maxTurn = std::max(maxTurn, turn);
    }
    EXPECT_GT(maxTurn, 55.0f);

    e.ScatterAngle[0] = 0.0f;
    e.VelocityDir[0] = 3.0f;
    e.VelocityDir[1] = 4.0f;
    Particle straight;
    e.Spawn(straight);
    // The direction (3, 4) has length 5 and is normalised to (0.6, 0.8).
    EXPECT_FLOAT_EQ(straight.dirX, 0.6f);
    EXPECT_FLOAT_EQ(straight.dirY, 0.8f);

    // A zero direction falls back to straight down; a huge scatter stays defined.
    e.VelocityDir[0] = 0.0f;
    e.VelocityDir[1] = 0.0f;
    // Neither angle fits in an int, and in C++ converting such a float is undefined, so the range
    // has to be limited before it becomes a modulus.
    e.ScatterAngle[0] = 1e30f;
    e.ScatterAngle[1] = -1e30f;
    Particle down;
    e.Spawn(down);
    EXPECT_TRUE(std::isfinite(down.dirX));
    EXPECT_NEAR(std::hypot(down.dirX, down.dirY), 1.0f, 1e-5);
}

TEST(EmitterSpawnTest, SegmentOffsetsAreNotScaled) {
    Emitter e;
    e.EmitterType = 1;
    e.Point[0] = 100.0f;
    e.Point[1] = -50.0f;
    e.SetScale(3.0f, 3.0f);
    crt::srand(11);
    Lcg lcg(11);
    lcg.Next();  // life time
    const int r = lcg.Next();
    Particle p;
    e.Spawn(p);
    // One draw serves both axes, so the point lies on the line from the emitter to Point, at a
    // fraction from 0 to 0.99. The scale of 3 does not enter.
    EXPECT_FLOAT_EQ(p.offsetX, 100.0f * static_cast<float>(r % 100) * 0.01f);
    EXPECT_FLOAT_EQ(p.offsetY, -50.0f * static_cast<float>(r % 100) * 0.01f);
}

TEST(EmitterSpawnTest, ZeroLifeTimeIsDeadAtOnceAndFinite) {
    Emitter e;
    // The variation is a percentage of the life time, so it is 0 as well. Dividing an age of 0 by
    // this life time would give a non-number.
    e.PartLifeTime = 0.0f;
    Particle p;
    e.Spawn(p);
    EXPECT_FALSE(p.IsAlive());
    EXPECT_TRUE(std::isfinite(p.size));
    EXPECT_TRUE(std::isfinite(p.color.r));
    e.PartLifeTime = -2.0f;
    e.PartRandomness = 0;
    e.Spawn(p);
    EXPECT_FALSE(p.IsAlive());
    // Updating a particle that is already dead must still leave finite values.
    p.Update(0.1f);
    EXPECT_TRUE(std::isfinite(p.offsetX));
}

TEST(EmitterCycleTest, CyclesPauseAndSingleEmitSwitchesOff) {
    Emitter e;
    e.UseCycle = true;
    e.EmitsPerCycle = 3;
    e.EmitInterval = 0.1f;
    e.CycleInterval = 1.0f;
    e.UpdateCycle(0.0f);
    e.UpdateCycle(0.1f);
    EXPECT_FLOAT_EQ(e.lastEmissionTime, 0.1f);
    EXPECT_EQ(e.cycleCounter, 2);
    e.UpdateCycle(0.2f);
    // The third emission ends the cycle. The pause, 1.0 - 3 × 0.1 = 0.7, is added to the emission
    // time, which moves it into the future and holds back the next cycle.
    EXPECT_FLOAT_EQ(e.lastEmissionTime, 0.2f + 0.7f);
    EXPECT_EQ(e.cycleCounter, 0);
    EXPECT_TRUE(e.IsEnabled());

    Emitter single;
    single.UseCycle = true;
    single.SingleEmit = true;
    single.EmitsPerCycle = 2;
    single.UpdateCycle(0.5f);
    EXPECT_TRUE(single.IsEnabled());
    single.UpdateCycle(0.6f);
    EXPECT_FALSE(single.IsEnabled());
    // The pause is still added (1.0 - 2 × 0.01); switching on again resets it.
    EXPECT_FLOAT_EQ(single.lastEmissionTime, 0.6f + 0.98f);
    single.SetEnabled(true);
    EXPECT_EQ(single.lastEmissionTime, 0.0f);

    // Without UseCycle only the time is recorded; SingleEmit does nothing then.
    Emitter plain;
    plain.SingleEmit = true;
    plain.UpdateCycle(2.0f);
    plain.UpdateCycle(3.0f);
    EXPECT_FLOAT_EQ(plain.lastEmissionTime, 3.0f);
    EXPECT_EQ(plain.cycleCounter, 0);
    EXPECT_TRUE(plain.IsEnabled());

    // A pause that would be negative is 0.
    Emitter dense;
    dense.UseCycle = true;
    dense.EmitsPerCycle = 1;
    dense.EmitInterval = 2.0f;
    dense.CycleInterval = 1.0f;
    dense.UpdateCycle(4.0f);
    // 1.0 - 1 × 2.0 would be -1 and would move the time back to 3; limited to 0, the pause leaves
    // it at 4.
    EXPECT_FLOAT_EQ(dense.lastEmissionTime, 4.0f);
}

TEST(EmitterTest, CopiesResetCursorsAndAreNotAttached) {
    // The order of declaration matters: locals are destroyed in reverse, so the emitter goes
    // before the system it is attached to, and the system before the device.
    NullDeviceRig rig;
    tkParticleSystem system(rig.Device());
    Emitter original;
    original.AttachToSystem(&system);
    original.SizeOverLife.Evaluate(0.9f);
    original.SizeOverLife.scale = 4.0f;
    original.textureName = "a.png";
    original.SetEnabled(false);
    {
        Emitter copy(original);
        // 1 is the cursor's starting value. The keys are copied, but neither the advanced cursor
        // nor the scale of 4 comes along.
        EXPECT_EQ(copy.SizeOverLife.cursor, 1);
        EXPECT_EQ(copy.SizeOverLife.scale, 1.0f);
        EXPECT_EQ(copy.SizeOverLife.keys.size(), 3u);
        EXPECT_EQ(copy.textureName, "a.png");
        EXPECT_FALSE(copy.IsEnabled());
        EXPECT_EQ(copy.GetSystem(), nullptr);
    }
    // The copy is already destroyed here, and the system still lists exactly the original.
    EXPECT_EQ(system.GetEmitters().size(), 1u);
}

// The same draws as literal numbers of the runtime generator, so that a change of the
// generator or of the draw order shows here even where the tests above would follow it.
TEST(EmitterSpawnTest, LiteralGoldenValuesUnderFixedSeeds) {
    Emitter plain;
    plain.SetPosition(100, 50);
    crt::srand(12345);
    Particle p;
    plain.Spawn(p);
    // The first draw under this seed is 7584, so the life time is 5 × (1 - 0.2416) = 3.792.
    EXPECT_NEAR(p.lifeTime, 3.792f, 1e-5);
    EXPECT_NEAR(p.dirX, -0.4067366f, 1e-6);  // turned by 24 degrees
    EXPECT_NEAR(p.dirY, 0.9135454f, 1e-6);
    EXPECT_NEAR(p.spinCurve.scale, 0.7477f, 1e-6);
    EXPECT_NEAR(p.spinOffset, -0.4587f, 1e-6);

    Emitter circle;
    circle.EmitterType = 2;
    circle.ScatterAngle[1] = 20.0f;
    circle.MotionOverLife.Clear();
    circle.MotionOverLife.AddKey(2.0f, 0.0f);
    crt::srand(777);
    Particle q;
    circle.Spawn(q);
    // A step with a time above 0 lets the wobble angles act, so the direction and offset below
    // also depend on the draws made during updates.
    q.Update(0.1f);
    EXPECT_NEAR(q.lifeTime, 1.2875f, 1e-5);
    EXPECT_NEAR(q.offsetX, 68.6726f, 1e-3);
    EXPECT_NEAR(q.offsetY, -18.33039f, 1e-3);
    EXPECT_NEAR(q.dirX, -0.8445622f, 1e-5);
    EXPECT_NEAR(q.dirY, 0.5253651f, 1e-5);
    EXPECT_NEAR(q.spinOffset, -0.7998f, 1e-6);
    // The next number fixes the total count of draws made by the spawn and the update together.
    EXPECT_EQ(crt::rand(), 23068);
}
