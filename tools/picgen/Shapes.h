#pragma once
// Signed distance functions (negative inside, in pixels) and a deterministic noise.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

constexpr float kPi = 3.14159265358979f;

inline float Len(float x, float y) { return std::sqrt(x * x + y * y); }

inline float SdCircle(float px, float py, float cx, float cy, float r) { return Len(px - cx, py - cy) - r; }

// Box centred on (cx, cy) with half sizes (hw, hh) and corner radius rad.
inline float SdBox(float px, float py, float cx, float cy, float hw, float hh, float rad = 0) {
    float qx = std::fabs(px - cx) - hw + rad, qy = std::fabs(py - cy) - hh + rad;
    return Len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - rad;
}
// Box given by its corners.
inline float SdRect(float px, float py, float x0, float y0, float x1, float y1, float rad = 0) {
    return SdBox(px, py, (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, rad);
}

// An approximate ellipse distance, good enough for anti-aliasing.
inline float SdEllipse(float px, float py, float cx, float cy, float rx, float ry) {
    float dx = (px - cx) / rx, dy = (py - cy) / ry;
    float k = Len(dx, dy);
    if (k < 1e-6f) return -std::min(rx, ry);
    float grad = Len(dx / rx, dy / ry);
    return (k - 1) * k / std::max(grad * k, 1e-6f);
}

// Capsule of radius r around the segment a..b.
inline float SdSegment(float px, float py, float ax, float ay, float bx, float by, float r) {
    float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
    float h = std::clamp((pax * bax + pay * bay) / std::max(bax * bax + bay * bay, 1e-6f), 0.0f, 1.0f);
    return Len(pax - bax * h, pay - bay * h) - r;
}

struct Pt {
    float x, y;
};

inline float SdPolygon(float px, float py, const std::vector<Pt>& v) {
    float d = (px - v[0].x) * (px - v[0].x) + (py - v[0].y) * (py - v[0].y);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        float wx = px - v[i].x, wy = py - v[i].y;
        float h = std::clamp((wx * ex + wy * ey) / std::max(ex * ex + ey * ey, 1e-9f), 0.0f, 1.0f);
        float bx = wx - ex * h, by = wy - ey * h;
        d = std::min(d, bx * bx + by * by);
        bool c1 = py >= v[i].y, c2 = py < v[j].y, c3 = ex * wy > ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Regular star (or polygon when inner == outer * cos(pi/n)) points around (cx, cy).
inline std::vector<Pt> StarPoints(float cx, float cy, int n, float outer, float inner, float turn = -kPi / 2) {
    std::vector<Pt> p;
    for (int i = 0; i < 2 * n; ++i) {
        float a = turn + i * kPi / n;
        float r = (i % 2) ? inner : outer;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}
inline std::vector<Pt> RegularPoints(float cx, float cy, int n, float r, float turn = -kPi / 2) {
    std::vector<Pt> p;
    for (int i = 0; i < n; ++i) p.push_back({cx + r * std::cos(turn + i * 2 * kPi / n), cy + r * std::sin(turn + i * 2 * kPi / n)});
    return p;
}

// A heart of about size s (half width) centred on (cx, cy).
inline float SdHeart(float px, float py, float cx, float cy, float s) {
    float l = SdCircle(px, py, cx - s * 0.48f, cy - s * 0.28f, s * 0.52f);
    float r = SdCircle(px, py, cx + s * 0.48f, cy - s * 0.28f, s * 0.52f);
    std::vector<Pt> tri = {{cx - s * 0.97f, cy - s * 0.12f}, {cx + s * 0.97f, cy - s * 0.12f}, {cx, cy + s * 0.95f}};
    return std::min({l, r, SdPolygon(px, py, tri)});
}

// A plus sign of half length s and half thickness t, turned by angle a.
inline float SdCross(float px, float py, float cx, float cy, float s, float t, float a = 0) {
    float c = std::cos(a), sn = std::sin(a);
    float x = (px - cx) * c + (py - cy) * sn, y = -(px - cx) * sn + (py - cy) * c;
    return std::min(SdBox(x, y, 0, 0, s, t, t * 0.5f), SdBox(x, y, 0, 0, t, s, t * 0.5f));
}

// ---- deterministic value noise ----
inline uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
inline float Hash01(int x, int y, uint32_t seed) {
    return Hash(static_cast<uint32_t>(x) * 0x9E3779B1u ^ Hash(static_cast<uint32_t>(y) + seed * 0x85EBCA77u)) /
           4294967296.0f;
}
inline float ValueNoise(float x, float y, uint32_t seed) {
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - ix, fy = y - iy;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
    float c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
    return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}
// Fractal noise in 0..1 over a few octaves.
inline float Fbm(float x, float y, uint32_t seed, int octaves = 4) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * ValueNoise(x, y, seed + i * 17);
        norm += amp;
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    return sum / norm;
}

// A small deterministic random sequence for placing things.
class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed * 2654435761u + 1) {}
    uint32_t Next() { return s_ = Hash(s_ + 0x9E3779B9u); }
    float Uniform(float lo = 0, float hi = 1) { return lo + (hi - lo) * (Next() / 4294967296.0f); }
    int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }

private:
    uint32_t s_;
};
