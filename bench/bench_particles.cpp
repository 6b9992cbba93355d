// One particle-system update (simulation step + vertex write + draw records) with a full
// pool: 3000 live particles from 20 emitters with motion, spin and size curves, 4 textures
// and 3 layers, the emitters emitting at every step as the game's effects do.
#include "engine/particles/Emitter.h"
#include "engine/particles/tkParticleSystem.h"
#include "platform/crt/CrtRandom.h"
#include "platform/gfx/GfxDriver.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

struct Scene {
    Scene() {
        system.FillIndexBuffer();
        crt::srand(42);
        for (int i = 0; i < 20; ++i) {
            auto e = std::make_unique<Emitter>();
            e->ParticlesPerEmit = 5;
            e->EmitInterval = 0.02f;
            e->PartLifeTime = 0.91f;
            e->PartRandomness = 0;
            e->EmitterType = 2;
            e->Radius = 30.0f;
            e->MotionOverLife.Clear();
            e->MotionOverLife.AddKey(0.5f, 0.0f);
            e->MotionOverLife.AddKey(2.0f, 1.0f);
            e->SpinOverLife.Clear();
            e->SpinOverLife.AddKey(0.0f, 0.0f);
            e->SpinOverLife.AddKey(3.0f, 1.0f);
            e->Force[1] = 40.0f;
            e->textureId = 1 + i % 4;
            e->layer = 100 * (1 + i % 3);
            e->IsUseDarkShading = (i % 5) == 0;
            e->SetPosition(40 * i, 300);
            e->AttachToSystem(&system);
            emitters.push_back(std::move(e));
        }
        // Fill the pool.
        for (int i = 0; i < 40; ++i) {
            system.SetDeltaTime(0.03f);
            system.Update();
        }
    }
    tkParticleSystem system{platform::gfx::SharedNullDevice()};
    std::vector<std::unique_ptr<Emitter>> emitters;
};

void BM_ParticleUpdateFullPool(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.system.SetDeltaTime(0.03f);
        scene.system.Update();
    }
    const int live = scene.system.GetLiveTotal();
    int drawCalls = 0;
    for (const ParticleDrawRecord& r : scene.system.GetDrawRecords()) drawCalls += r.triangleCount > 0 ? 1 : 0;
    state.counters["live"] = live;
    state.counters["records"] = static_cast<double>(scene.system.GetDrawRecords().size());
    state.counters["drawCalls"] = drawCalls;
    state.counters["ns_per_particle"] =
        benchmark::Counter(static_cast<double>(live) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParticleUpdateFullPool)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Between steps only the vertices are rewritten (68 ticks a second give a step every
// second tick).
void BM_ParticleVertexFillOnly(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.system.SetDeltaTime(0.0f);
        scene.system.Update();
    }
    state.counters["live"] = scene.system.GetLiveTotal();
}
BENCHMARK(BM_ParticleVertexFillOnly)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
