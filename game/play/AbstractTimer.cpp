#include "game/play/AbstractTimer.h"

#include "game/play/TimeCounter.h"

#include <algorithm>

namespace {

// Both counts taken as unsigned, as the bar has always read them.
float Fraction(int32_t elapsed, int32_t duration) {
    return static_cast<float>(static_cast<uint32_t>(elapsed)) / static_cast<float>(static_cast<uint32_t>(duration));
}

}  // namespace

AbstractTimer::AbstractTimer() = default;
AbstractTimer::~AbstractTimer() = default;

void AbstractTimer::Tick() {
    if (duration == 0 || !running) return;
    ++elapsed;
    OnProgress(Fraction(elapsed, duration));
}

void AbstractTimer::OnStart(int) {}
void AbstractTimer::OnStop() {}
void AbstractTimer::OnProgress(float) {}

void AbstractTimer::Start(int seconds) {
    // A negative time is no limit; a huge one stops where the count still fits.
    const int64_t ticks = static_cast<int64_t>(seconds) * TIMER_TICKS_PER_SECOND;
    duration = static_cast<int32_t>(std::clamp<int64_t>(ticks, 0, INT32_MAX));
    if (duration != 0)
        OnStart(0);
    else
        OnStop();
    elapsed = 0;
}

void AbstractTimer::SetRemaining(int t) {
    // Without a limit there is nothing to divide by; a t from a users file beyond the
    // duration would otherwise make the time left (and the time bonus) larger than the level.
    if (duration == 0) {
        elapsed = 0;
        return;
    }
    elapsed = duration - std::clamp(t, 0, static_cast<int>(duration));
    OnProgress(Fraction(elapsed, duration));
}

int AbstractTimer::GetRemaining() const {
    const int64_t left = static_cast<int64_t>(duration) - elapsed;
    return static_cast<int>(std::max<int64_t>(left, 0));
}

bool AbstractTimer::IsExpired() const { return duration != 0 && elapsed >= duration; }
