/*
 * Runs tkParticleSystem on a null Direct3D device and checks what it simulates and what it writes
 * for drawing. Steady builds an emitter with little randomness and attaches it, Step hands over a
 * time slice and updates, and the tests then look at the particle pool, the draw records and the
 * vertices read back from the mesh. Time is gathered until it reaches 0.03 s, so a Step of 0.03
 * runs a simulation step while a Step of 0 merely refills the vertices. Emitters and system refer
 * to each other, so whichever is destroyed first must detach from the other.
 */
#include "engine/particles/Emitter.h"
#include "engine/particles/tkParticleSystem.h"
#include "NullDeviceRig.h"
#include "platform/crt/CrtRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// An emitter that places exactly its ParticlesPerEmit × BurstSize per step, all alike:
// no randomness in life, size or spin, one long life.
std::unique_ptr<Emitter> Steady(tkParticleSystem& system, int perEmit, int layer = 0, int texture = 0) {
    // The caller must hold the returned emitter, because its destructor takes it out of the
    // system. An emission at system time 0 records 0, which still means "not emitted yet", so an
    // emitter present from the first step places particles again at the second one despite the
    // long interval.
    auto e = std::make_unique<Emitter>();
    e->ParticlesPerEmit = perEmit;
    e->PartRandomness = 0;
    e->SpinVariation = 0;
    e->SpinOverLife.Clear();
    e->SpinOverLife.AddKey(0.0f, 0.0f);
    e->ScatterAngle[0] = 0.0f;
    e->PartLifeTime = 100.0f;
    e->EmitInterval = 1000.0f;  // once, then only after a switch on or a Clear
    e->layer = layer;
    e->textureId = texture;
    e->AttachToSystem(&system);
    return e;
}

void Step(tkParticleSystem& system, float seconds) {
    // Update works with the time set just before it, so the two calls belong together in this
    // order.
    system.SetDeltaTime(seconds);
    system.Update();
}

// Scans the whole pool on its own, which gives a count to hold against the system's own
// GetLiveTotal.
int AliveCount(const tkParticleSystem& system) {
    int n = 0;
    for (int i = 0; i < tkParticleSystem::POOL_SIZE; ++i) n += system.GetParticle(i).IsAlive() ? 1 : 0;
    return n;
}

// The result is a copy of the buffer as it is now, so it has to be fetched again after a Step that
// refills the vertices.
std::vector<ParticleVertex> Vertices(const tkParticleSystem& system) {
    return NullDeviceRig::ReadVertices<ParticleVertex>(system.GetMesh());
}

class ParticleSystemTest : public ::testing::Test {
protected:
    // A fixed seed makes the random draws the same whichever tests ran before.
    void SetUp() override { crt::srand(1); }
    IDirect3DDevice8* Device() const { return rig.Device(); }
    NullDeviceRig rig;
};

}  // namespace

TEST_F(ParticleSystemTest, TimeIsGatheredIntoStepsOfAtLeastThirtyMilliseconds) {
    struct Case {
        std::vector<float> updates;
        std::vector<bool> stepped;  // whether each update ran a simulation step
        float lastStepSeconds;
    };
    const std::vector<Case> cases = {
        {{0.02f, 0.02f, 0.02f, 0.02f}, {false, true, false, true}, 0.04f},
        {{0.5f}, {true}, 0.5f},
        // 68 ticks a second: 15 ms ticks make a step every second tick.
        {{0.015f, 0.015f, 0.015f, 0.015f, 0.015f, 0.015f}, {false, true, false, true, false, true}, 0.03f},
        {{0.029f, 0.0005f, 0.0005f}, {false, false, true}, 0.03f},
        {{0.0f, 0.0f}, {false, false}, 0.0f},
    };
    for (const Case& c : cases) {
        tkParticleSystem system(Device());
        float before = 0.0f;
        for (size_t i = 0; i < c.updates.size(); ++i) {
            Step(system, c.updates[i]);
            // A simulation step moves the system time; an update that merely gathers leaves it
            // unchanged.
            const bool stepped = system.GetSystemTime() != before;
            EXPECT_EQ(stepped, c.stepped[i]) << "case " << c.updates[0] << " update " << i;
            if (stepped) {
                EXPECT_NEAR(system.GetSystemTime() - before, c.lastStepSeconds, 1e-6);
                // The whole gathered time goes into the step and no remainder is kept: 0.02 + 0.02
                // gives one step of 0.04, not one of 0.03 with 0.01 left over.
                EXPECT_EQ(system.GetGatheredTime(), 0.0f);
            }
            before = system.GetSystemTime();
        }
    }
}

