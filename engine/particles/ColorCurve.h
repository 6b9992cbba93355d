/*
 * Holds colour keys and blends between neighbours for a time that grows from call to call.
 * Evaluate resumes its search at the cursor left by the previous call, so going back in time needs
 * the cursor put back to 1.
 */
#pragma once
// A colour keyed over a particle's life fraction; r, g, b and a are interpolated together.

#include "engine/particles/ParticleColor.h"

#include <cstddef>
#include <vector>

struct ColorKey {
    float time = 0.0f;
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

class ColorCurve {
public:
    void AddKey(const ColorF& color, float time);
    void Clear();
    void CopyKeysFrom(const ColorCurve& other, float newScale);
    ColorF Evaluate(float t);

    // Kept in the order added and never sorted; Evaluate expects rising times.
    std::vector<ColorKey> keys;
    int cursor = 1;
    float scale = 1.0f;
};

inline ColorF ScaledKey(const ColorKey& key, float scale) {
    return ColorF{key.r * scale, key.g * scale, key.b * scale, key.a * scale};
}

// Inline: evaluated for every particle at every step.
inline ColorF ColorCurve::Evaluate(float t) {
    const size_t count = keys.size();
    if (count == 0) return ColorF{0.0f, 0.0f, 0.0f, 0.0f};
    if (count == 1) return ScaledKey(keys[0], scale);
    if (cursor < 1) cursor = 1;
    for (size_t i = static_cast<size_t>(cursor); i < count; ++i) {
        if (t < keys[i].time) {
            cursor = static_cast<int>(i);
            const ColorKey& a = keys[i - 1];
            const ColorKey& b = keys[i];
            const float span = b.time - a.time;
            // Two keys at one time would divide by zero below.
            if (span == 0.0f) return ScaledKey(a, scale);
            // Keys at 0 and 0.5 with t = 0.125 give f = 0.25.
            const float f = (t - a.time) / span;
            return ColorF{scale * (a.r + f * (b.r - a.r)), scale * (a.g + f * (b.g - a.g)),
                          scale * (a.b + f * (b.b - a.b)), scale * (a.a + f * (b.a - a.a))};
        }
    }
    // No key from the cursor on lies after t, so the last colour holds.
    return ScaledKey(keys[count - 1], scale);
}
