#include "engine/particles/Particle.h"

#include "platform/crt/CrtRandom.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float DEGREES_TO_RADIANS = std::numbers::pi_v<float> / 180.0f;

// (r mod 360 - 180) degrees in radians, r a fresh number of the runtime generator.
float RandomWobbleAngle() {
    return static_cast<float>(crt::rand() % 360 - 180) * DEGREES_TO_RADIANS;
}

}  // namespace

void Particle::Update(float seconds) {
    float time = seconds;
    if (startDelay > 0.0f) {
        if (startDelay >= time) {
            startDelay -= time;
            return;
        }
        time -= startDelay;
        startDelay = 0.0f;
    }

    age += time;
    // A life time of 0 or less (or one that is not a number) ends the particle at once; the
    // fraction then stands at its end instead of dividing by zero.
    float t = 1.0f;
    if (lifeTime > 0.0f) {
        t = age / lifeTime;
        if (!(t >= 0.0f)) t = 0.0f;
        if (t > 1.0f) t = 1.0f;
    }

    spin = spinCurve.Evaluate(t) + spinOffset;
    size = sizeCurve.Evaluate(t);
    color = colorCurve.Evaluate(t);

    const float m = motionCurve.Evaluate(t);
    if (m != 0.0f) {
        const float strength = m * time;
        const float yaw = RandomWobbleAngle() * strength;
        const float pitch = RandomWobbleAngle() * strength;
        const float roll = RandomWobbleAngle() * strength;
        // Direct3D's yaw-pitch-roll rotation applied to (x, y, 0): roll about the screen
        // normal, then pitch, then yaw; turning out of the screen shortens the direction.
        const float a = dirX * std::cos(roll) - dirY * std::sin(roll);
        const float b = dirX * std::sin(roll) + dirY * std::cos(roll);
        const float x = a * std::cos(yaw) + b * std::sin(pitch) * std::sin(yaw);
        const float y = b * std::cos(pitch);
        // An absurd wobble strength from an effect file gives angles that are not numbers;
        // the particle then keeps its direction rather than losing it.
        if (std::isfinite(x) && std::isfinite(y)) {
            dirX = x;
            dirY = y;
        }
    }

    speed = velocityCurve.Evaluate(t);
    mass = massCurve.Evaluate(t);
    if (mass >= 1000000.0f) return;

    velX = speed * dirX;
    velY = speed * dirY;
    if (mass != 0.0f) {
        velX += forceX / mass * age;
        velY += forceY / mass * age;
    }
    offsetX += velX * time;
    offsetY += velY * time;
}
