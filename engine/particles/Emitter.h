#pragma once
// A particle emitter: the parameters an effect file sets (EmitterParams) and the run-time
// state of one live emitter. Templates in the effect library are never attached; live
// copies belong to an effect sprite and are attached to the one particle system.

#include "engine/particles/ColorCurve.h"
#include "engine/particles/LifeCurve.h"

#include <string>

class tkParticleSystem;
struct Particle;

// x × percent / 100 × ((r mod 20000 − 10000) / 10000), r a fresh number of the runtime
// generator: a value within ±percent % of x.
float RandomVariation(float x, int percent);

struct EmitterParams {
    EmitterParams();

    float EmitInterval = 0.01f;
    int ParticlesPerEmit = 1;
    float CycleInterval = 1.0f;
    int CycleVariation = 0;
    int EmitsPerCycle = 1;
    bool UseCycle = false;
    bool SingleEmit = false;
    float ScatterAngle[2] = {60.0f, 0.0f};  // degrees: turn on the screen, tilt away from it
    int EmitterType = 0;                    // 0 point, 1 segment, 2 circle
    float Point[2] = {0.0f, 0.0f};
    float Radius = 100.0f;
    float PartLifeTime = 5.0f;
    int PartRandomness = 100;
    int BurstSize = 1;
    float BurstDelay = 0.01f;
    bool BindToEmitter = false;
    float Force[2] = {0.0f, 0.0f};
    int ShiftX = 0, ShiftY = 0;
    float VelocityDir[2] = {0.0f, 1.0f};  // +y points down
    float Velocity = 300.0f;
    int VelocityVariation = 0;
    LifeCurve VelocityOverLife;
    LifeCurve MotionOverLife;
    int MotionVariation = 0;
    LifeCurve SpinOverLife;
    int SpinVariation = 100;
    LifeCurve SizeOverLife;
    int SizeVariation = 0;
    ColorCurve PartColor;
    LifeCurve PartMass;
};

struct SpawnPoint {
    float x = 0.0f, y = 0.0f;
};

class Emitter : public EmitterParams {
public:
    Emitter();
    // Copies every field; the curves' cursors start at 1 and their scales at 1.0. The copy
    // is not attached to any system: whoever copies attaches it.
    Emitter(const Emitter& other);
    Emitter& operator=(const Emitter&) = delete;
    // Leaves its particle system when attached; its particles live on.
    ~Emitter();

    void AttachToSystem(tkParticleSystem* system);
    // Called by a particle system that goes away before its emitters.
    void DetachFromSystem() { system_ = nullptr; }
    tkParticleSystem* GetSystem() const { return system_; }

    void SetPosition(int x, int y);
    void SetScale(float sx, float sy);
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return enabled_; }

    // Keeps the part of the name after its last "/" or "\".
    void SetTextureName(const std::string& name);
    // texture id := the texture bank's particle texture id for the name (the bank loads the
    // texture from its particle folder the first time it meets the name).
    void ResolveTexture();

    void Spawn(Particle& slot);
    SpawnPoint SpawnOffset();
    void UpdateCycle(float systemTime);

    int x = 0, y = 0;
    float scaleX = 1.0f, scaleY = 1.0f;
    float lastEmissionTime = 0.0f;  // 0: emit at the next simulation step
    int cycleCounter = 0;
    bool IsUseDarkShading = false;
    int textureId = 0;
    std::string textureName;
    int layer = 0;
    bool ReColor = false;  // read and kept; nothing depends on it

private:
    tkParticleSystem* system_ = nullptr;
    bool enabled_ = true;
};
