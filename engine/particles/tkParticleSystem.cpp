/*
 * Simulates a fixed pool of particles and draws them as textured quads from one dynamic mesh.
 * Update adds the time left by SetDeltaTime to Simulate, which emits, ages and counts the
 * particles into batches once a step is due. Update then turns the counts into contiguous quad
 * ranges, fills the vertex buffer and builds the draw records that DrawLayer reads. A particle's
 * batchIndex refers to the batch list of the latest step only. Neither the constructor nor
 * RestoreMesh fills the index buffer, so FillIndexBuffer has to follow each of them before
 * drawing.
 */
#include "engine/particles/tkParticleSystem.h"

#include "engine/particles/Emitter.h"
#include "engine/render/Gfx.h"
#include "engine/render/TextureBank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

uint32_t PackParticleColor(const ColorF& color) {
    auto channel = [](float c) -> uint32_t {
        if (c >= 1.0f) return 255;
        if (!(c > 0.0f)) return 0;  // also a non-number
        // Adding a half rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
        return static_cast<uint32_t>(c * 255.0f + 0.5f);
    };
    return channel(color.a) << 24 | channel(color.r) << 16 | channel(color.g) << 8 | channel(color.b);
}

void WriteParticleQuad(ParticleVertex* quad, float cx, float cy, float z, uint32_t color, float size, float spin) {
    // h is the distance from centre to corner. The extra eighth of a turn makes spin 0 an upright
    // square: size 8 gives h of about 11.31 and a = b = 8, so the corners lie 8 pixels from the
    // centre on both axes.
    const float h = std::numbers::sqrt2_v<float> * size;
    const float angle = 2.0f * std::numbers::pi_v<float> * spin + std::numbers::pi_v<float> / 4.0f;
    float a = h * std::cos(angle);
    float b = h * std::sin(angle);
    // A particle thrown out of range by absurd file values (a mass near 0, a huge size or
    // velocity) collapses to a point: no non-number reaches the device.
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(a) || !std::isfinite(b)) {
        cx = cy = 0.0f;
        a = b = 0.0f;
    }
    // Unturned, the corners run top left, top right, bottom left, bottom right; the triangles of
    // FillIndexBuffer rely on this order.
    quad[0] = ParticleVertex{cx - a, cy - b, z, color, 0.0f, 0.0f};
    quad[1] = ParticleVertex{cx + b, cy - a, z, color, 1.0f, 0.0f};
    quad[2] = ParticleVertex{cx - b, cy + a, z, color, 0.0f, 1.0f};
    quad[3] = ParticleVertex{cx + a, cy + b, z, color, 1.0f, 1.0f};
}

tkParticleSystem::tkParticleSystem(IDirect3DDevice8* device) : device_(device), pool_(POOL_SIZE) {
    batches_.reserve(64);
    records_.reserve(64);
    CreateMesh();
}

tkParticleSystem::~tkParticleSystem() {
    // The loop stands on the current list node, so DetachFromSystem must not remove the emitter
    // from this list.
    for (Emitter* emitter : emitters_) emitter->DetachFromSystem();
}

void tkParticleSystem::CreateMesh() {
    mesh_ = D3DXMesh::Create(MESH_FACES, MESH_VERTICES, D3DXMESH_DYNAMIC, PARTICLE_FVF, device_);
    if (!mesh_) throw PS_ERROR_CREATE_MESH;
}

// The value stays set after Update, so a second Update without a new call here adds the same time
// again.
void tkParticleSystem::SetDeltaTime(float seconds) { pendingTime_ = seconds; }

void tkParticleSystem::FillIndexBuffer() {
    if (!mesh_) throw PS_ERROR_NO_MESH;
    BYTE* data = nullptr;
    // Discarding drops the old contents, so the indices of every quad in the pool are written
    // below.
    if (FAILED(mesh_->LockIndexBuffer(D3DLOCK_DISCARD, &data)) || !data) throw PS_ERROR_LOCK_INDICES;
    uint16_t* indices = reinterpret_cast<uint16_t*>(data);
    for (int q = 0; q < POOL_SIZE; ++q) {
        const uint16_t v = static_cast<uint16_t>(4 * q);
        uint16_t* i = indices + 6 * q;
        // Quad 1 gets 4, 5, 7 and 4, 7, 6. The highest vertex number, 11999, fits 16 bits.
        i[0] = v;
        i[1] = static_cast<uint16_t>(v + 1);
        i[2] = static_cast<uint16_t>(v + 3);
        i[3] = v;
        i[4] = static_cast<uint16_t>(v + 3);
        i[5] = static_cast<uint16_t>(v + 2);
    }
    mesh_->UnlockIndexBuffer();
}

void tkParticleSystem::ReleaseMesh() { mesh_.reset(); }

