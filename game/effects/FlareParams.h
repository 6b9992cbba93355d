#pragma once
// The limits of a flare's random walk. Users change the public fields after
// CAbstractFlare::Create; every clamp raises a value to its lower bound first and then cuts it to
// its upper bound, so a lower bound set above the upper one leaves the upper one in force.

#include <numbers>

struct FlareParams {
    float angleMax = std::numbers::pi_v<float>;
    float angleMin = -std::numbers::pi_v<float>;
    float angularVelocityMax = 0.03f;
    float angularVelocityMin = -0.03f;
    // Largest change of the angular velocity in one tick.
    float angularStep = 0.002f;
    float alphaMax = 128.0f;
    float alphaMin = 64.0f;
    float alphaVelocityMax = 2.0f;
    float alphaVelocityMin = -2.0f;
    float alphaStep = 0.2f;
    float scaleMax = 1.0f;
    float scaleMinRunning = 0.5f;
    float scaleVelocityMax = 0.03f;
    float scaleVelocityMin = -0.03f;
    float scaleStep = 0.02f;
    float scaleMinFading = 0.5f;
    // A fading copy counts as gone below scaleMinFading + fadeMargin.
    float fadeMargin = 0.05f;
};

// Raises to the lower bound, then cuts to the upper: the upper bound wins when they cross.
inline float ClampFlare(float value, float lower, float upper) {
    if (value < lower) value = lower;
    if (value > upper) value = upper;
    return value;
}
