// The renderer's particle entry points. Nothing happens while no particle system exists.
#include "engine/render/Gfx.h"

tkParticleSystem* Gfx_GetParticleSystem() { return nullptr; }

bool Gfx_CreateParticleSystem() { return true; }

void Gfx_DestroyParticleSystem() {}

void Gfx_ReleaseParticleMesh() {}

bool Gfx_RestoreParticleMesh() { return true; }

void Gfx_BeginParticleFrame() {}

void Gfx_UpdateParticles(float) {}

bool Gfx_DrawParticleLayer(int) { return false; }

void Gfx_ClearAllParticles() {}
