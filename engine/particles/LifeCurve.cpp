/*
 * Edits a curve's keys: AddKey takes value before time, and Clear restarts the cursor but keeps
 * the scale.
 */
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