void tkParticleSystem::RestoreMesh() {
    if (!mesh_) CreateMesh();
}

void tkParticleSystem::AddEmitter(Emitter* emitter) { emitters_.push_back(emitter); }

void tkParticleSystem::RemoveEmitter(Emitter* emitter) {
    // Update reads the emitter of bound particles, so no slot may keep a pointer to one that is
    // going away.
    for (Particle& p : pool_)
        if (p.emitter == emitter) p.emitter = nullptr;
    emitters_.remove(emitter);
}

void tkParticleSystem::Clear() {
    // Age equal to life time leaves no life, which frees the slot for Emit.
    for (Particle& p : pool_) p.age = p.lifeTime;
    // Zero is the value that makes Emit's due test pass at once.
    for (Emitter* emitter : emitters_) emitter->lastEmissionTime = 0.0f;
    // The batches would still count the ended particles until the next step, and the
    // records would point at quads the next vertex fill no longer writes.
    batches_.clear();
    records_.clear();
    liveTotal_ = 0;
}

void tkParticleSystem::Update() {
    // Without a mesh no time is gathered, so the particles stand still until it is restored.
    if (!mesh_) return;
    // When no step is due, the batches of the last step are kept and the quads are still written
    // again, which lets bound particles follow their emitter between steps.
    Simulate(pendingTime_);

    int total = 0;
    // Counts 3, 0 and 5 give starts 0, 3 and 3 and a total of 8.
    for (ParticleBatch& batch : batches_) {
        batch.start = total;
        total += batch.count;
    }
    liveTotal_ = total;

    BYTE* data = nullptr;
    if (FAILED(mesh_->LockVertexBuffer(D3DLOCK_DISCARD, &data)) || !data) {
        // Nothing was written into the discarded buffer: nothing may be drawn from it.
        records_.clear();
        return;
    }
    ParticleVertex* vertices = reinterpret_cast<ParticleVertex*>(data);
    int written = 0;
    for (int slot = 0; slot < POOL_SIZE && written < liveTotal_; ++slot) {
        Particle& p = pool_[static_cast<size_t>(slot)];
        if (!p.IsAlive() || p.batchIndex < 0 || p.batchIndex >= static_cast<int>(batches_.size())) continue;
        ParticleBatch& batch = batches_[static_cast<size_t>(p.batchIndex)];
        // Taking the batch's next quad keeps its quads side by side although its particles are
        // scattered over the pool.
        const int k = batch.start++;
        if (k < 0 || k >= POOL_SIZE) continue;
        // Once the emitter is disabled or gone, the particle keeps the last origin it was given.
        if (p.boundToEmitter && p.emitter && p.emitter->IsEnabled()) {
            p.originX = static_cast<float>(p.emitter->x) + static_cast<float>(p.emitter->ShiftX) * p.emitter->scaleX;
            p.originY = static_cast<float>(p.emitter->y) + static_cast<float>(p.emitter->ShiftY) * p.emitter->scaleY;
        }
        WriteParticleQuad(vertices + 4 * k, p.originX + p.offsetX, p.originY + p.offsetY, 0.0f,
                          PackParticleColor(p.color), p.size, p.spin);
        ++written;
    }
    mesh_->UnlockVertexBuffer();

    records_.clear();
    int s = 0;
    // The fill moved each start to its batch's end, so the ranges are counted anew. With counts 3
    // and 5 the second record has first vertex 12, 20 vertices, first triangle 6 and 10 triangles.
    for (ParticleBatch& batch : batches_) {
        const int c = batch.count;
        records_.push_back(ParticleDrawRecord{4 * s, 4 * c, 2 * s, 2 * c, !batch.darkShading, batch.textureId, batch.layer});
        batch.start = s;
        s += c;
    }
}

void tkParticleSystem::Simulate(float seconds) {
    gatheredTime_ += seconds;
    // All gathered time goes into one step: 0.1 s makes a single step of 0.1 s, not three of 0.03
    // s.
    if (gatheredTime_ + STEP_TOLERANCE < STEP_SECONDS) return;

    // The emitters of one step share this cursor, so each resumes the search for free slots where
    // the one before stopped.
    spawnCursor_ = 0;
    for (Emitter* emitter : emitters_) Emit(*emitter);

    batches_.clear();
    for (Particle& p : pool_) {
        if (!p.IsAlive()) continue;
        p.Update(gatheredTime_);
        p.batchIndex = AddToBatch(p.textureId, p.layer, p.darkShading, true);
        // A particle that ended in this step is counted out again; its batch may stay in the list
        // with count 0.
        if (!p.IsAlive() && p.batchIndex != -1) AddToBatch(p.textureId, p.layer, p.darkShading, false);
    }

    systemTime_ += gatheredTime_;
    gatheredTime_ = 0.0f;
}

