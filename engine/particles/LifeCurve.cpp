#include "engine/particles/LifeCurve.h"

#include <cstddef>

void LifeCurve::AddKey(float value, float time) { keys.push_back(LifeKey{time, value}); }

void LifeCurve::Clear() {
    keys.clear();
    cursor = 1;
}

void LifeCurve::CopyKeysFrom(const LifeCurve& other, float newScale) {
    keys.assign(other.keys.begin(), other.keys.end());
    cursor = 1;
    scale = newScale;
}

float LifeCurve::Evaluate(float t) {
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
