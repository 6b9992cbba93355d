// The animation commands at scale: 2000 slide shows, each running a queue of mixed long
// commands that it refills from its own end message, ticked as the logic tick does it. The
// figure that matters is the cost of one command step, queue hand-overs and sweeps included.
#include "engine/anim/SSC_Appear.h"
#include "engine/anim/SSC_Dual.h"
#include "engine/anim/SSC_MorphTo.h"
#include "engine/anim/SSC_Msg.h"
#include "engine/anim/SSC_RotateFromTo.h"
#include "engine/anim/SSC_RoundMoveCmd.h"
#include "engine/anim/SSC_ScaleFromTo.h"
#include "engine/anim/SSC_SpeedDownTo.h"
#include "engine/anim/SSC_Wait.h"
#include "engine/anim/SlideShow.h"
#include "engine/scene/ActorHolder.h"
#include "engine/scene/LogicTick.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kShows = 2000;

SlideShowCommand* Timed(SlideShowLongCommand* command, int ticks) {
    command->SetDuration(ticks);
    return command;
}

// Queues one cycle of 66 steps (six commands, one of them a dual of two) and a message that
// asks for the next cycle.
void QueueCycle(SlideShow* show, int i) {
    int x = i % 800, y = (i * 7) % 600;
    show->Add(Timed(new SSC_MorphTo(x, y), 10));
    show->Add(Timed(new SSC_SpeedDownTo(y, x), 10));
    show->Add(Timed(new SSC_RoundMoveCmd(x, y, 1), 12));
    show->Add(new SSC_Dual(Timed(new SSC_ScaleFromTo(1.0, 2.0), 8), new SSC_Appear));
    show->Add(Timed(new SSC_RotateFromTo(0, 3.14), 8));
    show->Add(new SSC_Wait(10));
    show->Add(new SSC_Msg(1, i));
}

class Looper : public Actor {
public:
    int OnMessage(int, int, int code, int value) override {
        if (code == 1) QueueCycle(shows[value], value);
        return 1;
    }
    std::vector<SlideShow*> shows;
};

void BM_CommandStep(benchmark::State& state) {
    SetTicksPerSecond(0);
    auto* looper = new Looper;
    std::vector<std::unique_ptr<ActorHolder>> holders;
    for (int i = 0; i < kShows; ++i) {
        holders.push_back(std::make_unique<ActorHolder>());
        looper->shows.push_back(holders.back()->CreateSlideShow(looper, i));
        QueueCycle(looper->shows.back(), i);
    }
    TickActors();
    DeleteDeadActors();

    // Steps per cycle: 10 + 10 + 12 + 2 * 8 + 8 + 10 over 58 ticks.
    constexpr double kStepsPerTick = 66.0 / 58.0 * kShows;
    for (auto _ : state) {
        TickActors();
        DeleteDeadActors();
    }
    state.counters["steps"] = benchmark::Counter(kStepsPerTick * state.iterations());
    state.counters["per_step"] =
        benchmark::Counter(kStepsPerTick * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);

    holders.clear();
    looper->Kill();
    DeleteDeadActors();
}
BENCHMARK(BM_CommandStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