TEST_F(ParticleSystemTest, EmissionCountsBurstsAndDelays) {
    struct Case {
        int perEmit, burst;
        int expected;
    };
    // -2 times -2 would be 4, yet nothing is placed, so a negative factor counts as none. The last
    // product, 4e18, does not fit 32 bits and must end at the pool size of 3000.
    const std::vector<Case> cases = {{1, 1, 1}, {5, 1, 5}, {2, 3, 6}, {0, 3, 0},
                                     {3, 0, 0}, {-2, -2, 0}, {2000000000, 2000000000, 3000}};
    for (const Case& c : cases) {
        tkParticleSystem system(Device());
        auto e = Steady(system, c.perEmit);
        e->BurstSize = c.burst;
        e->BurstDelay = 0.25f;
        Step(system, 0.03f);
        EXPECT_EQ(AliveCount(system), c.expected) << c.perEmit << "x" << c.burst;
        EXPECT_EQ(system.GetLiveTotal(), c.expected);
        // The cycle advances even when nothing is placed.
        EXPECT_FLOAT_EQ(e->lastEmissionTime, 0.0f);
    }

    tkParticleSystem system(Device());
    auto e = Steady(system, 2);
    e->BurstSize = 3;
    e->BurstDelay = 0.25f;
    Step(system, 0.03f);
    // Two fresh particles, each followed by two copies 0.25 and 0.5 s later; the fresh ones
    // have aged by the step, the copies wait for their delay.
    const float delays[6] = {0.0f, 0.22f, 0.47f, 0.0f, 0.22f, 0.47f};
    for (int i = 0; i < 6; ++i) {
        // Slot 1 starts with a delay of 0.25 and slot 2 with 0.5; the step of 0.03 runs them down
        // to 0.22 and 0.47.
        EXPECT_NEAR(system.GetParticle(i).startDelay, delays[i], 1e-5) << i;
        EXPECT_FLOAT_EQ(system.GetParticle(i).lifeTime, 100.0f);
    }
    EXPECT_NEAR(system.GetParticle(0).age, 0.03f, 1e-6);
    EXPECT_EQ(system.GetParticle(1).age, 0.0f);
    EXPECT_FALSE(system.GetParticle(6).IsAlive());
}

TEST_F(ParticleSystemTest, EmitsAtTheFirstStepAndThenAfterItsInterval) {
    tkParticleSystem system(Device());
    auto e = Steady(system, 1);
    e->EmitInterval = 0.12f;
    // Emission times are the system time before each step: 0, 0.03, 0.08, 0.13, 0.18.
    // The emission at T 0 records 0 as its time, which still means "emit at the next step".
    const int expected[5] = {1, 2, 2, 2, 3};
    // The second emission records 0.03. The next steps begin 0.05, 0.10 and 0.15 s after it, and
    // the last of these is the first to pass the interval of 0.12, so the third particle comes at
    // the fifth step.
    const float steps[5] = {0.03f, 0.05f, 0.05f, 0.05f, 0.05f};
    for (int i = 0; i < 5; ++i) {
        Step(system, steps[i]);
        EXPECT_EQ(AliveCount(system), expected[i]) << i;
    }

    e->SetEnabled(false);
    // Both steps are longer than the interval of 0.12, so the count can stay at 3 only because the
    // emitter is off.
    Step(system, 0.5f);
    Step(system, 0.5f);
    EXPECT_EQ(AliveCount(system), 3);
    e->SetEnabled(true);
    Step(system, 0.03f);
    EXPECT_EQ(AliveCount(system), 4);
}

