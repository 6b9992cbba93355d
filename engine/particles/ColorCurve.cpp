/*
 * Edits a colour curve's keys; clearing or copying also returns the cursor to 1, where the first
 * segment ends.
 */
#include "engine/particles/ColorCurve.h"

void ColorCurve::AddKey(const ColorF& color, float time) {
    keys.push_back(ColorKey{time, color.r, color.g, color.b, color.a});
}

void ColorCurve::Clear() {
    keys.clear();
    cursor = 1;
}

void ColorCurve::CopyKeysFrom(const ColorCurve& other, float newScale) {
    keys.assign(other.keys.begin(), other.keys.end());
    cursor = 1;
    scale = newScale;
}
