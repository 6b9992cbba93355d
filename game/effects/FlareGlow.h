#pragma once
// One copy of a flare's glow picture: its own slide show (whose picture sprite is the copy) and
// the walk's current values.

#include "engine/scene/ActorHolder.h"

class PckSprite;

class FlareGlow {
public:
    // Makes the copy's slide show; it runs no commands, only its sprite is used.
    FlareGlow();
    // Kills the slide show, which takes the sprite with it.
    ~FlareGlow() = default;
    FlareGlow(const FlareGlow&) = delete;
    FlareGlow& operator=(const FlareGlow&) = delete;

    PckSprite* GetSprite() const;

    ActorHolder show;
    float angle = 0.0f;  // radians
    float angularVelocity = 0.0f;
    float alpha = 0.0f;
    float alphaVelocity = 0.0f;
    float scale = 0.5f;
    float scaleVelocity = 0.0f;
};