TEST_F(ParticleSystemTest, FullPoolPlacesNothingButTheCycleAdvances) {
    tkParticleSystem system(Device());
    auto filler = Steady(system, 3000);
    Step(system, 0.03f);
    EXPECT_EQ(AliveCount(system), 3000);
    // Its 5 particles find no free slot, but the attempt still counts as one of the 4 emissions of
    // its cycle.
    auto late = Steady(system, 5);
    late->UseCycle = true;
    late->EmitsPerCycle = 4;
    Step(system, 0.03f);
    EXPECT_EQ(AliveCount(system), 3000);
    EXPECT_EQ(late->cycleCounter, 1);
}

TEST_F(ParticleSystemTest, QuadVerticesAndIndices) {
    tkParticleSystem system(Device());
    system.FillIndexBuffer();
    const std::vector<uint16_t> indices = NullDeviceRig::ReadIndices(system.GetMesh());
    // 3000 quads of 6 indices; the highest vertex number is 11999, so 16 bits are enough.
    ASSERT_EQ(indices.size(), 18000u);
    const uint16_t* idx = indices.data();
    // The two triangles of a quad share the diagonal from corner 0 to corner 3, and the next quad
    // repeats the pattern with 4 added.
    const uint16_t first[12] = {0, 1, 3, 0, 3, 2, 4, 5, 7, 4, 7, 6};
    EXPECT_EQ(std::memcmp(idx, first, sizeof first), 0);
    // The last quad, 2999, begins at vertex 4 × 2999 = 11996, and its sixth index adds 2.
    EXPECT_EQ(idx[6 * 2999], 11996);
    EXPECT_EQ(idx[6 * 2999 + 5], 11998);

    struct Case {
        float spin;
        float expected[4][2];
    };
    // Spin is counted in whole turns, and the size of 3 is half the side of the quad. At 0.125 the
    // corners lie on the axes, 3 × √2 = 4.2426 from the centre.
    const std::vector<Case> cases = {
        {0.0f, {{-3, -3}, {3, -3}, {-3, 3}, {3, 3}}},
        // A quarter turn moves each corner to the next one clockwise on screen.
        {0.25f, {{3, -3}, {3, 3}, {-3, -3}, {-3, 3}}},
        // An eighth of a turn: a diamond.
        {0.125f, {{0, -4.2426405f}, {4.2426405f, 0}, {-4.2426405f, 0}, {0, 4.2426405f}}},
    };
    for (const Case& c : cases) {
        ParticleVertex quad[4];
        WriteParticleQuad(quad, 10.0f, 20.0f, 0.0f, 0xff00ff00u, 3.0f, c.spin);
        // Texture coordinates stay with their vertex while the positions turn, so the picture
        // turns with the quad.
        const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (int v = 0; v < 4; ++v) {
            EXPECT_NEAR(quad[v].x, 10.0f + c.expected[v][0], 1e-4) << c.spin << " v" << v;
            EXPECT_NEAR(quad[v].y, 20.0f + c.expected[v][1], 1e-4) << c.spin << " v" << v;
            EXPECT_EQ(quad[v].u, uv[v][0]);
            EXPECT_EQ(quad[v].v, uv[v][1]);
            EXPECT_EQ(quad[v].color, 0xff00ff00u);
        }
    }
}

TEST_F(ParticleSystemTest, ColourPacking) {
    struct Case {
        ColorF color;
        uint32_t packed;
    };
    // The result is laid out as alpha, red, green, blue, with the channels clamped to 0..1 and
    // rounded: 0.1 × 255 = 25.5 gives 26, which is 0x1a. Not-a-number becomes 0 and the infinities
    // go to the nearer end, since converting them straight to an integer is undefined.
    const std::vector<Case> cases = {
        {{1.2f, 0.5f, -0.1f, 1.0f}, 0xffff8000u},
        {{0.0f, 0.0f, 0.0f, 0.0f}, 0x00000000u},
        {{1.0f, 1.0f, 1.0f, 1.0f}, 0xffffffffu},
        {{0.1f, 0.2f, 0.3f, 0.4f}, 0x661a334du},
        {{NAN, INFINITY, -INFINITY, 0.5f}, 0x8000ff00u},
    };
    for (const Case& c : cases) EXPECT_EQ(PackParticleColor(c.color), c.packed) << std::hex << c.packed;
}

