#include "engine/particles/ColorCurve.h"

#include <cstddef>

namespace {

ColorF Scaled(const ColorKey& key, float scale) {
    return ColorF{key.r * scale, key.g * scale, key.b * scale, key.a * scale};
}

}  // namespace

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

ColorF ColorCurve::Evaluate(float t) {
    const size_t count = keys.size();
    if (count == 0) return ColorF{0.0f, 0.0f, 0.0f, 0.0f};
    if (count == 1) return Scaled(keys[0], scale);
    if (cursor < 1) cursor = 1;
    for (size_t i = static_cast<size_t>(cursor); i < count; ++i) {
        if (t < keys[i].time) {
            cursor = static_cast<int>(i);
            const ColorKey& a = keys[i - 1];
            const ColorKey& b = keys[i];
            const float span = b.time - a.time;
            if (span == 0.0f) return Scaled(a, scale);
            const float f = (t - a.time) / span;
            return ColorF{scale * (a.r + f * (b.r - a.r)), scale * (a.g + f * (b.g - a.g)),
                          scale * (a.b + f * (b.b - a.b)), scale * (a.a + f * (b.a - a.a))};
        }
    }
    return Scaled(keys[count - 1], scale);
}
