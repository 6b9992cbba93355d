#pragma once
// A value keyed over a particle's life fraction (0 at birth, 1 at death), linearly
// interpolated between keys.

#include <cstddef>
#include <vector>

struct LifeKey {
    float time = 0.0f;
    float value = 0.0f;
};

class LifeCurve {
public:
    // Copies keep the cursor and scale of their source; Emitter's copy resets them itself.
    void AddKey(float value, float time);
    // Removes every key; the storage is kept for the next keys.
    void Clear();
    // Replaces this curve's keys by the other's without giving up this curve's storage (the
    // particle pool copies curves on every spawn), cursor 1, the given scale.
    void CopyKeysFrom(const LifeCurve& other, float newScale);
    // The cursor only moves forward: a particle's life fraction only grows.
    float Evaluate(float t);

    std::vector<LifeKey> keys;
    int cursor = 1;
    float scale = 1.0f;
};

// Inline: the particle walk evaluates five curves per particle and step.
inline float LifeCurve::Evaluate(float t) {
    const size_t count = keys.size();
    // A curve left without keys (a count of 0 in its file) stands at 0.
    if (count == 0) return 0.0f;
    if (count == 1) return keys[0].value * scale;
    if (cursor < 1) cursor = 1;
    for (size_t i = static_cast<size_t>(cursor); i < count; ++i) {
        if (t < keys[i].time) {
            cursor = static_cast<int>(i);
            const LifeKey& a = keys[i - 1];
            const LifeKey& b = keys[i];
            const float span = b.time - a.time;
            // Two keys at one time make a step, not a division by zero.
            if (span == 0.0f) return a.value * scale;
            return scale * (a.value + (t - a.time) / span * (b.value - a.value));
        }
    }
    return keys[count - 1].value * scale;
}
