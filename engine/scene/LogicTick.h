#pragma once
// The fixed-rate logic tick: at most one per engine frame, when at least 1/TicksPerSecond of a
// second has passed; missed ticks are dropped, never caught up.

#include "engine/particles/ParticleTimeSink.h"

#include <cstdint>

extern int TicksPerSecond;
extern uint32_t LastTickTime;
extern int TickCounter;

// Runs one tick when one is due; true when it ran.
bool TickActors();

void SetTicksPerSecond(int rate);
int GetTicksPerSecond();
int GetTickCounter();

// [Debug] ShiftEnable: Left Shift divides, Right Shift multiplies the rate by 10.
void SetTimeShiftEnabled(bool enabled);
bool IsTimeShiftEnabled();

// Each tick hands its particle time in seconds to the installed particle time sink.
