#pragma once
// A value keyed over a particle's life fraction (0 at birth, 1 at death), linearly
// interpolated between keys.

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
