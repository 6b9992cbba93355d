/*
 * Implements the larger operations of the float picture: HSV colours, copying, compositing,
 * scaling, blurring and conversion to bytes. Pixels sit row by row in one vector with straight
 * alpha, so the code that averages neighbours weights colour by alpha first and divides it out
 * afterwards. Draw and DrawScaled both end in Blend, which clips to the picture, while Resized
 * builds a new canvas and Blur and Fade change this one in place. ToRgba8 leaves the floats
 * untouched and works on its own byte buffer.
 */
#include "Canvas.h"

Rgba Hsv(float h, float s, float v, float a) {
    // fmod keeps the sign of its argument, so -30 needs the added turn to become 330.
    h = std::fmod(h, 360.0f);
    if (h < 0) h += 360.0f;
    float c = v * s;
    // x is the middle channel, rising and falling within each pair of 60 degree sectors. For h =
    // 90 with s = v = 1, x is 0.5 and the result is (0.5, 1, 0).
    float x = c * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1));
    float m = v - c;
    float r = 0, g = 0, b = 0;
    if (h < 60) r = c, g = x;
    else if (h < 120) r = x, g = c;
    else if (h < 180) g = c, b = x;
    else if (h < 240) g = x, b = c;
    else if (h < 300) r = x, b = c;
    else r = c, b = x;
    return {r + m, g + m, b + m, a};
}

Canvas::Canvas(int w, int h, Rgba fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}

void Canvas::Copy(const Canvas& src, int dx, int dy) {
    for (int y = 0; y < src.H(); ++y)
        for (int x = 0; x < src.W(); ++x)
            if (Inside(dx + x, dy + y)) At(dx + x, dy + y) = src.At(x, y);
}

void Canvas::Draw(const Canvas& src, int dx, int dy, float opacity) {
    for (int y = 0; y < src.H(); ++y)
        for (int x = 0; x < src.W(); ++x) {
            Rgba c = src.At(x, y);
            c.a *= opacity;
            Blend(dx + x, dy + y, c);
        }
}

void Canvas::DrawScaled(const Canvas& src, float x, float y, float w, float h, float opacity) {
    // Besides the divisions by w and h, an empty source would hand std::clamp an upper bound of
    // -1.
    if (w <= 0 || h <= 0 || src.W() == 0) return;
    Paint(x, y, x + w, y + h, [&](float px, float py) {
        // The half pixel shift puts whole values of u on source pixel centres. Drawing 2 columns
        // into 4, the first centre 0.5 gives u = -0.25, and the clamp below turns column -1 into
        // 0.
        float u = (px - x) / w * src.W() - 0.5f;
        float v = (py - y) / h * src.H() - 0.5f;
        int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
        float fu = u - u0, fv = v - v0;
        float acc[4] = {0, 0, 0, 0};
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                int sx = std::clamp(u0 + i, 0, src.W() - 1), sy = std::clamp(v0 + j, 0, src.H() - 1);
                float wgt = (i ? fu : 1 - fu) * (j ? fv : 1 - fv);
                const Rgba& s = src.At(sx, sy);
                acc[0] += s.r * s.a * wgt;
                acc[1] += s.g * s.a * wgt;
                acc[2] += s.b * s.a * wgt;
                acc[3] += s.a * wgt;
            }
        if (acc[3] <= 0) return Rgba{};
        return Rgba{acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3] * opacity};
    });
}

Canvas Canvas::Resized(int w, int h) const {
    Canvas out(w, h);
    float sx = static_cast<float>(w_) / w, sy = static_cast<float>(h_) / h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Each output pixel averages whole source pixels: from 10 columns to 4, x = 1 covers
            // columns 2 to 4. When enlarging, the max keeps the range at least one pixel wide.
            int x0 = static_cast<int>(x * sx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
            int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
            float acc[4] = {0, 0, 0, 0};
            int n = 0;
            for (int v = y0; v < std::min(y1, h_); ++v)
                for (int u = x0; u < std::min(x1, w_); ++u) {
                    const Rgba& s = At(u, v);
                    acc[0] += s.r * s.a;
                    acc[1] += s.g * s.a;
                    acc[2] += s.b * s.a;
                    acc[3] += s.a;
                    ++n;
                }
            if (n == 0 || acc[3] <= 0) continue;
            // Colour is divided by the alpha sum but alpha by the pixel count, so one opaque red
            // and one clear pixel give full red at alpha 0.5.
            out.At(x, y) = {acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3] / n};
        }
    return out;
}

