#pragma once
// Where each logic tick's particle time goes. The renderer's particle entry points install
// the particle system here when they make it; the tick only calls whatever is installed,
// which keeps the tick itself free of any device.

using ParticleTimeSink = void (*)(float seconds);

void SetParticleTimeSink(ParticleTimeSink sink);
// Null while nothing is installed.
ParticleTimeSink GetParticleTimeSink();