TEST_F(ParticleSystemTest, WrittenQuadsFollowTheirBatches) {
    tkParticleSystem system(Device());
    auto e = Steady(system, 1, 5, 2);
    e->SetPosition(100, 200);
    e->ShiftX = 10;
    e->SizeOverLife.Clear();
    // A single key holds the size at 4 whatever the age of the particle.
    e->SizeOverLife.AddKey(4.0f, 0.0f);
    e->PartColor.Clear();
    e->PartColor.AddKey(ColorF{1.2f, 0.5f, -0.1f, 1.0f}, 0.0f);
    // Without speed the particle is still at its origin after ageing 0.03 s, so the corners can be
    // worked out from position, shift and size.
    e->Velocity = 0.0f;
    Step(system, 0.03f);
    ASSERT_EQ(system.GetDrawRecords().size(), 1u);
    // The record reads first vertex, vertex count, first triangle, triangle count, then true for a
    // particle without dark shading, texture 2 and layer 5.
    EXPECT_EQ(system.GetDrawRecords()[0], (ParticleDrawRecord{0, 4, 0, 2, true, 2, 5}));
    const std::vector<ParticleVertex> v = Vertices(system);
    // The centre x is 100 + ShiftX 10 = 110, and the size of 4 reaches out to both sides: 106 and
    // 114.
    EXPECT_FLOAT_EQ(v[0].x, 106.0f);
    EXPECT_FLOAT_EQ(v[0].y, 196.0f);
    EXPECT_FLOAT_EQ(v[3].x, 114.0f);
    EXPECT_FLOAT_EQ(v[3].y, 204.0f);
    EXPECT_EQ(v[0].color, 0xffff8000u);
}

TEST_F(ParticleSystemTest, BatchesInFirstOccurrenceOrderWithConsecutiveQuads) {
    tkParticleSystem system(Device());
    // Slot order: 2 of (tex 1, layer 10), 1 of (tex 2, layer 10), 2 of (tex 1, layer 10, dark),
    // then 1 more of the first key from a fourth emitter.
    auto a = Steady(system, 2, 10, 1);
    auto b = Steady(system, 1, 10, 2);
    auto c = Steady(system, 2, 10, 1);
    // Dark shading is part of the batch key, so these two particles stay apart from the first
    // batch despite sharing its texture and layer.
    c->IsUseDarkShading = true;
    auto d = Steady(system, 1, 10, 1);
    a->SetPosition(1, 0);
    b->SetPosition(2, 0);
    c->SetPosition(3, 0);
    d->SetPosition(4, 0);
    for (auto* e : {a.get(), b.get(), c.get(), d.get()}) e->Velocity = 0.0f;
    Step(system, 0.03f);

    // Slots 0, 1 and 5 share the first key. Their 3 quads make 12 vertices and 6 triangles, so the
    // second record starts at vertex 12 and triangle 6.
    const std::vector<ParticleDrawRecord> expected = {
        {0, 12, 0, 6, true, 1, 10},
        {12, 4, 6, 2, true, 2, 10},
        {16, 8, 8, 4, false, 1, 10},
    };
    EXPECT_EQ(system.GetDrawRecords(), expected);
    ASSERT_EQ(system.GetBatches().size(), 3u);
    EXPECT_EQ(system.GetBatches()[0].start, 0);
    // A batch start counts quads: 4 here is vertex 16 and triangle 8 in the draw record.
    EXPECT_EQ(system.GetBatches()[2].start, 4);
    // The particle of the fourth emitter (slot 5) joins the first batch's quads.
    const std::vector<ParticleVertex> v = Vertices(system);
    const float centres[6] = {1, 1, 4, 2, 3, 3};
    // Corners 0 and 3 are opposite, so the mean of their x is the centre, whatever the size.
    for (int q = 0; q < 6; ++q) EXPECT_NEAR((v[4 * q].x + v[4 * q + 3].x) / 2, centres[q], 1e-4) << q;
}

