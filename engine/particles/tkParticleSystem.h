#pragma once
// The one particle system: a fixed pool of 3000 particles fed by the emitters of the effect
// sprites, simulated in steps of at least 0.03 s of gathered time and written every update
// into one dynamic mesh as textured, coloured, rotated squares, grouped by (texture, layer,
// shading). Effect sprites, drawn in chain order, each draw the groups of their layer range.

#include "engine/particles/Particle.h"
#include "platform/gfx/D3DXMesh.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class Emitter;

// The plain texts the system throws; the renderer catches them as const char*.
inline constexpr const char* PS_ERROR_CREATE_MESH = "ParticleSystem : Can't create mesh!";
inline constexpr const char* PS_ERROR_NO_MESH = "ParticleSystem : Can't find mesh!";
inline constexpr const char* PS_ERROR_LOCK_INDICES = "ParticleSystem : Can't LockIndexBuffer!";

struct ParticleBatch {
    int textureId = 0;
    int count = 0;
    int start = 0;  // during vertex filling: the next quad slot of this batch
    int layer = 0;
    bool darkShading = false;
};

struct ParticleDrawRecord {
    int firstVertex = 0;
    int vertexCount = 0;
    int firstTriangle = 0;
    int triangleCount = 0;
    bool additive = false;
    int textureId = 0;
    int layer = 0;
    bool operator==(const ParticleDrawRecord&) const = default;
};

// Vertex format 0x142 (XYZ | DIFFUSE | TEX1), 24 bytes.
struct ParticleVertex {
    float x, y, z;
    uint32_t color;  // A << 24 | R << 16 | G << 8 | B
    float u, v;
};
static_assert(sizeof(ParticleVertex) == 24);

inline constexpr DWORD PARTICLE_FVF = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Each channel: 255 at 1 or more, 0 at 0 or less (and for a non-number), else rounded.
uint32_t PackParticleColor(const ColorF& color);
// The quad of a particle centred at (cx, cy) with half side size, turned by spin turns.
void WriteParticleQuad(ParticleVertex* quad, float cx, float cy, float z, uint32_t color, float size, float spin);

class tkParticleSystem final {
public:
    static constexpr int POOL_SIZE = 3000;
    static constexpr int MESH_VERTICES = POOL_SIZE * 4;
    static constexpr int MESH_FACES = POOL_SIZE * 2;
    // Gathered time below this is kept for the next call. The tolerance lets two ticks of
    // 0.015 s (68 ticks a second) make one step whatever the float rounding.
    static constexpr float STEP_SECONDS = 0.03f;
    static constexpr float STEP_TOLERANCE = 1e-6f;

    // The mesh is made on the device (not owned; it outlives the system). Throws
    // PS_ERROR_CREATE_MESH when the mesh cannot be made.
    explicit tkParticleSystem(IDirect3DDevice8* device);
    // Detaches the emitters still attached (they are not deleted) so that their later
    // destruction does not reach this system.
    ~tkParticleSystem();
    tkParticleSystem(const tkParticleSystem&) = delete;
    tkParticleSystem& operator=(const tkParticleSystem&) = delete;

    virtual void SetDeltaTime(float seconds);
    virtual void Update();
    // Throws PS_ERROR_NO_MESH or PS_ERROR_LOCK_INDICES.
    virtual void FillIndexBuffer();
    virtual void ReleaseMesh();
    // Throws PS_ERROR_CREATE_MESH.
    virtual void RestoreMesh();

    void AddEmitter(Emitter* emitter);
    // Its particles live on without an emitter.
    void RemoveEmitter(Emitter* emitter);
    // Ends every particle; every emitter emits again at the next step.
    void Clear();
    // Draws the records of the layers above the last drawn layer up to this one, additive
    // ones first; without a mesh only the layer is recorded.
    void DrawLayer(int layer);

    int GetLiveTotal() const { return liveTotal_; }
    void SetLastDrawnLayer(int layer) { lastDrawnLayer_ = layer; }
    int GetLastDrawnLayer() const { return lastDrawnLayer_; }
    float GetSystemTime() const { return systemTime_; }
    float GetGatheredTime() const { return gatheredTime_; }
    bool HasMesh() const { return mesh_ != nullptr; }
    D3DXMesh* GetMesh() const { return mesh_.get(); }

    const Particle& GetParticle(int slot) const { return pool_[static_cast<size_t>(slot)]; }
    Particle& GetParticle(int slot) { return pool_[static_cast<size_t>(slot)]; }
    const std::vector<ParticleBatch>& GetBatches() const { return batches_; }
    const std::vector<ParticleDrawRecord>& GetDrawRecords() const { return records_; }
    const std::list<Emitter*>& GetEmitters() const { return emitters_; }

private:
    void CreateMesh();
    void Simulate(float seconds);
    void Emit(Emitter& emitter);
    int AddToBatch(int textureId, int layer, bool darkShading, bool countIn);
    void DrawRecord(const ParticleDrawRecord& record);

    IDirect3DDevice8* device_;
    std::vector<Particle> pool_;  // POOL_SIZE slots, never resized
    int poolSize_ = POOL_SIZE;
    float systemTime_ = 0.0f;
    float gatheredTime_ = 0.0f;
    float pendingTime_ = 0.0f;
    int spawnCursor_ = 0;
    int liveTotal_ = 0;
    std::vector<ParticleBatch> batches_;
    int lastBatch_ = -1;  // the batch AddToBatch found last (a hint only)
    std::unique_ptr<D3DXMesh> mesh_;
    std::vector<ParticleDrawRecord> records_;
    std::list<Emitter*> emitters_;
    int lastDrawnLayer_ = -1;
};
