#pragma once
// Four floats r, g, b, a, each meant in 0..1.

struct ColorF {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    void Set(float nr, float ng, float nb, float na) {
        r = nr;
        g = ng;
        b = nb;
        a = na;
    }
};