TEST_F(ParticleSystemTest, ParticlesDyingInAStepAreCountedOut) {
    tkParticleSystem system(Device());
    auto e = Steady(system, 3);
    e->PartLifeTime = 0.1f;
    Step(system, 0.03f);
    EXPECT_EQ(system.GetLiveTotal(), 3);
    // The first three reach an age of 0.13, past their life of 0.1. The emission recorded at time
    // 0 is repeated in this step, and those new particles age by the full 0.1 and end at once,
    // which is why the step is as long as the life.
    Step(system, 0.1f);
    EXPECT_EQ(AliveCount(system), 0);
    EXPECT_EQ(system.GetLiveTotal(), 0);
    ASSERT_EQ(system.GetDrawRecords().size(), 1u);
    // The batch still gives a record, but with no vertices, so code that walks the records has to
    // accept a count of 0.
    EXPECT_EQ(system.GetDrawRecords()[0].vertexCount, 0);
}

TEST_F(ParticleSystemTest, ClearEndsEverythingAndDrawsNothingUntilTheNextStep) {
    tkParticleSystem system(Device());
    auto e = Steady(system, 4);
    Step(system, 0.03f);
    ASSERT_EQ(AliveCount(system), 4);
    // A burst copy still waiting: Clear keeps its delay, the next spawn in its slot does not.
    system.GetParticle(0).startDelay = 0.7f;
    system.Clear();
    EXPECT_EQ(AliveCount(system), 0);
    // Zero marks an emitter that has not emitted yet, which lets it fire at the next step in spite
    // of its interval of 1000 s.
    EXPECT_EQ(e->lastEmissionTime, 0.0f);
    EXPECT_FLOAT_EQ(system.GetParticle(0).startDelay, 0.7f);

    Step(system, 0.01f);  // no step yet
    EXPECT_TRUE(system.GetDrawRecords().empty());
    EXPECT_EQ(system.GetLiveTotal(), 0);

    Step(system, 0.02f);  // the emitter emits again at once
    EXPECT_EQ(AliveCount(system), 4);
    EXPECT_EQ(system.GetParticle(0).startDelay, 0.0f);
    // The updates of 0.01 and 0.02 were gathered into one step, so the new particle has aged by
    // their sum.
    EXPECT_NEAR(system.GetParticle(0).age, 0.03f, 1e-6);
}

TEST_F(ParticleSystemTest, RemoveEmitterLeavesItsParticlesFlyingUnbound) {
    tkParticleSystem system(Device());
    auto e = Steady(system, 2);
    e->BindToEmitter = true;
    e->Velocity = 0.0f;
    e->SetPosition(50, 60);
    Step(system, 0.03f);
    e->SetPosition(80, 60);
    Step(system, 0.0f);  // bound particles follow at every vertex fill
    // The left edge lies one size, about 0.2 this soon after birth, to the left of the centre, so
    // adding it back gives the emitter's x.
    EXPECT_NEAR(Vertices(system)[0].x + 0.2f, 80.0f, 1e-3);

    e.reset();  // the destructor removes it
    EXPECT_TRUE(system.GetEmitters().empty());
    // The pointer has to go with the emitter, or a later vertex fill would follow a destroyed
    // object.
    EXPECT_EQ(system.GetParticle(0).emitter, nullptr);
    EXPECT_TRUE(system.GetParticle(0).IsAlive());
    Step(system, 0.03f);
    EXPECT_EQ(system.GetLiveTotal(), 2);
    // The origin stays where the particle was last bound, at 80, and does not fall back to its
    // birth place at 50.
    EXPECT_FLOAT_EQ(system.GetParticle(0).originX, 80.0f);
}

TEST_F(ParticleSystemTest, BoundParticlesStayWhileTheirEmitterIsDisabled) {
    tkParticleSystem system(Device());
    auto e = Steady(system, 1);
    e->BindToEmitter = true;
    e->Velocity = 0.0f;
    e->SetPosition(50, 60);
    Step(system, 0.03f);
    e->SetEnabled(false);
    e->SetPosition(90, 60);
    Step(system, 0.0f);
    // With the emitter switched on, the same refill would have carried the particle along to 90.
    EXPECT_FLOAT_EQ(system.GetParticle(0).originX, 50.0f);
}