void Canvas::Blur(float radius) {
    // Radius 5 gives r = 3, a window of 7 pixels; even radius 0 still blurs with r = 1.
    int r = std::max(1, static_cast<int>(radius / 1.7f + 0.5f));
    std::vector<Rgba> tmp(px_.size());
    // Premultiply, blur, un-premultiply.
    for (auto& p : px_) p = {p.r * p.a, p.g * p.a, p.b * p.a, p.a};
    auto pass = [&](bool horizontal) {
        int n = horizontal ? w_ : h_, lines = horizontal ? h_ : w_;
        for (int l = 0; l < lines; ++l) {
            auto get = [&](int i) -> Rgba& {
                // Positions beyond the ends repeat the edge pixel, so borders do not fade towards
                // transparent.
                i = std::clamp(i, 0, n - 1);
                return horizontal ? px_[static_cast<size_t>(l) * w_ + i] : px_[static_cast<size_t>(i) * w_ + l];
            };
            Rgba sum{};
            for (int i = -r; i <= r; ++i) {
                Rgba& s = get(i);
                sum.r += s.r, sum.g += s.g, sum.b += s.b, sum.a += s.a;
            }
            float k = 1.0f / (2 * r + 1);
            for (int i = 0; i < n; ++i) {
                size_t at = horizontal ? static_cast<size_t>(l) * w_ + i : static_cast<size_t>(i) * w_ + l;
                tmp[at] = {sum.r * k, sum.g * k, sum.b * k, sum.a * k};
                // Sliding the window adds the entering pixel and drops the leaving one, so the
                // cost per pixel does not grow with r.
                Rgba& in = get(i + r + 1);
                Rgba& out = get(i - r);
                sum.r += in.r - out.r, sum.g += in.g - out.g, sum.b += in.b - out.b, sum.a += in.a - out.a;
            }
        }
        // The pass reads px_ throughout, so results stay in tmp until every line is finished.
        px_.swap(tmp);
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
    for (auto& p : px_) {
        // The threshold avoids dividing by a vanishing alpha, and the clamps absorb rounding drift
        // from the running sums.
        if (p.a > 1e-6f) p = {Clamp01(p.r / p.a), Clamp01(p.g / p.a), Clamp01(p.b / p.a), Clamp01(p.a)};
        else p = {};
    }
}

void Canvas::Fade(float k) {
    for (auto& p : px_) p.a *= k;
}

std::vector<uint8_t> Canvas::ToRgba8() const {
    std::vector<uint8_t> out(static_cast<size_t>(w_) * h_ * 4);
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    for (size_t i = 0; i < px_.size(); ++i) {
        out[i * 4 + 0] = q(px_[i].r);
        out[i * 4 + 1] = q(px_[i].g);
        out[i * 4 + 2] = q(px_[i].b);
        out[i * 4 + 3] = q(px_[i].a);
    }
    // Two rounds of colour bleeding into the fully transparent pixels next to visible ones.
    for (int round = 0; round < 2; ++round) {
        // Reading from out while writing to next limits the spread to one pixel per round,
        // whatever the scan order.
        std::vector<uint8_t> next = out;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                size_t at = (static_cast<size_t>(y) * w_ + x) * 4;
                if (out[at + 3] != 0) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int u = x + dx, v = y + dy;
                        if ((dx == 0 && dy == 0) || u < 0 || v < 0 || u >= w_ || v >= h_) continue;
                        size_t n2 = (static_cast<size_t>(v) * w_ + u) * 4;
                        // The first round takes colour from visible neighbours only; the second
                        // also accepts transparent ones whose colour is not black, such as those
                        // just filled.
                        if (out[n2 + 3] == 0 && (round == 0 || (out[n2] | out[n2 + 1] | out[n2 + 2]) == 0)) continue;
                        sum[0] += out[n2], sum[1] += out[n2 + 1], sum[2] += out[n2 + 2];
                        ++n;
                    }
                if (n == 0) continue;
                // Only the colour bytes change, so the pixel stays fully transparent.
                for (int c = 0; c < 3; ++c) next[at + c] = static_cast<uint8_t>(sum[c] / n);
            }
        out.swap(next);
    }
    return out;
}
