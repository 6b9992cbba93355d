#pragma once
// A colour of four floats, each meant in 0..1.

struct ColorF {
    float r = 0, g = 0, b = 0, a = 0;
    void Set(float red, float green, float blue, float alpha) {
        r = red;
        g = green;
        b = blue;
        a = alpha;
    }
};