TEST_F(ParticleSystemTest, MassAndForce) {
    struct Case {
        float mass;
        float force;
        float expectedOffsetY;  // after one step of 0.5 s, no velocity
    };
    // velocity += force / mass × age: age is 0.5 at the end of the step.
    const std::vector<Case> cases = {
        {1.0f, 10.0f, 10.0f / 1.0f * 0.5f * 0.5f},
        {2.0f, 10.0f, 10.0f / 2.0f * 0.5f * 0.5f},
        {0.0f, 10.0f, 0.0f},           // no force
        {1000000.0f, 10.0f, 0.0f},     // stands still
    };
    for (const Case& c : cases) {
        tkParticleSystem system(Device());
        auto e = Steady(system, 1);
        e->Velocity = 0.0f;
        e->PartMass.Clear();
        e->PartMass.AddKey(c.mass, 0.0f);
        e->Force[1] = c.force;
        e->SetScale(1.0f, 1.0f);
        Step(system, 0.5f);
        EXPECT_NEAR(system.GetParticle(0).offsetY, c.expectedOffsetY, 1e-5) << c.mass;
    }
    // The force is scaled by the x scale for both axes.
    tkParticleSystem system(Device());
    auto e = Steady(system, 1);
    e->Force[0] = 4.0f;
    e->Force[1] = 6.0f;
    e->SetScale(2.0f, 5.0f);
    Step(system, 0.03f);
    EXPECT_FLOAT_EQ(system.GetParticle(0).forceX, 8.0f);
    // 6 × 2 = 12; with the y scale of 5 it would be 30.
    EXPECT_FLOAT_EQ(system.GetParticle(0).forceY, 12.0f);
}

TEST_F(ParticleSystemTest, MovingParticlesAndWobbleSlowDown) {
    tkParticleSystem system(Device());
    auto e = Steady(system, 1);
    e->Velocity = 100.0f;
    e->PartMass.Clear();
    // Mass 0 switches the force off, so the distance is plain speed times time: 100 × 0.5 = 50.
    e->PartMass.AddKey(0.0f, 0.0f);
    Step(system, 0.5f);
    EXPECT_NEAR(system.GetParticle(0).offsetY, 50.0f, 1e-4);

    auto wobbly = Steady(system, 1);
    wobbly->MotionOverLife.Clear();
    wobbly->MotionOverLife.AddKey(3.0f, 0.0f);
    wobbly->SetEnabled(true);
    Step(system, 0.03f);
    // The first emitter has particles in the pool too, so the wobbling one is found by its emitter
    // pointer.
    int slot = 0;
    while (slot < tkParticleSystem::POOL_SIZE && system.GetParticle(slot).emitter != wobbly.get()) ++slot;
    ASSERT_LT(slot, tkParticleSystem::POOL_SIZE);
    // The reference stays on the same particle: the 20 steps take 1 s of its 100 s life, so the
    // slot is not freed and reused.
    const Particle& p = system.GetParticle(slot);
    const float before = std::hypot(p.dirX, p.dirY);
    for (int i = 0; i < 20; ++i) Step(system, 0.05f);
    const float after = std::hypot(p.dirX, p.dirY);
    EXPECT_LE(after, before + 1e-5f);
    // The direction has shrunk below unit length, and that is what slows the particle down.
    EXPECT_LT(after, 0.999f);
}

TEST_F(ParticleSystemTest, MeshFailuresThrowTheirTexts) {
    SetD3DXMeshFailures({.create = true});
    try {
        tkParticleSystem system(Device());
        FAIL() << "no throw";
    } catch (const char* text) {
        EXPECT_STREQ(text, "ParticleSystem : Can't create mesh!");
    }
    // The failure switch stays set until it is changed, so it has to be cleared before the next
    // system is built.
    SetD3DXMeshFailures({});

    tkParticleSystem system(Device());
    SetD3DXMeshFailures({.lockIndexBuffer = true});
    try {
        system.FillIndexBuffer();
        FAIL() << "no throw";
    } catch (const char* text) {
        EXPECT_STREQ(text, "ParticleSystem : Can't LockIndexBuffer!");
    }
    SetD3DXMeshFailures({});

    // Having no mesh at all is told apart from a failed lock by its own text.
    system.ReleaseMesh();
    try {
        system.FillIndexBuffer();
        FAIL() << "no throw";
    } catch (const char* text) {
        EXPECT_STREQ(text, "ParticleSystem : Can't find mesh!");
    }
    // A failed restore leaves the system able to try again: the second RestoreMesh below succeeds.
    SetD3DXMeshFailures({.create = true});
    try {
        system.RestoreMesh();
        FAIL() << "no throw";
    } catch (const char* text) {
        EXPECT_STREQ(text, "ParticleSystem : Can't create mesh!");
    }
    SetD3DXMeshFailures({});
    system.RestoreMesh();
    // A new mesh comes with a new index buffer, so the indices have to be written again.
    system.FillIndexBuffer();
    EXPECT_TRUE(system.HasMesh());
}

