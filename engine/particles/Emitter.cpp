/*
 * Turns an emitter's parameters into particles and keeps its emission timing. Spawn fills one
 * particle slot with random variations, scaled copies of the curves and a start position and
 * direction, then runs a first update on it. UpdateCycle records the time of an emission and
 * pushes it into the future when a cycle is complete. The variations come from one shared
 * generator, so adding, dropping or moving a draw changes the values that later draws get.
 */
#include "engine/particles/Emitter.h"

#include "engine/particles/Particle.h"
#include "engine/particles/tkParticleSystem.h"
#include "engine/render/Gfx.h"
#include "engine/render/TextureBank.h"
#include "platform/crt/CrtRandom.h"

#include <climits>
#include <cmath>
#include <numbers>

namespace {

constexpr float DEGREES_TO_RADIANS = std::numbers::pi_v<float> / 180.0f;

// Truncation toward zero that stays defined for values outside int's range.
int TruncToInt(float value) {
    // Only a NaN differs from itself; converting it to int would be undefined.
    if (!(value == value)) return 0;
    // As a float this constant rounds up to 2147483648, the first value that no longer fits.
    if (value >= 2147483647.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}

// A turn of (r mod range) degrees when the range is at least one degree; no number is
// drawn otherwise.
float RandomTurn(float rangeDegrees) {
    const int range = TruncToInt(rangeDegrees);
    if (range <= 0) return 0.0f;
    // Whole degrees only: a range of 60 gives at most 59.
    return static_cast<float>(crt::rand() % range) * DEGREES_TO_RADIANS;
}

}  // namespace

float RandomVariation(float x, int percent) {
    // Drawn even when percent is 0, so the number sequence does not depend on the parameters. With
    // x = 300, percent = 10 and r = 15000 the result is 30 × 0.5 = 15.
    const int r = crt::rand();
    const float result =
        x * static_cast<float>(percent) / 100.0f * (static_cast<float>(r % 20000 - 10000) / 10000.0f);
    // Absurd file values (a huge life time times a huge percentage) must not turn into a
    // non-number that later reaches a colour or a position.
    return std::isfinite(result) ? result : 0.0f;
}

// These keys apply until a file names the curve, which clears them first.
EmitterParams::EmitterParams() {
    VelocityOverLife.AddKey(1.0f, 0.0f);
    MotionOverLife.AddKey(0.0f, 0.0f);
    SpinOverLife.AddKey(0.0f, 0.0f);
    SizeOverLife.AddKey(0.2f, 0.0f);
    SizeOverLife.AddKey(0.5f, 0.5f);
    SizeOverLife.AddKey(0.3f, 1.0f);
    PartColor.AddKey(ColorF{1.0f, 0.0f, 0.0f, 1.0f}, 0.0f);
    PartColor.AddKey(ColorF{0.0f, 1.0f, 0.0f, 1.0f}, 0.5f);
    PartColor.AddKey(ColorF{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f);
    PartMass.AddKey(1.0f, 0.0f);
    PartMass.AddKey(2.0f, 0.5f);
    PartMass.AddKey(4.0f, 1.0f);
}

Emitter::Emitter() = default;

Emitter::Emitter(const Emitter& other)
    : EmitterParams(other),
      x(other.x),
      y(other.y),
      scaleX(other.scaleX),
      scaleY(other.scaleY),
      lastEmissionTime(other.lastEmissionTime),
      cycleCounter(other.cycleCounter),
      IsUseDarkShading(other.IsUseDarkShading),
      textureId(other.textureId),
      textureName(other.textureName),
      layer(other.layer),
      ReColor(other.ReColor),
      system_(nullptr),
      enabled_(other.enabled_) {
    // The base copy brought the source's cursors and scales along; a cursor left further on would
    // skip the early keys.
    for (LifeCurve* curve : {&VelocityOverLife, &MotionOverLife, &SpinOverLife, &SizeOverLife, &PartMass}) {
        curve->cursor = 1;
        curve->scale = 1.0f;
    }
    PartColor.cursor = 1;
    PartColor.scale = 1.0f;
}

Emitter::~Emitter() {
    // Takes the system's pointer to this emitter away before it dangles.
    if (system_) system_->RemoveEmitter(this);
}

void Emitter::AttachToSystem(tkParticleSystem* system) {
    if (!system) return;
    system_ = system;
    system->AddEmitter(this);
}

void Emitter::SetPosition(int newX, int newY) {
    x = newX;
    y = newY;
}

void Emitter::SetScale(float sx, float sy) {
    scaleX = sx;
    scaleY = sy;
}

void Emitter::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (enabled) lastEmissionTime = 0.0f;
}

void Emitter::SetTextureName(const std::string& name) {
    const size_t cut = name.find_last_of("/\\");
    textureName = cut == std::string::npos ? name : name.substr(cut + 1);
}

SpawnPoint Emitter::SpawnOffset() {
    SpawnPoint point;
    if (EmitterType == 1) {
        // f runs from 0 to 0.99 in steps of 0.01, so the segment's far end itself is not reached.
        const float f = static_cast<float>(crt::rand() % 100) * 0.01f;
        point.x = Point[0] * f;
        point.y = Point[1] * f;
    } else if (EmitterType == 2) {
        const float vx = static_cast<float>(crt::rand() % 200 - 100);
        const float vy = static_cast<float>(crt::rand() % 200 - 100);
        const float length = std::sqrt(vx * vx + vy * vy);
        const float radius = Radius * scaleX;
        if (length > 0.0f) {
            // Dividing by the length puts the point on the circle's edge, not inside: 60 and 80
            // have length 100, so a radius of 50 gives (30, 40).
            point.x = vx / length * radius;
            point.y = vy / length * radius;
        } else {
            // Both numbers 0: no direction to normalise; the point below the centre.
            point.y = radius;
        }
    }
    return point;
}

void Emitter::Spawn(Particle& p) {
    const float sx = scaleX;
    const float sy = scaleY;

    p.age = 0.0f;
    // A slot freed by Clear still holds its old delay; a fresh particle starts at once.
    p.startDelay = 0.0f;
    // The defaults, 5 with a randomness of 100, give life times from 0 to just under 10.
    p.lifeTime = PartLifeTime + RandomVariation(PartLifeTime, PartRandomness);

    const SpawnPoint offset = SpawnOffset();
    p.offsetX = offset.x;
    p.offsetY = offset.y;
    p.originX = static_cast<float>(x) + static_cast<float>(ShiftX) * sx;
    p.originY = static_cast<float>(y) + static_cast<float>(ShiftY) * sy;

    float dx = VelocityDir[0];
    float dy = VelocityDir[1];
    const float length = std::sqrt(dx * dx + dy * dy);
    // A finite direction can still have an infinite length when its squares overflow, so both
    // tests are needed.
    if (length > 0.0f && std::isfinite(length)) {
        dx /= length;
        dy /= length;
    } else {
        // No direction given: straight down, the default direction of flight.
        dx = 0.0f;
        dy = 1.0f;
    }
    const float roll = RandomTurn(ScatterAngle[0]);
    const float tilt = RandomTurn(ScatterAngle[1]);
    // Rolls the direction in the screen plane: (0, 1) turned by 30 degrees becomes about (-0.5,
    // 0.87). The tilt then shortens only the x part.
    const float a = dx * std::cos(roll) - dy * std::sin(roll);
    const float b = dx * std::sin(roll) + dy * std::cos(roll);
    p.dirX = a * std::cos(tilt);
    p.dirY = b;

    p.velocityCurve.CopyKeysFrom(VelocityOverLife, (Velocity + RandomVariation(Velocity, VelocityVariation)) * sx);
    float motionScale = RandomVariation(1.0f, MotionVariation) + 1.0f;
    // A variation above 100 percent can take the scale below 0: 150 percent can give -1.5 + 1 =
    // -0.5, which becomes 0. The size scale below is held the same way.
    if (motionScale < 0.0f) motionScale = 0.0f;
    p.motionCurve.CopyKeysFrom(MotionOverLife, motionScale);
    p.colorCurve.CopyKeysFrom(PartColor, 1.0f);
    p.massCurve.CopyKeysFrom(PartMass, 1.0f);
    float sizeScale = RandomVariation(1.0f, SizeVariation) + 1.0f;
    if (sizeScale < 0.0f) sizeScale = 0.0f;
    p.sizeCurve.CopyKeysFrom(SizeOverLife, sizeScale * sx);
    // An even chance of spinning either way.
    const float sign = (crt::rand() & 1) ? 1.0f : -1.0f;
    p.spinCurve.CopyKeysFrom(SpinOverLife, sign * (RandomVariation(1.0f, SpinVariation) + 1.0f));
    p.spinOffset = RandomVariation(1.0f, SpinVariation);

    p.textureId = textureId;
    p.layer = layer;
    p.darkShading = IsUseDarkShading;
    p.boundToEmitter = BindToEmitter;
    p.forceX = Force[0] * sx;
    p.forceY = Force[1] * sx;
    p.emitter = this;

    // Comes last so that it sees the finished slot, with no time passed.
    p.Update(0.0f);
}

void Emitter::UpdateCycle(float systemTime) {
    lastEmissionTime = systemTime;
    if (!UseCycle) return;
    ++cycleCounter;
    if (cycleCounter != EmitsPerCycle) return;
    // The pause is what the emissions leave of the cycle: an interval of 1 with 10 emissions 0.01
    // apart leaves 0.9, plus the variation.
    float pause = CycleInterval - static_cast<float>(EmitsPerCycle) * EmitInterval +
                  RandomVariation(CycleInterval, CycleVariation);
    // Written as a negated test so that a NaN also becomes 0.
    if (!(pause >= 0.0f)) pause = 0.0f;
    lastEmissionTime += pause;
    cycleCounter = 0;
    // Reached only with UseCycle set, so SingleEmit has no effect without it.
    if (SingleEmit) SetEnabled(false);
}

void Emitter::ResolveTexture() { textureId = Gfx_GetTextureBank()->GetParticleTextureId(textureName); }
