// The renderer's particle entry points: the one particle system, made after the device and
// deleted before it, its mesh released and restored around every device reset, updated once
// per logic tick and drawn layer by layer from the effect sprites' draws.
#include "engine/particles/tkParticleSystem.h"
#include "engine/render/Gfx.h"
#include "engine/scene/LogicTick.h"

#include <memory>

namespace {

std::unique_ptr<tkParticleSystem> ParticleSystemInstance;
// Set by the first update: until then the system has no records worth drawing.
bool particlesUpdated = false;

}  // namespace

tkParticleSystem* Gfx_GetParticleSystem() { return ParticleSystemInstance.get(); }

bool Gfx_CreateParticleSystem() {
    Gfx_DestroyParticleSystem();
    try {
        ParticleSystemInstance = std::make_unique<tkParticleSystem>(Gfx_GetDevice());
        ParticleSystemInstance->FillIndexBuffer();
    } catch (const char*) {
        ParticleSystemInstance.reset();
        return false;
    }
    SetParticleTimeSink(&Gfx_UpdateParticles);
    return true;
}

void Gfx_DestroyParticleSystem() {
    if (!ParticleSystemInstance) return;
    SetParticleTimeSink(nullptr);
    ParticleSystemInstance->ReleaseMesh();
    ParticleSystemInstance.reset();
    particlesUpdated = false;
}

void Gfx_ReleaseParticleMesh() {
    if (ParticleSystemInstance) ParticleSystemInstance->ReleaseMesh();
}

bool Gfx_RestoreParticleMesh() {
    if (!ParticleSystemInstance) return true;
    try {
        ParticleSystemInstance->RestoreMesh();
        ParticleSystemInstance->FillIndexBuffer();
    } catch (const char*) {
        // The mesh may exist with its indices unwritten: nothing may be drawn from it.
        ParticleSystemInstance->ReleaseMesh();
        return false;
    }
    return true;
}

void Gfx_BeginParticleFrame() {
    if (ParticleSystemInstance) ParticleSystemInstance->SetLastDrawnLayer(-1);
}

void Gfx_UpdateParticles(float seconds) {
    if (!ParticleSystemInstance) return;
    particlesUpdated = true;
    ParticleSystemInstance->SetDeltaTime(seconds);
    ParticleSystemInstance->Update();
}

bool Gfx_DrawParticleLayer(int layer) {
    if (!ParticleSystemInstance || !particlesUpdated) return false;
    Gfx_FlushBatch(false);
    const int blend = Gfx_CurrentBlendFlags();
    ParticleSystemInstance->DrawLayer(layer);
    Gfx_RestoreSpriteState(blend);
    return true;
}

void Gfx_ClearAllParticles() {
    if (ParticleSystemInstance) ParticleSystemInstance->Clear();
}
