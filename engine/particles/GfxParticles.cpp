// The renderer's particle entry points: the one particle system, made after the device and
// deleted before it, its mesh released and restored around every device reset, updated once
// per logic tick and drawn layer by layer from the effect sprites' draws. They are declared with
// the renderer's other entry points (Gfx.h) but live here, beside the system they drive.
#include "engine/particles/ParticleTimeSink.h"
#include "engine/particles/tkParticleSystem.h"
#include "engine/render/Gfx.h"

#include <memory>

namespace {

std::unique_ptr<tkParticleSystem> ParticleSystemInstance;
// Set by the first update: until then the system has no records worth drawing.
bool particlesUpdated = false;
// The mesh could not be restored because the device's own reset failed; the device reported
// that itself. The renderer retries its reset at later frames without coming back here, so
// the next update restores the mesh once the device is whole.
bool meshRestorePending = false;

bool RestoreMesh() {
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
    meshRestorePending = false;
}

void Gfx_ReleaseParticleMesh() {
    if (ParticleSystemInstance) ParticleSystemInstance->ReleaseMesh();
}

bool Gfx_RestoreParticleMesh() {
    meshRestorePending = false;
    if (!ParticleSystemInstance) return true;
    if (!Gfx_DeviceObjectsReady()) {
        meshRestorePending = true;
        return true;
    }
    return RestoreMesh();
}

void Gfx_BeginParticleFrame() {
    if (ParticleSystemInstance) ParticleSystemInstance->SetLastDrawnLayer(-1);
}

void Gfx_UpdateParticles(float seconds) {
    if (!ParticleSystemInstance) return;
    if (meshRestorePending && Gfx_DeviceObjectsReady()) {
        meshRestorePending = false;
        if (!RestoreMesh()) Gfx_ShowError("Error in particle system. Please contact support to obtain more info.");
    }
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
