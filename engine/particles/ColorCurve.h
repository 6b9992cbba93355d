#pragma once
// A colour keyed over a particle's life fraction; r, g, b and a are interpolated together.

#include "engine/particles/ParticleColor.h"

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

    std::vector<ColorKey> keys;
    int cursor = 1;
    float scale = 1.0f;
};
