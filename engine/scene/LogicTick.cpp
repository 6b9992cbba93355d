/*
 * Runs at most one logic tick per call, once enough time has passed for the current rate. A tick
 * merges new actors, runs PreTick and then Tick over the list, and passes the elapsed time to the
 * particles.
 */
#include "engine/scene/LogicTick.h"

#include "engine/input/KeyboardState.h"
#include "engine/particles/ParticleTimeSink.h"
#include "engine/scene/Actor.h"
#include "platform/win/Clock.h"

#include <cstddef>
#include <vector>

namespace actor_registry_detail {
std::vector<Actor*>& Actors();
}

int TicksPerSecond = 0;
uint32_t LastTickTime = 0;
int TickCounter = 0;

namespace {
bool timeShiftEnabled = false;
}  // namespace

void SetTicksPerSecond(int rate) { TicksPerSecond = rate; }
int GetTicksPerSecond() { return TicksPerSecond; }
int GetTickCounter() { return TickCounter; }
void SetTimeShiftEnabled(bool enabled) { timeShiftEnabled = enabled; }
bool IsTimeShiftEnabled() { return timeShiftEnabled; }

bool TickActors() {
    MergePendingActors();

    int rate = TicksPerSecond;
    if (timeShiftEnabled) {
        if (KeyboardState[DIK_LSHIFT] & 0x80)
            rate = TicksPerSecond / 10;
        else if (KeyboardState[DIK_RSHIFT] & 0x80)
            rate = TicksPerSecond * 10;
    }

    uint64_t elapsed = 0;
    if (rate != 0) {
        uint32_t now = timeGetTime();
        // Zero means no tick time yet, so the first timed call only starts the clock.
        if (LastTickTime == 0) LastTickTime = now;
        // 64-bit product: after a pause of any length the next call still ticks.
        elapsed = static_cast<uint64_t>(now - LastTickTime) * static_cast<uint64_t>(rate < 0 ? -rate : rate);
        if (elapsed < 1000) return false;
        // The surplus is not carried over: at rate 100, a 17 ms gap gives one tick, not 1.7.
        LastTickTime = now;
    }

    ++TickCounter;

    std::vector<Actor*>& actors = actor_registry_detail::Actors();
    // Indexing, not iterators: nothing appends to the main list during the walk, but this
    // stays valid even if something did.
    for (size_t i = 0; i < actors.size(); ++i) actors[i]->PreTick();
    // PreTick also reaches dead actors, but one killed by then gets no Tick.
    for (size_t i = 0; i < actors.size(); ++i)
        if (actors[i]->dead == 0) actors[i]->Tick();

    MergePendingActors();

    float seconds = 0.0f;
    // Divides by the unshifted rate, which makes shifted time run slow or fast: at 100 ticks, left
    // shift waits 100 ms yet reports 0.01 s.
    if (TicksPerSecond != 0 && rate != 0) seconds = static_cast<float>(elapsed / (TicksPerSecond * 1000.0));
    if (ParticleTimeSink sink = GetParticleTimeSink()) sink(seconds);
    return true;
}