void tkParticleSystem::Emit(Emitter& emitter) {
    const float now = systemTime_;
    if (!(now > emitter.lastEmissionTime + emitter.EmitInterval || emitter.lastEmissionTime == 0.0f)) return;

    if (emitter.IsEnabled() && emitter.ParticlesPerEmit > 0 && emitter.BurstSize > 0) {
        // At most a pool's worth: more could never be placed, and a particle that is dead
        // at birth frees its slot again at once.
        const int64_t wanted = static_cast<int64_t>(emitter.ParticlesPerEmit) * emitter.BurstSize;
        // 100 particles in bursts of 50 ask for 5000 and are cut to 3000; the 64-bit product
        // cannot overflow.
        const int n = static_cast<int>(std::min<int64_t>(wanted, POOL_SIZE));
        const int burst = emitter.BurstSize;
        int placed = 0;
        Particle* previous = nullptr;
        for (int slot = spawnCursor_; slot < POOL_SIZE && placed < n; ++slot) {
            Particle& p = pool_[static_cast<size_t>(slot)];
            if (p.IsAlive()) continue;
            // With BurstSize 3, placements 0, 3, 6 are spawned afresh; the two after each are
            // copies, each starting BurstDelay later than the one before.
            if (placed % burst == 0 || !previous) {
                emitter.Spawn(p);
            } else {
                p = *previous;
                p.startDelay = previous->startDelay + emitter.BurstDelay;
            }
            previous = &p;
            spawnCursor_ = slot;
            ++placed;
            // The slot may be taken again when its particle is dead at birth.
            --slot;
        }
    }
    // Runs for every emitter that is due, even a disabled one or one that found no free slot.
    emitter.UpdateCycle(now);
}

// Returns the index of the batch with this key, adding it if needed. A new batch starts at count 1
// whatever countIn says, so counting out needs a key that was counted in before.
int tkParticleSystem::AddToBatch(int textureId, int layer, bool darkShading, bool countIn) {
    const int count = static_cast<int>(batches_.size());
    auto matches = [&](const ParticleBatch& b) {
        return b.textureId == textureId && b.layer == layer && b.darkShading == darkShading;
    };
    // Neighbouring slots mostly come from one emitter: try the batch of the last call first.
    // Keys are unique in the list, so a hit there is the first batch with the key.
    int found = -1;
    if (lastBatch_ >= 0 && lastBatch_ < count && matches(batches_[static_cast<size_t>(lastBatch_)]))
        found = lastBatch_;
    for (int i = 0; found < 0 && i < count; ++i)
        if (matches(batches_[static_cast<size_t>(i)])) found = i;
    if (found < 0) {
        batches_.push_back(ParticleBatch{textureId, 1, 0, layer, darkShading});
        lastBatch_ = count;
        return count;
    }
    ParticleBatch& batch = batches_[static_cast<size_t>(found)];
    if (countIn)
        ++batch.count;
    else if (batch.count > 0)
        --batch.count;
    lastBatch_ = found;
    return found;
}

// With 2 as the last drawn layer, a call with 5 draws layers 3, 4 and 5. The device is left with
// the mesh's buffers and a particle texture, so sprite drawing needs Gfx_RestoreSpriteState
// afterwards.
void tkParticleSystem::DrawLayer(int layer) {
    if (mesh_ && device_) {
        device_->SetStreamSource(0, mesh_->GetVertexBuffer(), sizeof(ParticleVertex));
        device_->SetIndices(mesh_->GetIndexBuffer(), 0);
        device_->SetVertexShader(mesh_->GetFVF());
        auto inRange = [&](const ParticleDrawRecord& r) { return r.layer > lastDrawnLayer_ && r.layer <= layer; };
        // Additive glows first, then the dark-shaded (alpha-blended) records over them.
        Gfx_ApplyBlendFlags(0);
        for (const ParticleDrawRecord& record : records_)
            if (record.additive && inRange(record)) DrawRecord(record);
        Gfx_ApplyBlendFlags(GfxBlend::ALPHA_BLEND);
        for (const ParticleDrawRecord& record : records_)
            if (!record.additive && inRange(record)) DrawRecord(record);
    }
    lastDrawnLayer_ = layer;
}

void tkParticleSystem::DrawRecord(const ParticleDrawRecord& record) {
    device_->SetTexture(0, Gfx_GetTextureBank()->GetTextureById(record.textureId));
    if (record.vertexCount <= 0 || record.triangleCount <= 0) return;
    // The indices already hold absolute vertex numbers; three indices per triangle turn first
    // triangle 6 into start index 18.
    device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, static_cast<UINT>(record.firstVertex),
                                  static_cast<UINT>(record.vertexCount), static_cast<UINT>(record.firstTriangle) * 3,
                                  static_cast<UINT>(record.triangleCount));
}