TEST_F(ParticleSystemTest, NoMeshMeansNoUpdateAndParticlesSurviveARestore) {
    tkParticleSystem system(Device());
    auto e = Steady(system, 3);
    Step(system, 0.03f);
    system.ReleaseMesh();
    Step(system, 0.5f);  // nothing simulated while the mesh is gone
    EXPECT_NEAR(system.GetSystemTime(), 0.03f, 1e-6);
    system.RestoreMesh();
    system.FillIndexBuffer();
    Step(system, 0.0f);
    // The 0.5 s passed without a mesh were dropped, not gathered. Had they been kept, the update
    // of 0 would have run a step, and the emitter would have placed 3 more.
    EXPECT_EQ(system.GetLiveTotal(), 3);
    EXPECT_EQ(system.GetDrawRecords().size(), 1u);
}

TEST_F(ParticleSystemTest, AFailedVertexLockDrawsNothing) {
    tkParticleSystem system(Device());
    auto e = Steady(system, 3);
    Step(system, 0.03f);
    ASSERT_FALSE(system.GetDrawRecords().empty());
    SetD3DXMeshFailures({.lockVertexBuffer = true});
    Step(system, 0.03f);
    EXPECT_TRUE(system.GetDrawRecords().empty());
    SetD3DXMeshFailures({});
    // Recovery needs no simulation step: the vertex fill of a zero update brings the draw record
    // back.
    Step(system, 0.0f);
    EXPECT_EQ(system.GetDrawRecords().size(), 1u);
}

TEST_F(ParticleSystemTest, DestroyingTheSystemFirstDetachesItsEmitters) {
    auto system = std::make_unique<tkParticleSystem>(Device());
    auto e = Steady(*system, 1);
    Step(*system, 0.03f);
    system.reset();
    // The emitter's destructor takes it out of its system, so this pointer must be null before
    // that destructor runs.
    EXPECT_EQ(e->GetSystem(), nullptr);
    e.reset();  // must not reach the freed system
}

TEST_F(ParticleSystemTest, AbsurdFileValuesNeverReachTheVerticesAsNonNumbers) {
    struct Case {
        const char* name;
        void (*set)(Emitter&);
    };
    // Values near the float limit of about 3.4e38 overflow once they are multiplied, and
    // infinities can then turn into not-a-number: 3e38 / 1e-38 is already infinite. A direction of
    // length zero has no unit vector.
    const Case cases[] = {
        {"wobble", [](Emitter& e) { e.MotionOverLife.Clear(), e.MotionOverLife.AddKey(3e38f, 0.0f); }},
        {"tiny mass", [](Emitter& e) {
             e.PartMass.Clear(), e.PartMass.AddKey(1e-38f, 0.0f);
             e.Force[1] = 3e38f;
         }},
        {"size", [](Emitter& e) { e.SizeOverLife.Clear(), e.SizeOverLife.AddKey(3e38f, 0.0f); }},
        {"velocity", [](Emitter& e) { e.Velocity = 3e38f; }},
        {"zero direction", [](Emitter& e) { e.VelocityDir[0] = e.VelocityDir[1] = 0.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tkParticleSystem system(Device());
        auto e = Steady(system, 4);
        c.set(*e);
        for (int i = 0; i < 5; ++i) Step(system, 0.5f);
        // The second step repeats the emission made at time 0, so more than 4 may be alive; the
        // lower bound makes sure that the loop below has vertices to look at.
        ASSERT_GE(system.GetLiveTotal(), 4);
        const std::vector<ParticleVertex> v = Vertices(system);
        // The quads of the live particles lie packed at the start of the buffer, 4 vertices each,
        // so the check ends with them.
        for (int k = 0; k < 4 * system.GetLiveTotal(); ++k) {
            EXPECT_TRUE(std::isfinite(v[k].x) && std::isfinite(v[k].y)) << k;
        }
    }
}
