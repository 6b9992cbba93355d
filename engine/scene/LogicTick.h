#pragma once
// The fixed-rate logic tick: at most one per engine frame, when at least 1/TicksPerSecond of a
// second has passed; missed ticks are dropped, never caught up.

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

// Receives each tick's particle time in seconds. The renderer installs the particle system
// here, which keeps the tick itself free of any device.
using ParticleTimeSink = void (*)(float seconds);
void SetParticleTimeSink(ParticleTimeSink sink);
