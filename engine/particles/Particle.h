#pragma once
// One slot of the particle pool. Slots are never moved; a slot is reused as soon as its
// particle is no longer alive, and its curves keep their key storage between uses.

#include "engine/particles/ColorCurve.h"
#include "engine/particles/LifeCurve.h"

class Emitter;

struct Particle {
    bool IsAlive() const { return lifeTime - age > 0.0f; }
    // Ages the particle and evaluates its curves; spawning calls it with 0.
    void Update(float seconds);

    LifeCurve spinCurve;
    LifeCurve massCurve;
    LifeCurve sizeCurve;
    ColorCurve colorCurve;
    float dirX = 0.0f, dirY = 0.0f;  // unit direction at birth, turned by the wobble
    float speed = 0.0f;              // current value of the velocity curve, pixels per second
    float velX = 0.0f, velY = 0.0f;
    LifeCurve velocityCurve;
    LifeCurve motionCurve;
    float originX = 0.0f, originY = 0.0f;  // birth point; the drawn centre is origin + offset
    float offsetX = 0.0f, offsetY = 0.0f;
    float forceX = 0.0f, forceY = 0.0f;
    ColorF color;
    float age = 0.0f;
    float lifeTime = 0.0f;
    float startDelay = 0.0f;
    float size = 0.0f;  // half the side of the square, pixels
    float mass = 1.0f;
    float spin = 0.0f;  // turns
    float spinOffset = 0.0f;
    int textureId = 0;
    bool darkShading = false;
    Emitter* emitter = nullptr;  // null once that emitter is destroyed
    int layer = 0;
    int batchIndex = -1;
    bool boundToEmitter = false;
};
