#pragma once
// A counter of timer ticks (80 to a second of level time) shown as minutes and seconds.

#include "game/play/Counter.h"

// Timer ticks in one second of level time.
inline constexpr int TIMER_TICKS_PER_SECOND = 80;

class TimeCounter : public Counter {
public:
    // "%02d:%02d" of whole minutes and the seconds within the minute.
    void Refresh() override;
};
