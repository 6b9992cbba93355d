/*
 * Keeps one callback in a file-local pointer; installing another replaces it, null removes it.
 */
#include "engine/particles/ParticleTimeSink.h"

namespace {
ParticleTimeSink particleSink = nullptr;
}  // namespace

void SetParticleTimeSink(ParticleTimeSink sink) { particleSink = sink; }

ParticleTimeSink GetParticleTimeSink() { return particleSink; }
