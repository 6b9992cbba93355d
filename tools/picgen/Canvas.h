#pragma once
// An RGBA picture in floats (straight alpha, 0..1) with source-over painting. Shapes are drawn
// from signed distance functions (negative inside, in pixels), which gives every edge the same
// one-pixel anti-aliasing and lets paints shade by the distance to the edge (bevels, rims).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

inline Rgba Hex(uint32_t rgb, float a = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float SmoothStep(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
inline Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Mixes the colour only, keeping a's alpha.
inline Rgba MixRgb(Rgba a, Rgba b, float t) {
    Rgba m = Mix(a, b, t);
    m.a = a.a;
    return m;
}
inline Rgba Lighter(Rgba c, float t) { return MixRgb(c, {1, 1, 1, 1}, t); }
inline Rgba Darker(Rgba c, float t) { return MixRgb(c, {0, 0, 0, 1}, t); }
inline Rgba WithAlpha(Rgba c, float a) {
    c.a = a;
    return c;
}
inline Rgba Shade(Rgba c, float k) {
    return {Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k), c.a};
}
// Hue 0..360, saturation and value 0..1.
Rgba Hsv(float h, float s, float v, float a = 1.0f);

class Canvas {
public:
    Canvas() = default;
    Canvas(int w, int h, Rgba fill = {});

    int W() const { return w_; }
    int H() const { return h_; }
    Rgba& At(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
    const Rgba& At(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

    // Source-over of c (its alpha already holds the coverage).
    void Blend(int x, int y, Rgba c) {
        if (!Inside(x, y) || c.a <= 0) return;
        Rgba& d = At(x, y);
        float a = c.a + d.a * (1 - c.a);
        if (a <= 0) return;
        float k = d.a * (1 - c.a);
        d.r = (c.r * c.a + d.r * k) / a;
        d.g = (c.g * c.a + d.g * k) / a;
        d.b = (c.b * c.a + d.b * k) / a;
        d.a = a;
    }

    // Calls paint(px, py) at the centre of every pixel of the box and blends the result.
    template <class Fn>
    void Paint(float x0, float y0, float x1, float y1, Fn&& paint) {
        int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
        int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
        int ix1 = std::min(w_, static_cast<int>(std::ceil(x1)));
        int iy1 = std::min(h_, static_cast<int>(std::ceil(y1)));
        for (int y = iy0; y < iy1; ++y)
            for (int x = ix0; x < ix1; ++x) Blend(x, y, paint(x + 0.5f, y + 0.5f));
    }
    void PaintAll(auto&& paint) { Paint(0, 0, static_cast<float>(w_), static_cast<float>(h_), paint); }

    // Fills the shape sdf(px, py) < 0 with paint(px, py, d), anti-aliased over one pixel.
    template <class Sdf, class Fill>
    void Shape(float x0, float y0, float x1, float y1, Sdf&& sdf, Fill&& fill) {
        Paint(x0 - 1, y0 - 1, x1 + 1, y1 + 1, [&](float px, float py) {
            float d = sdf(px, py);
            float cov = Clamp01(0.5f - d);
            if (cov <= 0) return Rgba{};
            Rgba c = fill(px, py, d);
            c.a *= cov;
            return c;
        });
    }
    // The shape filled with one colour.
    template <class Sdf>
    void Solid(float x0, float y0, float x1, float y1, Sdf&& sdf, Rgba colour) {
        Shape(x0, y0, x1, y1, sdf, [&](float, float, float) { return colour; });
    }

    // Straight copy of src into this picture's box at (dx, dy) (no blending).
    void Copy(const Canvas& src, int dx, int dy);
    // src composited at (dx, dy) with an extra opacity.
    void Draw(const Canvas& src, int dx, int dy, float opacity = 1.0f);
    // src drawn scaled into the box (x, y, w, h) with bilinear sampling.
    void DrawScaled(const Canvas& src, float x, float y, float w, float h, float opacity = 1.0f);
    // An area-averaged copy at another size (premultiplied, so edges keep their colour).
    Canvas Resized(int w, int h) const;
    // Gaussian-like blur (three box passes) of the whole picture.
    void Blur(float radius);
    // Multiplies every alpha.
    void Fade(float k);

    // 8-bit RGBA rows. Fully transparent pixels take the colour of their visible neighbours,
    // so that filtered scaling does not pull a dark fringe into the edges.
    std::vector<uint8_t> ToRgba8() const;

private:
    int w_ = 0, h_ = 0;
    std::vector<Rgba> px_;
};
