// Particle textures: white or grey, since the particle colour multiplies them.

#include "Art.h"
#include "Style.h"

namespace art {

// Matches the whole file name; each branch builds a canvas of its own size and returns it. The
// block after the last test has no condition, so a name that matches nothing gives the confetti
// picture, not an error.
Canvas Particle(const std::string& file) {
    // Alpha is (1 - distance / half side) to the given power. Halfway out, power 2.2 leaves about
    // 0.22 and 2.8 about 0.14, so a higher power means a tighter core. Clamp01 keeps the base of
    // the power from going negative in the corners, which lie further out than m.
    auto radial = [](int side, float power) {
        Canvas c(side, side);
        float m = side / 2.0f;
        c.PaintAll([&](float x, float y) { return Rgba{1, 1, 1, std::pow(1 - Clamp01(Len(x - m, y - m) / m), power)}; });
        return c;
    };
    if (file == "spark.png") return radial(32, 2.2f);
    if (file == "glow.png") return radial(64, 2.8f);
    if (file == "star4.png") {
        Canvas c(32, 32);
        c.PaintAll([](float x, float y) {
            float dx = std::fabs(x - 16), dy = std::fabs(y - 16);
            // Each arm is thin across (exp) and fades evenly along its length; max joins the two
            // without doubling them where they cross. With dx = 8 and dy = 0 the result is 0.5.
            float arms = std::max(std::exp(-dy / 1.4f) * (1 - dx / 16), std::exp(-dx / 1.4f) * (1 - dy / 16));
            float core = std::pow(1 - Clamp01(Len(dx, dy) / 7), 2.0f);
            return Rgba{1, 1, 1, Clamp01(std::max(arms, 0.0f) + core)};
        });
        return c;
    }
    if (file == "ring.png") {
        Canvas c(64, 64);
        c.PaintAll([](float x, float y) {
            // Distance to a circle of radius 27, not to the centre, so the bell below peaks on the
            // ring: alpha is 1 on it and about 0.22 three pixels to either side.
            float d = std::fabs(Len(x - 32, y - 32) - 27);
            return Rgba{1, 1, 1, std::exp(-d * d / 6.0f)};
        });
        return c;
    }
    if (file == "smoke.png") {
        Canvas c(64, 64);
        c.PaintAll([](float x, float y) {
            float r = Len(x - 32, y - 32) / 32;
            float n = Fbm(x * 0.09f, y * 0.09f, 4242, 4);
            // The fade is applied here and again in the returned alpha. At r = 0.5 and n = 0.5
            // that gives 0.8 * 0.675 * 0.5 = 0.27. Beyond r = 1 the clamp makes a zero, so the
            // corners stay empty.
            float a = Clamp01((1 - r) * 1.6f) * (0.35f + 0.65f * n);
            float g = 0.82f + 0.18f * n;
            return Rgba{g, g, g, Clamp01(a * (1 - r))};
        });
        return c;
    }
    if (file == "shard.png") {
        Canvas c(16, 16);
        std::vector<Pt> tri = {{8, 1}, {14.5f, 14}, {2, 11}};
        c.Shape(0, 0, 16, 16, [&](float x, float y) { return SdPolygon(x, y, tri); },
                [](float x, float y, float) { return Rgba{1, 1, 1, x < 8 ? 1.0f : 0.75f}; });
        return c;
    }
    if (file == "chip.png") {
        Canvas c(16, 16);
        std::vector<Pt> chip = {{4, 2}, {12, 3}, {14.5f, 10}, {9, 14.5f}, {2, 11}};
        c.Shape(0, 0, 16, 16, [&](float x, float y) { return SdPolygon(x, y, chip); }, [](float x, float y, float) {
            float g = 0.7f + 0.3f * Clamp01(1 - (x + y) / 24);
            return Rgba{g, g, g, 1};
        });
        return c;
    }
    if (file == "streak.png") {
        Canvas c(64, 16);
        c.PaintAll([](float x, float y) {
            float dx = (x - 32) / 32, dy = (y - 8) / 8;
            return Rgba{1, 1, 1, Clamp01((1 - dx * dx) * std::exp(-dy * dy * 5))};
        });
        return c;
    }
    if (file == "drop.png") {
        Canvas c(16, 32);
        auto sd = [](float x, float y) {
            // At y = 20 the circle spans about 1.8 to 14.2, so the triangle's base corners at 2.2
            // and 13.8 lie inside it and the outline has no step.
            return std::min(SdCircle(x, y, 8, 22, 6.5f), SdPolygon(x, y, {{2.2f, 20}, {8, 2}, {13.8f, 20}}));
        };
        c.Shape(0, 0, 16, 32, sd, [](float x, float y, float d) {
            // d is negative inside, so rim runs from 1 at the edge to 0 three pixels in: the
            // middle is thinner (0.55) than the rim (1).
            float rim = Clamp01(1 + d / 3);
            return Rgba{1, 1, 1, 0.55f + 0.45f * rim + (Len(x - 6, y - 20) < 2.5f ? 0.4f : 0.0f)};
        });
        return c;
    }
    if (file == "petal.png") {
        Canvas c(32, 32);
        c.Shape(0, 0, 32, 32, [](float x, float y) { return SdEllipse(x, y, 16, 16, 13, 7); }, [](float x, float, float) {
            float g = 0.85f + 0.15f * Clamp01(1 - std::fabs(x - 16) / 13);
            return Rgba{g, g, g, 1};
        });
        c.Solid(0, 0, 32, 32, [](float x, float y) { return SdSegment(x, y, 4, 16, 28, 16, 0.5f); }, {0.7f, 0.7f, 0.7f, 1});
        return c;
    }
    if (file == "bubble.png") {
        Canvas c(32, 32);
        c.PaintAll([](float x, float y) {
            float r = Len(x - 16, y - 16);
            // r - 13 is negative inside the ring; pow accepts that because the exponent is a whole
            // number.
            float ring = std::exp(-std::pow((r - 13) / 1.6f, 2.0f));
            float fill = r < 13 ? 0.12f : 0.0f;
            float glint = std::exp(-(std::pow(x - 11, 2.0f) + std::pow(y - 10, 2.0f)) / 5.0f);
            return Rgba{1, 1, 1, Clamp01(ring + fill + glint)};
        });
        return c;
    }
    if (file == "flake.png") {
        Canvas c(32, 32);
        for (int i = 0; i < 3; ++i) {
            float a = i * kPi / 3;
            float ca = std::cos(a), sa = std::sin(a);
            c.Solid(0, 0, 32, 32, [&](float x, float y) { return SdSegment(x, y, 16 - 13 * ca, 16 - 13 * sa, 16 + 13 * ca, 16 + 13 * sa, 1.2f); }, {1, 1, 1, 1});
            for (int s = -1; s <= 1; s += 2)
                for (int k = -1; k <= 1; k += 2) {
                    float bx = 16 + s * 8 * ca, by = 16 + s * 8 * sa;
                    // Adding kPi for the far half of the stroke turns its twigs outwards too;
                    // without it they would point back at the centre.
                    float b2 = a + k * 0.7f + (s < 0 ? kPi : 0);
                    c.Solid(0, 0, 32, 32, [&](float x, float y) { return SdSegment(x, y, bx, by, bx + 5 * std::cos(b2), by + 5 * std::sin(b2), 0.8f); }, {1, 1, 1, 1});
                }
        }
        return c;
    }
    // confetti.png
    Canvas c(16, 16);
    c.Solid(0, 0, 16, 16, [](float x, float y) { return SdRect(x, y, 2, 4, 14, 12, 1); }, {1, 1, 1, 1});
    return c;
}

}  // namespace art
