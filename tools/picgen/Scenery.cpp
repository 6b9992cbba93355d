// The seven play backgrounds with their creatures, the eyelids that blink over them, the
// background objects, the play screen's front border and the comic pages.

#include "Art.h"
#include "Style.h"

using namespace style;

namespace {

// Eye places (top-left of the 40 x 20 eyelid picture) per set, as the decorations use them.
struct EyePlace {
    int x, y;
};
// Indexed by set, 0 to 6. The empty lists make loops over them paint nothing. The scene painters
// place the whole creature from these points, so moving one moves bush, frog, owl or tree hole
// together with its eyes.
const std::vector<EyePlace> kEyes[7] = {
    {{262, 162}, {565, 253}, {560, 442}}, {{157, 415}, {283, 466}, {528, 390}}, {{144, 291}, {322, 436}},
    {{190, 407}}, {}, {}, {}};

// The colour of the creature's face around its eyes, which is also the eyelids' colour.
Rgba CreatureSkin(int set) {
    // Both the painted faces and the lids from Eyes() take their colour here, which keeps a blink
    // from showing as a patch. Set 3 is lightened by 0.35 in both places, so a change to one needs
    // the other.
    switch (set) {
    case 0: return Hex(0x4f9e34);  // bush
    case 1: return Hex(0x2a1a10);  // dark tree hole
    case 2: return Hex(0x6cc83a);  // frog
    case 3: return Hex(0x9a6a3a);  // owl
    case 4: return Hex(0x202848);
    case 5: return Hex(0x3a3040);
    default: return Hex(0xe8f0ff);
    }
}

// The blend is finished at the horizon and stays at the bottom colour below it: with horizon 330,
// row 165 is an even mix and rows from 330 down are plain.
void Sky(Canvas& c, Rgba top, Rgba bottom, float horizon) {
    c.PaintAll([&](float, float y) { return Mix(top, bottom, Clamp01(y / horizon)); });
}

// A band of land whose top edge follows noise: everything below the curve.
void Land(Canvas& c, float base, float amp, float freq, uint32_t seed, Rgba top, Rgba bottom) {
    c.PaintAll([&](float x, float y) {
        // The second noise coordinate is fixed, so the crest depends on x alone. Noise lifts it
        // upwards from base, by amp where the noise is 1, so base is the low end of the hills and
        // not their middle.
        float edge = base - amp * Fbm(x * freq, 0.5f, seed, 3);
        // Positive above the crest, negative in the land. It is measured straight up and down, not
        // at right angles to the slope.
        float d = edge - y;
        // The empty colour stands for no paint here: callers lay several bands over a sky and
        // count on what is above the crest staying visible.
        if (d > 0.5f) return Rgba{};
        float t = Clamp01((y - edge) / 160);
        float n = Fbm(x * 0.02f, y * 0.05f, seed + 3, 3);
        Rgba col = Shade(Mix(top, bottom, t), 0.92f + 0.16f * n);
        // A dark ink line along the crest, as in a drawing.
        if (d > -2.0f) col = Mix(col, Darker(top, 0.5f), Clamp01(1 - (-d) / 2.0f) * 0.7f);
        // Gives a soft edge one pixel high: half covered on the crest itself (d = 0), full from
        // half a pixel below. It is set after the colour mixing so that alpha holds nothing but
        // this coverage.
        col.a = Clamp01(0.5f - d);
        return col;
    });
}

// Sizes are all multiples of s, with (x, y) near the middle of the puffs. The shape reaches about
// 1.3 s to the sides, 0.9 s up and 0.55 s down, and the paint boxes are larger than that; a bigger
// puff needs bigger boxes too.
void Cloud(Canvas& c, float x, float y, float s, float alpha = 1) {
    auto sd = [&](float px, float py) {
        float d = SdEllipse(px, py, x, y + s * 0.2f, s * 1.3f, s * 0.45f);
        d = std::min(d, SdCircle(px, py, x - s * 0.5f, y, s * 0.5f));
        d = std::min(d, SdCircle(px, py, x + s * 0.15f, y - s * 0.25f, s * 0.65f));
        d = std::min(d, SdCircle(px, py, x + s * 0.75f, y + s * 0.05f, s * 0.45f));
        // Cuts the joined puffs off level at 0.55 s below y, which gives the cloud its flat
        // underside.
        return std::max(d, py - (y + s * 0.55f));
    };
    // The same shape grown by 1.5 pixels goes down first in blue, so what the white leaves
    // uncovered becomes the outline. With alpha below 1 the blue also shows faintly through the
    // white.
    c.Shape(x - s * 2, y - s * 1.2f, x + s * 2, y + s, [&](float px, float py) { return sd(px, py) - 1.5f; },
            [&](float, float, float) { return WithAlpha(Hex(0x8aa8c8), alpha); });
    c.Shape(x - s * 2, y - s * 1.2f, x + s * 2, y + s, sd, [&](float, float py, float) {
        return WithAlpha(Mix(Hex(0xffffff), Hex(0xdce8f4), Clamp01((py - (y - s * 0.8f)) / (s * 1.3f))), alpha);
    });
}

// A halo of radius 2.6 r with the disc painted over it. The halo's alpha falls with the square of
// the distance left: 0.35 at the centre, about 0.09 at half its radius, 0 at its edge. The night
// scenes use the same code for a moon.
void Sun(Canvas& c, float x, float y, float r, Rgba col) {
    c.Shape(x - r * 3, y - r * 3, x + r * 3, y + r * 3, [&](float px, float py) { return SdCircle(px, py, x, y, r * 2.6f); },
            [&](float px, float py, float) { return WithAlpha(col, 0.35f * std::pow(1 - Clamp01(Len(px - x, py - y) / (r * 2.6f)), 2.0f)); });
    c.Solid(x - r - 2, y - r - 2, x + r + 2, y + r + 2, [&](float px, float py) { return SdCircle(px, py, x, y, r); }, Lighter(col, 0.5f));
}

void Bush(Canvas& c, float cx, float cy, float r, Rgba col, uint32_t seed) {
    auto sd = [&](float px, float py) {
        float d = SdEllipse(px, py, cx, cy, r, r * 0.75f);
        // The generator is started afresh for each sample point on purpose: the same seed gives
        // the same seven radii at every pixel. One generator shared between samples would hand
        // each pixel different lumps and tear the outline apart.
        Rng rng(seed);
        for (int i = 0; i < 7; ++i) {
            // The angles run from kPi to 2 kPi, and y grows downwards, so the lumps sit on the
            // upper half only: i = 0 is the left end, i = 3 the top, i = 6 the right end.
            float a = kPi + i * kPi / 6, rr = r * rng.Uniform(0.35f, 0.5f);
            d = std::min(d, SdCircle(px, py, cx + r * 0.72f * std::cos(a), cy + r * 0.5f * std::sin(a), rr));
        }
        // A level cut at 0.6 r below the centre; callers rely on it when they set a bush on a
        // trunk.
        return std::max(d, py - (cy + r * 0.6f));
    };
    c.Solid(cx - r * 1.6f, cy - r * 1.4f, cx + r * 1.6f, cy + r, [&](float px, float py) { return sd(px, py) - 2; }, Darker(col, 0.55f));
    c.Shape(cx - r * 1.6f, cy - r * 1.4f, cx + r * 1.6f, cy + r, sd, [&](float px, float py, float d) {
        float n = Fbm(px * 0.06f, py * 0.06f, seed, 3);
        Rgba base = Mix(Darker(col, 0.2f), Lighter(col, 0.25f), n);
        // Darkens by up to a quarter from top to bottom, then brightens a band six pixels wide
        // along the edge: the extra is 0.1 at d = 0 and gone at d = -6.
        return Shade(base, 1 - 0.25f * Clamp01((py - (cy - r)) / (2 * r)) + 0.1f * Clamp01(1 + d / 6));
    });
}

// Two open eyes in the places an eyelid picture at (x, y) covers; `face` is painted around them.
void OpenEyes(Canvas& c, int x, int y, Rgba face, bool glowing) {
    // The face patch comes first and reaches past the 40 x 20 eyelid picture, so it also covers
    // whatever the caller painted there. Details that must show near the eyes, such as the owl's
    // beak, have to be drawn after this call.
    c.Solid(x - 4, y - 6, x + 44, y + 26, [&](float px, float py) { return SdEllipse(px, py, x + 20, y + 10, 26, 14); }, face);
    for (int e = 0; e < 2; ++e) {
        // The centres are 10 and 30 pixels right of x and 10 below y, the same offsets Eyes() uses
        // inside its picture. They must stay equal or the closed lids will miss the open eyes.
        float ex = x + 10 + e * 20.0f, ey = y + 10.0f;
        Rgba white = glowing ? Hex(0xffe65a) : Hex(0xffffff);
        // Ink, white, pupil and glint go on from large to small, each covering the middle of the
        // one before; the ink left around the white is the eye's outline.
        c.Solid(ex - 10, ey - 10, ex + 10, ey + 10, [&](float px, float py) { return SdEllipse(px, py, ex, ey, 8, 8.5f); }, kInk);
        c.Solid(ex - 10, ey - 10, ex + 10, ey + 10, [&](float px, float py) { return SdEllipse(px, py, ex, ey, 6.5f, 7); }, white);
        c.Solid(ex - 10, ey - 10, ex + 10, ey + 10, [&](float px, float py) { return SdCircle(px, py, ex + 1, ey + 1, 3.6f); }, Hex(0x1a1008));
        c.Solid(ex - 10, ey - 10, ex + 10, ey + 10, [&](float px, float py) { return SdCircle(px, py, ex - 0.5f, ey - 0.8f, 1.2f); }, {1, 1, 1, 1});
    }
}

void Tree(Canvas& c, float x, float groundY, float h, float w, Rgba bark, Rgba leaves, uint32_t seed) {
    auto trunk = [&](float px, float py) {
        // t is 0 at the ground and 1 at the top of the trunk.
        float t = Clamp01((groundY - py) / h);
        // Narrows to 65% of w at the top and spreads at the foot: the extra is 9.6 pixels at t =
        // 0, 4.8 at t = 0.04, and nothing from t = 0.08 up.
        float half = w * (1 - 0.35f * t) + (t < 0.08f ? (0.08f - t) * 120 : 0);
        // The sine bends the trunk by up to 8 pixels, with the seed as its phase so that
        // neighbouring trees lean differently. The inner max cuts it level at the ground and at
        // the top.
        return std::max(std::fabs(px - x - 8 * std::sin(t * 3 + seed)) - half, std::max(py - groundY, groundY - h - py));
    };
    c.Solid(x - w * 3, groundY - h - 10, x + w * 3, groundY + 2, [&](float px, float py) { return trunk(px, py) - 2; }, kInk);
    c.Shape(x - w * 3, groundY - h - 10, x + w * 3, groundY + 2, trunk, [&](float px, float py, float d) {
        float g = Fbm(px * 0.15f, py * 0.02f, seed, 3);
        return Shade(Mix(Darker(bark, 0.2f), Lighter(bark, 0.15f), g), 1 - 0.3f * Clamp01((px - x) / w + 0.3f));
    });
    // A leaf colour with zero alpha asks for a bare trunk; the forest and willow scenes pass that
    // and paint their foliage themselves.
    if (leaves.a > 0) {
        Rng rng(seed);
        for (int i = 0; i < 9; ++i) {
            // The order of these draws is part of the picture: adding or swapping one changes the
            // tree's later clumps.
            float bx = x + rng.Uniform(-w * 4, w * 4), by = groundY - h + rng.Uniform(-w * 2.5f, w * 1.5f), br = rng.Uniform(w * 1.6f, w * 2.6f);
            // A separate seed for each clump; with a shared one all nine would have the same
            // lumps.
            Bush(c, bx, by, br, leaves, seed * 13 + i);
        }
    }
}

void Grass(Canvas& c, float y0, float y1, Rgba col, uint32_t seed, int count) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // Positions span the full 800 pixel width. A blade rises 6 to 14 pixels from its root, so
        // tips can stand above y0. The box of 6 pixels to each side holds the largest lean of 4
        // plus the stroke.
        float x = rng.Uniform(0, 800), y = rng.Uniform(y0, y1), h = rng.Uniform(6, 14), lean = rng.Uniform(-4, 4);
        c.Solid(x - 6, y - h - 2, x + 6, y + 2, [&](float px, float py) { return SdSegment(px, py, x, y, x + lean, y - h, 0.9f); },
                WithAlpha(Shade(col, rng.Uniform(0.75f, 1.2f)), 0.8f));
    }
}

void Flowers(Canvas& c, float y0, float y1, uint32_t seed, int count) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // Petals reach 1.7 r from the centre, at most 7.65 pixels, which just fits the box of 8
        // used below. A larger r needs a larger box, or the petals are cut off square.
        float x = rng.Uniform(0, 800), y = rng.Uniform(y0, y1), r = rng.Uniform(2.5f, 4.5f);
        Rgba col = BallHue(rng.Int(0, 7));
        for (int p = 0; p < 5; ++p) {
            float a = p * 2 * kPi / 5;
            c.Solid(x - 8, y - 8, x + 8, y + 8, [&](float px, float py) { return SdCircle(px, py, x + r * std::cos(a), y + r * std::sin(a), r * 0.7f); },
                    Lighter(col, 0.3f));
        }
        // Painted after the petals so that it hides where they meet.
        c.Solid(x - 4, y - 4, x + 4, y + 4, [&](float px, float py) { return SdCircle(px, py, x, y, r * 0.5f); }, Hex(0xffe25a));
    }
}

void Stars(Canvas& c, int count, float maxY, uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // x runs to 800 whatever the canvas width, so a narrower comic panel shows only part of
        // the count: at 370 pixels wide, a little under half of the stars on average.
        float x = rng.Uniform(0, 800), y = rng.Uniform(0, maxY), r = rng.Uniform(0.6f, 1.8f);
        c.Solid(x - 3, y - 3, x + 3, y + 3, [&](float px, float py) { return SdCircle(px, py, x, y, r); }, {1, 1, 0.9f, rng.Uniform(0.5f, 1)});
    }
}

void Reeds(Canvas& c, float x, float y, float h, uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < 6; ++i) {
        float bx = x + rng.Uniform(-18, 18), top = y - h * rng.Uniform(0.6f, 1), lean = rng.Uniform(-10, 10);
        // Ink 2.6 thick under green 1.4 thick leaves an outline of 1.2 pixels on each side.
        c.Solid(bx - 15, top - 10, bx + 15, y + 2, [&](float px, float py) { return SdSegment(px, py, bx, y, bx + lean, top, 2.6f); }, kInk);
        c.Solid(bx - 15, top - 10, bx + 15, y + 2, [&](float px, float py) { return SdSegment(px, py, bx, y, bx + lean, top, 1.4f); }, Hex(0x5a9a32));
        // Stalks 0, 2 and 4 carry a brown head. Its ends use 0.95 and 0.85 of the lean, so it
        // tilts along with the stalk near the tip.
        if (i % 2 == 0) {
            c.Solid(bx - 15, top - 14, bx + 15, top + 18, [&](float px, float py) { return SdSegment(px, py, bx + lean * 0.95f, top + 2, bx + lean * 0.85f, top + 14, 4.5f); }, kInk);
            c.Solid(bx - 15, top - 14, bx + 15, top + 18, [&](float px, float py) { return SdSegment(px, py, bx + lean * 0.95f, top + 2, bx + lean * 0.85f, top + 14, 3.2f); }, Hex(0x8a5426));
        }
    }
}

void Frog(Canvas& c, int ex, int ey) {
    // Body under the eyelid place (ex, ey).
    float cx = ex + 20.0f, cy = ey + 30.0f;
    Rgba skin = CreatureSkin(2);
    // The frog's own lily pad.
    c.Solid(cx - 70, cy - 10, cx + 70, cy + 40, [&](float px, float py) { return SdEllipse(px, py, cx, cy + 18, 56, 17) - 2; }, kInk);
    c.Shape(cx - 70, cy - 10, cx + 70, cy + 40, [&](float px, float py) { return SdEllipse(px, py, cx, cy + 18, 56, 17); },
            [&](float, float py, float) { return Mix(Hex(0x6ac84a), Hex(0x3a8a2a), Clamp01((py - cy) / 34)); });
    c.Solid(cx - 50, cy - 30, cx + 50, cy + 40, [&](float px, float py) { return SdEllipse(px, py, cx, cy, 40, 24) - 2; }, kInk);
    c.Shape(cx - 50, cy - 30, cx + 50, cy + 40, [&](float px, float py) { return SdEllipse(px, py, cx, cy, 40, 24); },
            [&](float px, float py, float) { return LitColour(skin, SphereNormal(px, py, cx, cy - 5, 44), 10, 0.2f, 0.6f); });
    for (int e = 0; e < 2; ++e) {
        // The same centres as OpenEyes() works out from (ex, ey), so each eye lands in the middle
        // of its bulge.
        float bx = ex + 10 + e * 20.0f, by = ey + 10.0f;
        c.Solid(bx - 14, by - 14, bx + 14, by + 14, [&](float px, float py) { return SdCircle(px, py, bx, by, 11.5f); }, kInk);
        c.Solid(bx - 14, by - 14, bx + 14, by + 14, [&](float px, float py) { return SdCircle(px, py, bx, by, 10); }, skin);
    }
    c.Solid(cx - 30, cy - 10, cx + 30, cy + 20, [&](float px, float py) {
        // A circle line of radius 18 and half width 1.3, kept only below cy + 2. What is left is
        // the bottom of the circle, a smile whose lowest point is at cy + 10.
        return std::max(std::fabs(Len(px - cx, py - (cy - 8)) - 18) - 1.3f, (cy + 2) - py);
    }, kInk);
    OpenEyes(c, ex, ey, skin, false);
}

void Owl(Canvas& c, int ex, int ey) {
    float cx = ex + 20.0f, cy = ey + 22.0f;
    Rgba feathers = CreatureSkin(3);
    // The stump the owl sits on.
    auto stump = [&](float px, float py) { return SdRect(px, py, cx - 30, cy + 36, cx + 30, cy + 110, 6); };
    c.Solid(cx - 40, cy + 30, cx + 40, cy + 115, [&](float px, float py) { return stump(px, py) - 2; }, kInk);
    c.Shape(cx - 40, cy + 30, cx + 40, cy + 115, stump, [&](float px, float py, float) {
        return Shade(Mix(kWoodDark, kWoodLight, Fbm(px * 0.2f, py * 0.04f, 77, 2)), 1.1f - 0.4f * Clamp01((px - cx + 30) / 60));
    });
    c.Solid(cx - 40, cy + 26, cx + 40, cy + 48, [&](float px, float py) { return SdEllipse(px, py, cx, cy + 37, 30, 8); }, Hex(0xe0b070));
    // Taking fabs of the distance and subtracting 0.7 turns a filled ellipse into a thin line
    // along its edge, here a growth ring.
    c.Solid(cx - 40, cy + 26, cx + 40, cy + 48, [&](float px, float py) { return std::fabs(SdEllipse(px, py, cx, cy + 37, 18, 4.5f)) - 0.7f; }, kWoodDark);
    auto body = [&](float px, float py) { return SdEllipse(px, py, cx, cy + 6, 30, 40); };
    c.Solid(cx - 40, cy - 50, cx + 40, cy + 60, [&](float px, float py) { return body(px, py) - 2; }, kInk);
    c.Shape(cx - 40, cy - 50, cx + 40, cy + 60, body, [&](float px, float py, float) {
        // Feather rows: fabs folds the sine so that a band repeats about every 6.3 pixels down,
        // and the inner sine makes the rows wavy.
        float n = std::fabs(std::sin(py * 0.5f + std::sin(px * 0.3f)));
        return Shade(LitColour(feathers, SphereNormal(px, py, cx, cy, 42), 8, 0.1f, 0.6f), 0.9f + 0.15f * n);
    });
    for (int s = -1; s <= 1; s += 2) {
        // s mirrors the tuft about cx, -1 for the left and 1 for the right.
        std::vector<Pt> tuft = {{cx + s * 10.0f, cy - 28}, {cx + s * 28.0f, cy - 46}, {cx + s * 26.0f, cy - 20}};
        c.Solid(cx - 40, cy - 50, cx + 40, cy, [&](float px, float py) { return SdPolygon(px, py, tuft) - 2; }, kInk);
        c.Solid(cx - 40, cy - 50, cx + 40, cy, [&](float px, float py) { return SdPolygon(px, py, tuft); }, feathers);
    }
    c.Solid(cx - 30, cy + 10, cx + 30, cy + 50, [&](float px, float py) { return SdEllipse(px, py, cx, cy + 22, 18, 20); }, Hex(0xe8d0a8));
    // The lightened face colour must match the one Eyes() computes for set 3.
    OpenEyes(c, ex, ey, Lighter(feathers, 0.35f), false);
    // Comes after OpenEyes(), whose face patch reaches down to cy + 2 and would otherwise hide the
    // top of the beak at cy - 2.
    std::vector<Pt> beak = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 7}};
    c.Solid(cx - 8, cy - 6, cx + 8, cy + 10, [&](float px, float py) { return SdPolygon(px, py, beak) - 1.2f; }, kInk);
    c.Solid(cx - 8, cy - 6, cx + 8, cy + 10, [&](float px, float py) { return SdPolygon(px, py, beak); }, Hex(0xffb02a));
}

void TreeHole(Canvas& c, int ex, int ey, Rgba bark) {
    float cx = ex + 20.0f, cy = ey + 12.0f;
    c.Solid(cx - 40, cy - 30, cx + 40, cy + 34, [&](float px, float py) { return SdEllipse(px, py, cx, cy, 32, 24) - 3; }, Darker(bark, 0.4f));
    // The hole and the face patch share one colour, so the patch disappears into the dark and only
    // the yellow eyes stand out.
    c.Solid(cx - 40, cy - 30, cx + 40, cy + 34, [&](float px, float py) { return SdEllipse(px, py, cx, cy, 29, 21); }, CreatureSkin(1));
    OpenEyes(c, ex, ey, CreatureSkin(1), true);
}

// The magpie whole: a long tail, black wings with white patches, then her head.
void Magpie(Canvas& c, float cx, float cy, float size) {
    // The parts scale with r, while all of them use one generous box measured in size. The order
    // matters: the tail lies behind the body, the wings over it, and the head covers the place
    // where they meet.
    float r = size * 0.42f;
    std::vector<Pt> tail = {{cx + r * 0.5f, cy + r * 1.2f}, {cx + r * 2.6f, cy + r * 2.3f}, {cx + r * 2.4f, cy + r * 2.7f}, {cx + r * 0.2f, cy + r * 1.7f}};
    c.Solid(cx - size * 2, cy - size, cx + size * 3, cy + size * 3, [&](float px, float py) { return SdPolygon(px, py, tail) - 2; }, kInk);
    c.Solid(cx - size * 2, cy - size, cx + size * 3, cy + size * 3, [&](float px, float py) { return SdPolygon(px, py, tail); }, Hex(0x2a3a5a));
    auto body = [&](float px, float py) { return SdEllipse(px, py, cx + r * 0.3f, cy + r * 1.25f, r * 0.95f, r * 0.75f); };
    c.Solid(cx - size * 2, cy - size, cx + size * 3, cy + size * 3, [&](float px, float py) { return body(px, py) - 2; }, kInk);
    c.Shape(cx - size * 2, cy - size, cx + size * 3, cy + size * 3, body, [&](float px, float py, float) {
        // The white belly is the lower left part of the body only; the rest is black.
        return py > cy + r * 1.3f && px < cx + r * 0.4f ? Hex(0xf4f4f4) : Hex(0x23252e);
    });
    for (int s = -1; s <= 1; s += 2) {
        // Only the two outer corners are mirrored by s, about cx + 0.3 r; the root at the body is
        // shared by both wings.
        std::vector<Pt> wing = {{cx + r * 0.1f, cy + r * 0.9f}, {cx + s * r * 1.9f + r * 0.3f, cy + r * 0.1f}, {cx + s * r * 1.5f + r * 0.3f, cy + r * 1.4f}};
        c.Solid(cx - size * 2, cy - size, cx + size * 3, cy + size * 3, [&](float px, float py) { return SdPolygon(px, py, wing) - 2; }, kInk);
        c.Shape(cx - size * 2, cy - size, cx + size * 3, cy + size * 3, [&](float px, float py) { return SdPolygon(px, py, wing); },
                [&](float px, float, float) {
                    // The white patch is an upright band, 0.8 r to 1.25 r to either side of cx +
                    // 0.2 r. At size 70, r is 29.4 and the band lies about 24 to 37 pixels out.
                    float d = std::fabs(px - cx - r * 0.2f);
                    return d > r * 0.8f && d < r * 1.25f ? Hex(0xf4f4f4) : Hex(0x23252e);
                });
    }
    art::DrawCharacter(c, 5, cx, cy, size);
}

}  // namespace

namespace art {

// With creatures false, the same meadow comes out without bushes, trunks and eyes. Land, flowers
// and grass match in both versions, because each starts its own noise or generator from the fixed
// seed and the creatures take nothing from them.
Canvas MeadowScene(bool creatures) {
    Canvas c(800, 600);
    uint32_t seed = 1000;
    Sky(c, Hex(0x6ab8f0), Hex(0xd8f0ff), 330);
    Sun(c, 640, 90, 40, Hex(0xffe070));
    Cloud(c, 150, 90, 40);
    Cloud(c, 430, 60, 30);
    Cloud(c, 720, 180, 26);
    Land(c, 330, 70, 0.004f, seed, Hex(0x9ad85a), Hex(0x6ab83a));
    Land(c, 420, 60, 0.006f, seed + 1, Hex(0x7ccc48), Hex(0x4a9a2a));
    if (creatures)
        for (const EyePlace& e : kEyes[0]) {
            // Each bush creature stands on a short trunk down to the meadow.
            float x = e.x + 20.0f, top = e.y + 40.0f, ground = std::max(top + 40.0f, 420.0f);
            auto trunk = [&](float px, float py) {
                // The trunk ends at row 420, or 40 pixels below its top where the creature sits
                // lower. A place at y = 162 gives a trunk from 202 to 420; one at y = 442 gives
                // 482 to 522.
                float t = Clamp01((py - top) / (ground - top));
                // Half width grows from 9 at the top to 19 at the ground, with the square of t, so
                // most of the spread is near the foot.
                return std::max(std::fabs(px - x) - 9 - 10 * t * t, std::max(top - py, py - ground));
            };
            c.Solid(x - 30, top - 2, x + 30, ground + 2, [&](float px, float py) { return trunk(px, py) - 2; }, kInk);
            c.Shape(x - 30, top - 2, x + 30, ground + 2, trunk, [&](float px, float py, float) {
                return Shade(Mix(kWoodDark, kWoodLight, Fbm(px * 0.2f, py * 0.03f, seed + e.y, 2)), 1.1f - 0.4f * Clamp01((px - x + 10) / 20));
            });
        }
    // This nearest hill comes after the trunks so that it lies in front of them.
    Land(c, 520, 40, 0.008f, seed + 2, Hex(0x62b83a), Hex(0x3a8a22));
    Flowers(c, 360, 600, seed, 120);
    Grass(c, 380, 600, Hex(0x3a8a22), seed, 500);
    if (creatures)
        for (const EyePlace& e : kEyes[0]) {
            // Painted after flowers and grass so that nothing grows over the faces. The bush is
            // cut level at about e.y + 51 and the trunk starts at e.y + 40, so the two overlap by
            // some 11 pixels.
            Bush(c, e.x + 20.0f, e.y + 16.0f, 58, CreatureSkin(0), seed + e.x);
            OpenEyes(c, e.x, e.y, CreatureSkin(0), false);
        }
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) c.At(x, y).a = 1;
    return c;
}

Canvas Background(int set) {
    Canvas c(800, 600);
    // Steps of 37 keep the noise and random seeds of the sets apart. Changing the base redraws the
    // backgrounds below, but not the meadow, which has its own.
    uint32_t seed = 1000 + set * 37;
    switch (set) {
    case 0:  // Meadow
        c = MeadowScene(true);
        break;
    case 1: {  // Forest
        Sky(c, Hex(0x8ac8a0), Hex(0xe0f0c8), 400);
        for (int i = 0; i < 6; ++i) Tree(c, 40 + i * 150.0f, 360, 400, 18, Hex(0x7a8a7a), {0, 0, 0, 0}, seed + i);
        Land(c, 400, 30, 0.006f, seed, Hex(0x6aa83a), Hex(0x3a6a22));
        Grass(c, 400, 600, Hex(0x2a5a1a), seed, 400);
        Rgba bark = Hex(0x8a5a34);
        for (const EyePlace& e : kEyes[1]) {
            float x = e.x + 20.0f;
            // A trunk the full height of the picture, swaying by 3 pixels. Below row 540 it widens
            // by 0.6 pixels a row, so by 12 on each side at row 560. The next call repeats the
            // formula with 38 instead of 40, which leaves a 2 pixel ink edge; change both
            // together.
            c.Solid(x - 60, 0, x + 60, 600, [&](float px, float py) { return std::max(std::fabs(px - x - 3 * std::sin(py * 0.01f)) - 40 - (py > 540 ? (py - 540) * 0.6f : 0), py - 600); }, kInk);
            c.Shape(x - 60, 0, x + 60, 600, [&](float px, float py) { return std::max(std::fabs(px - x - 3 * std::sin(py * 0.01f)) - 38 - (py > 540 ? (py - 540) * 0.6f : 0), py - 600); },
                    [&](float px, float py, float) {
                        float g = Fbm(px * 0.12f, py * 0.015f, seed + e.x, 3);
                        return Shade(Mix(Darker(bark, 0.25f), Lighter(bark, 0.2f), g), 1.1f - 0.4f * Clamp01((px - x + 38) / 76));
                    });
            // Each hole follows its own trunk, since it has to lie on top of the bark.
            TreeHole(c, e.x, e.y, bark);
        }
        // The canopy over everything, with light falling through.
        for (int i = 0; i < 12; ++i) Bush(c, i * 75.0f - 10, 30 + 25 * std::sin(i * 1.7f), 70, Hex(0x4a9a3a), seed + 200 + i);
        for (int i = 0; i < 7; ++i) {
            // One generator per mushroom, so leaving one out does not move the others.
            Rng rng(seed + 300 + i);
            float x = rng.Uniform(40, 760), y = rng.Uniform(470, 590);
            bool clear = true;
            // Measured from the middle of the eyelid picture, 20 right of the eye place and 10
            // below it.
            for (const EyePlace& e : kEyes[1]) clear = clear && Len(x - e.x - 20, y - e.y - 10) > 80;
            // A mushroom too near the eyes is dropped, not moved, so fewer than seven may appear.
            if (!clear) continue;
            // The upper part of an ellipse, cut level at y - 6. It is painted after the stem and
            // hides the stem's top.
            auto cap = [&](float px, float py) { return std::max(SdEllipse(px, py, x, y - 8, 14, 10), py - (y - 6)); };
            c.Solid(x - 18, y - 22, x + 18, y + 4, [&](float px, float py) { return SdRect(px, py, x - 4, y - 8, x + 4, y + 2, 2) - 1.5f; }, kInk);
            c.Solid(x - 18, y - 22, x + 18, y + 4, [&](float px, float py) { return SdRect(px, py, x - 4, y - 8, x + 4, y + 2, 2); }, Hex(0xfff0d8));
            c.Solid(x - 18, y - 22, x + 18, y + 4, [&](float px, float py) { return cap(px, py) - 1.5f; }, kInk);
            c.Solid(x - 18, y - 22, x + 18, y + 4, cap, Hex(0xe8322e));
            for (int k = 0; k < 3; ++k)
                c.Solid(x - 18, y - 22, x + 18, y + 4, [&](float px, float py) { return SdCircle(px, py, x - 7 + k * 7.0f, y - 12 + (k % 2) * 3.0f, 1.8f); }, {1, 1, 1, 1});
        }
        break;
    }
    case 2: {  // Pond
        Sky(c, Hex(0x7ac0e8), Hex(0xe8f8ff), 260);
        Cloud(c, 200, 80, 34);
        Cloud(c, 600, 110, 28);
        Land(c, 250, 50, 0.005f, seed, Hex(0x8ad05a), Hex(0x5aa03a));
        // The ellipse is wider than the picture, so no rounded ends show: at the left edge the
        // water still runs from about row 360 to row 580.
        c.Shape(0, 250, 800, 600, [](float x, float y) { return SdEllipse(x, y, 400, 470, 470, 210); }, [&](float x, float y, float) {
            // Ripples lie about 18 rows apart; the noise shifts their phase along x so that they
            // are not straight lines.
            float ripple = 0.5f + 0.5f * std::sin(y * 0.35f + 3 * Fbm(x * 0.01f, y * 0.05f, seed, 2));
            return Mix(Hex(0x3a9ad0), Hex(0x2a6aa8), Clamp01((y - 280) / 300) * 0.8f + 0.1f * ripple);
        });
        for (int i = 0; i < 12; ++i) {
            // Its own seed for each pad, so changing the count leaves the existing pads where they
            // are.
            Rng rng(seed + i);
            float x = rng.Uniform(60, 740), y = rng.Uniform(330, 580), r = rng.Uniform(14, 24);
            // max with the negated wedge distance cuts a notch out of the flattened pad, from its
            // centre to beyond its right edge. Subtracting 1.5 afterwards grows pad and notch edge
            // alike, so the ink also follows the cut.
            c.Solid(x - r - 3, y - r, x + r + 3, y + r, [&](float px, float py) { return std::max(SdEllipse(px, py, x, y, r, r * 0.45f), -SdPolygon(px, py, {{x, y}, {x + r * 1.2f, y - 3}, {x + r * 1.2f, y + 3}})) - 1.5f; }, kInk);
            c.Solid(x - r - 3, y - r, x + r + 3, y + r, [&](float px, float py) { return std::max(SdEllipse(px, py, x, y, r, r * 0.45f), -SdPolygon(px, py, {{x, y}, {x + r * 1.2f, y - 3}, {x + r * 1.2f, y + 3}})); }, Hex(0x5ab83a));
        }
        Reeds(c, 40, 420, 150, seed);
        Reeds(c, 760, 400, 170, seed + 1);
        Reeds(c, 420, 300, 90, seed + 2);
        // Last, so that frogs and their pads lie over water, loose pads and reeds.
        for (const EyePlace& e : kEyes[2]) Frog(c, e.x, e.y);
        break;
    }
    case 3: {  // Hills with a willow
        Sky(c, Hex(0xf0b878), Hex(0xfff0c8), 300);
        Sun(c, 400, 250, 60, Hex(0xffc050));
        Land(c, 300, 90, 0.003f, seed, Hex(0xb8c86a), Hex(0x8aa84a));
        Land(c, 400, 80, 0.005f, seed + 1, Hex(0x9ab85a), Hex(0x6a9a3a));
        Land(c, 500, 50, 0.007f, seed + 2, Hex(0x7aa84a), Hex(0x4a7a2a));
        // The bare trunk ends at row 540 - 420 = 120, among the crown bushes centred on rows 110
        // and 135, which are painted next and cover its cut top.
        Tree(c, 130, 540, 420, 22, Hex(0x6a4a2a), {0, 0, 0, 0}, seed);
        // The willow's crown; its hanging branches are the swing objects.
        for (int i = 0; i < 6; ++i) Bush(c, 60 + i * 40.0f, 110 + (i % 2) * 25.0f, 60, Hex(0x8ab84a), seed + 50 + i);
        Grass(c, 420, 600, Hex(0x4a7a2a), seed, 400);
        for (const EyePlace& e : kEyes[3]) Owl(c, e.x, e.y);
        break;
    }
    case 4: {  // Night wood
        Sky(c, Hex(0x0a1030), Hex(0x2a3a6a), 500);
        Stars(c, 160, 400, seed);
        Sun(c, 620, 110, 40, Hex(0xf0f0d0));
        // A sky-coloured disc shifted by (20, -10) bites into the moon and leaves a crescent on
        // its lower left, about 26 pixels thick at the widest.
        c.Solid(560, 50, 680, 170, [](float x, float y) { return SdCircle(x, y, 640, 100, 36); }, Hex(0x0f1838));
        // i % 3 gives heights of 380, 420 and 460 in turn, so the tops stand at rows 140, 100 and
        // 60. The land painted next covers the feet.
        for (int i = 0; i < 8; ++i) Tree(c, 20 + i * 110.0f, 520, 380 + (i % 3) * 40.0f, 14, Hex(0x1a2030), Hex(0x1a2a3a), seed + i);
        Land(c, 500, 40, 0.006f, seed, Hex(0x1a2a3a), Hex(0x0a1420));
        Grass(c, 500, 600, Hex(0x2a3a5a), seed, 300);
        break;
    }
    case 5: {  // Cave
        c.PaintAll([&](float x, float y) {
            float n = Fbm(x * 0.008f, y * 0.008f, seed, 4);
            // Light spreads from (400, 360) and drops to about 37% at 300 pixels, which makes the
            // middle of the cave look deep and lit.
            float glow = std::exp(-Len(x - 400, y - 360) / 300.0f);
            return Mix(Hex(0x1a1420), Hex(0x5a4a5a), 0.3f * n + 0.6f * glow);
        });
        // Stalactites, crystals and mushrooms draw from this one generator in turn. An extra draw
        // or a changed count in an earlier loop moves everything that comes after it.
        Rng rng(seed);
        for (int i = 0; i < 18; ++i) {
            float x = rng.Uniform(0, 800), len = rng.Uniform(40, 140), w = rng.Uniform(10, 24);
            // The base lies two pixels above the picture, so no ink line shows along the ceiling.
            std::vector<Pt> tip = {{x - w, -2}, {x + w, -2}, {x + rng.Uniform(-4, 4), len}};
            c.Solid(x - w - 4, 0, x + w + 4, len + 4, [&](float px, float py) { return SdPolygon(px, py, tip) - 2; }, kInk);
            c.Shape(x - w - 4, 0, x + w + 4, len + 4, [&](float px, float py) { return SdPolygon(px, py, tip); },
                    [&](float px, float, float) { return Mix(Hex(0x7a6a7a), Hex(0x3a2a3a), Clamp01((px - x + w) / (2 * w))); });
        }
        for (int i = 0; i < 9; ++i) {
            float x = rng.Uniform(20, 780), y = rng.Uniform(480, 590), h = rng.Uniform(24, 60);
            Rgba col = i % 3 == 0 ? Hex(0x7ae0ff) : (i % 3 == 1 ? Hex(0xd08aff) : Hex(0x8affb0));
            std::vector<Pt> crystal = {{x - h * 0.2f, y}, {x - h * 0.22f, y - h * 0.7f}, {x, y - h}, {x + h * 0.22f, y - h * 0.7f}, {x + h * 0.2f, y}};
            // The halo goes first so that the crystal stands in front of it. It is a circle of
            // radius h about the crystal's half height, fading from alpha 0.25 to nothing at its
            // rim.
            c.Shape(x - h, y - h * 1.6f, x + h, y + h * 0.6f, [&](float px, float py) { return SdCircle(px, py, x, y - h * 0.5f, h); },
                    [&](float px, float py, float) { return WithAlpha(col, 0.25f * std::pow(1 - Clamp01(Len(px - x, py - y + h * 0.5f) / h), 2.0f)); });
            c.Solid(x - h, y - h - 4, x + h, y + 4, [&](float px, float py) { return SdPolygon(px, py, crystal) - 2; }, kInk);
            c.Shape(x - h, y - h - 4, x + h, y + 4, [&](float px, float py) { return SdPolygon(px, py, crystal); },
                    [&](float px, float, float) { return px < x ? Lighter(col, 0.4f) : col; });
        }
        // Painted over the crystals, so those rooted below the crest seem to stand behind the
        // floor's edge.
        Land(c, 560, 30, 0.01f, seed, Hex(0x4a3a4a), Hex(0x2a1a2a));
        // Glowing mushrooms along the floor and an underground pool.
        c.Shape(0, 0, 800, 600, [](float x, float y) { return SdEllipse(x, y, 400, 585, 150, 14); }, [](float x, float, float) {
            return Mix(Hex(0x3a8ab0), Hex(0x6ad0e8), 0.5f + 0.5f * std::sin(x * 0.08f));
        });
        for (int i = 0; i < 8; ++i) {
            float x = 40 + i * 100.0f + rng.Uniform(-20, 20), y = 580 - rng.Uniform(0, 15), s = rng.Uniform(6, 11);
            // Keeps mushrooms out of the pool, which reaches 150 pixels from the centre. The test
            // stands after the three draws, so a skipped mushroom uses up its random numbers and
            // the later ones stay put.
            if (std::fabs(x - 400) < 160) continue;
            c.Shape(x - 4 * s, y - 4 * s, x + 4 * s, y + 2 * s, [&](float px, float py) { return SdCircle(px, py, x, y - s, 3.5f * s); },
                    [&](float px, float py, float) { return WithAlpha(Hex(0x8affd0), 0.3f * std::pow(1 - Clamp01(Len(px - x, py - y + s) / (3.5f * s)), 2.0f)); });
            c.Solid(x - s, y - 2 * s, x + s, y + 1, [&](float px, float py) { return SdRect(px, py, x - s * 0.25f, y - s, x + s * 0.25f, y, 1) - 1.2f; }, kInk);
            c.Solid(x - s, y - 2 * s, x + s, y + 1, [&](float px, float py) { return SdRect(px, py, x - s * 0.25f, y - s, x + s * 0.25f, y, 1); }, Hex(0xd8f0e0));
            auto cap = [&](float px, float py) { return std::max(SdEllipse(px, py, x, y - s, s, s * 0.7f), py - (y - s)); };
            c.Solid(x - 2 * s, y - 3 * s, x + 2 * s, y, [&](float px, float py) { return cap(px, py) - 1.2f; }, kInk);
            c.Solid(x - 2 * s, y - 3 * s, x + 2 * s, y, cap, Hex(0x5af0b0));
        }
        break;
    }
    default: {  // Sky above the clouds
        Sky(c, Hex(0x3a7ae0), Hex(0xc8e8ff), 600);
        Sun(c, 660, 110, 48, Hex(0xfff0a0));
        // A rainbow behind the clouds.
        for (int i = 0; i < 6; ++i) {
            // The radii step by 9 and each band is 4.5 wide to either side, so neighbouring bands
            // touch without gap or overlap: 300, 291, down to 255.
            float r = 300 - i * 9.0f;
            // The last band takes hue 6 and skips hue 5.
            Rgba col = BallHue(i == 5 ? 6 : i);
            c.Shape(0, 0, 800, 600, [&](float x, float y) { return std::max(std::fabs(Len(x - 250, y - 420) - r) - 4.5f, y - 400); },
                    [&](float, float y, float) { return WithAlpha(col, 0.4f * Clamp01((380 - y) / 140)); });
        }
        Rng rng(seed);
        // Later rows are lower and larger, scale 40 up to 70, and overlap the earlier ones, which
        // gives depth. Odd rows shift by 60 so that the clouds do not stand in columns.
        for (int row = 0; row < 4; ++row)
            for (int i = 0; i < 7; ++i)
                Cloud(c, i * 130.0f + rng.Uniform(-30, 30) + (row % 2) * 60, 330 + row * 75.0f + rng.Uniform(-10, 10), 40 + row * 10.0f);
        // The cloud floor.
        c.Shape(0, 540, 800, 600, [](float, float y) { return 575 - y; }, [](float, float y, float) {
            return Mix(Hex(0xffffff), Hex(0xe4eefa), Clamp01((y - 575) / 25));
        });
        break;
    }
    }
    // Backgrounds are opaque.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) c.At(x, y).a = 1;
    return c;
}

// The picture lies over an eye place from kEyes, with the same eye centres as OpenEyes(). n does
// not affect the result: a set has one lid picture for all its creatures.
Canvas Eyes(int set, int n) {
    // Closed eyelids over the painted open eyes: two lids with a lash line.
    Canvas c(40, 20);
    // The owl's face is painted lighter than its feathers, so its lids need the same lightening.
    Rgba skin = set == 3 ? Lighter(CreatureSkin(3), 0.35f) : CreatureSkin(set);
    // The hole creature gets a brown a little lighter than its dark hole; lids derived from the
    // skin would hardly show there.
    Rgba lid = set == 1 ? Hex(0x3a2618) : Shade(skin, 0.92f);
    for (int e = 0; e < 2; ++e) {
        float ex = 10 + e * 20.0f, ey = 10;
        // Grown by 1.2 beyond the ellipse OpenEyes() inks, so the lid covers the open eye with its
        // outline. It then spans rows 0.3 to 19.7, nearly the full height of the picture.
        c.Solid(0, 0, 40, 20, [&](float px, float py) { return SdEllipse(px, py, ex, ey, 8, 8.5f) - 1.2f; }, kInk);
        c.Shape(0, 0, 40, 20, [&](float px, float py) { return SdEllipse(px, py, ex, ey, 8, 8.5f); },
                [&](float, float py, float) { return Shade(lid, 1.15f - 0.3f * Clamp01(py / 20)); });
        c.Solid(0, 0, 40, 20, [&](float px, float py) {
            // The lower arc of a circle centred at row 4 with radius 8.5, kept only below row 9: a
            // closed lash line that dips to row 12.5.
            return std::max(std::fabs(Len(px - ex, py - (ey - 6)) - 8.5f) - 0.9f, (ey - 1) - py);
        }, set == 1 ? Hex(0xffe65a) : kInk);
    }
    (void)n;
    return c;
}

// The size is settled first and the branches below return early, so their order decides which
// drawing a pair of set and n gets. Special cases such as set 6 with n 0 must stand before the
// general test for their set.
Canvas FonObject(int set, int n) {
    int w = 40, h = 40;
    if (set == 0) w = h = (n == 6 ? 80 : 40);
    if (set == 1 && n <= 6) w = 60, h = 40;
    if (set == 2 && n <= 6) w = h = 48;
    if (set == 3 && n == 1) w = 120, h = 200;
    if (set == 3 && n == 2) w = 150, h = 250;
    if (set == 6 && n == 0) w = 800, h = 600;
    Canvas c(w, h);
    float cx = w / 2.0f, cy = h / 2.0f;
    // A seed for each object, so the two willow branches differ from each other but come out the
    // same in each run.
    Rng rng(5000 + set * 10 + n);
    if (set == 6 && n == 0) {
        // Light rays from the sun's corner, pulsed by the decorations.
        c.PaintAll([&](float x, float y) {
            // (660, 110) is where Background() puts the sun in the sky scene; the two must move
            // together.
            float a = std::atan2(y - 110, x - 660), r = Len(x - 660, y - 110);
            // cos(a * 14) makes 14 rays around the sun. The sixth power thins them: halfway from
            // peak to trough only about 0.016 is left.
            float ray = std::pow(0.5f + 0.5f * std::cos(a * 14), 6.0f);
            return Rgba{1, 0.97f, 0.8f, 0.45f * ray * std::exp(-r / 520.0f) + 0.25f * std::exp(-r / 90.0f)};
        });
        return c;
    }
    if (set == 0 && n == 6) {
        // Glowing flower.
        c.PaintAll([&](float x, float y) { return Rgba{1, 0.95f, 0.6f, 0.5f * std::pow(1 - Clamp01(Len(x - 40, y - 40) / 40), 2.0f)}; });
        // Each petal is inked and filled before the next, so a petal's outline lies over its
        // neighbour and they stay distinct.
        for (int p = 0; p < 6; ++p) {
            float a = p * kPi / 3;
            auto petal = [&](float x, float y) { return SdCircle(x, y, 40 + 11 * std::cos(a), 40 + 11 * std::sin(a), 9); };
            c.Solid(0, 0, 80, 80, [&](float x, float y) { return petal(x, y) - 1.5f; }, kInk);
            c.Solid(0, 0, 80, 80, petal, Hex(0xfff0a0));
        }
        c.Solid(0, 0, 80, 80, [](float x, float y) { return SdCircle(x, y, 40, 40, 7); }, Hex(0xff9a1a));
        return c;
    }
    if (set == 3 && (n == 1 || n == 2)) {
        // Willow branch: strands hanging from the top edge, dotted with thin leaves.
        for (int s = 0; s < (n == 1 ? 5 : 7); ++s) {
            // Strands are spread evenly from 15% to 85% of the width, hence one less than their
            // count in the division. For the 120 wide branch they start at 18, 39, 60, 81 and 102.
            float x0 = w * (0.15f + 0.7f * s / (n == 1 ? 4.0f : 6.0f)), len = h * rng.Uniform(0.7f, 0.98f), bend = rng.Uniform(-12, 12);
            auto strand = [&](float px, float py) {
                // The sideways bend grows with the square of t, so a strand leaves the top edge
                // straight down and drifts most at its tip.
                float t = Clamp01(py / len);
                return std::max(std::fabs(px - (x0 + bend * t * t)) - 1.3f, py - len);
            };
            c.Solid(0, 0, w, h, [&](float px, float py) { return strand(px, py) - 0.8f; }, Hex(0x4a6a2a));
            for (float y = 8; y < len; y += 9) {
                // Repeats the strand's curve so that each leaf starts on it. y / 9 counts the
                // leaves, which alternate: y = 8 goes left, y = 17 right.
                float t = y / len, lx = x0 + bend * t * t, side = (static_cast<int>(y) / 9) % 2 ? 1.0f : -1.0f;
                auto leaf = [&](float px, float py) { return SdSegment(px, py, lx, y, lx + side * 7, y + 6, 2.2f); };
                c.Solid(lx - 10, y - 4, lx + 10, y + 12, [&](float px, float py) { return leaf(px, py) - 1; }, Hex(0x3a5a22));
                c.Solid(lx - 10, y - 4, lx + 10, y + 12, leaf, Hex(0x9ac84a));
            }
        }
        return c;
    }
    // Even n from 0 to 6 are birds and the odd ones fall through to the small cloud below.
    if (set == 1 && n <= 6 && n % 2 == 0) {
        // A bird: body, beak, a raised wing.
        auto body = [&](float x, float y) { return SdEllipse(x, y, 30, 24, 14, 8); };
        // Hue 5 for n = 0 and 6, hue 0 for n = 2 and 4.
        Rgba col = BallHue(n % 3 == 0 ? 5 : 0);
        c.Solid(0, 0, 60, 40, [&](float x, float y) { return body(x, y) - 1.5f; }, kInk);
        c.Solid(0, 0, 60, 40, body, col);
        std::vector<Pt> beak = {{42, 21}, {50, 24}, {42, 27}};
        c.Solid(0, 0, 60, 40, [&](float x, float y) { return SdPolygon(x, y, beak) - 1; }, kInk);
        c.Solid(0, 0, 60, 40, [&](float x, float y) { return SdPolygon(x, y, beak); }, Hex(0xffb02a));
        std::vector<Pt> wing = {{22, 22}, {34, 22}, {18, 4}};
        c.Solid(0, 0, 60, 40, [&](float x, float y) { return SdPolygon(x, y, wing) - 1.5f; }, kInk);
        c.Solid(0, 0, 60, 40, [&](float x, float y) { return SdPolygon(x, y, wing); }, Lighter(col, 0.3f));
        c.Solid(0, 0, 60, 40, [](float x, float y) { return SdCircle(x, y, 38, 21, 1.6f); }, kInk);
        return c;
    }
    if (set == 1 && n <= 6) {
        Cloud(c, 30, 22, 13, 0.85f);
        return c;
    }
    if (set == 2) {
        // Water lily: a pad with a pink flower.
        float r = w * 0.42f;
        // A round pad with a wedge cut out to the right, by the same max with a negated distance
        // as in the pond background.
        auto pad = [&](float x, float y) { return std::max(SdCircle(x, y, cx, cy, r), -SdPolygon(x, y, {{cx, cy}, {cx + r * 1.3f, cy - 4}, {cx + r * 1.3f, cy + 6}})); };
        c.Solid(0, 0, w, h, [&](float x, float y) { return pad(x, y) - 1.5f; }, kInk);
        c.Solid(0, 0, w, h, pad, Hex(0x4aa83a));
        for (int p = 0; p < 6; ++p) {
            float a = p * kPi / 3 + 0.3f;
            auto petal = [&](float x, float y) { return SdEllipse(x, y, cx + r * 0.35f * std::cos(a), cy + r * 0.35f * std::sin(a), r * 0.32f, r * 0.32f); };
            c.Solid(0, 0, w, h, [&](float x, float y) { return petal(x, y) - 1.2f; }, kInk);
            c.Solid(0, 0, w, h, petal, Hex(0xffb0d0));
        }
        c.Solid(0, 0, w, h, [&](float x, float y) { return SdCircle(x, y, cx, cy, r * 0.2f); }, Hex(0xffe25a));
        return c;
    }
    // Set 0 with n = 6 has already returned as the flower, so the rest of set 0 comes here.
    if (set == 0 || set == 4) {
        // Butterfly (in the night set: a firefly).
        Rgba col = set == 4 ? Hex(0xd8ff6a) : BallHue(n);
        for (int s = -1; s <= 1; s += 2) {
            auto wing = [&](float x, float y) {
                // Large upper and small lower wing joined. The upper one reaches 18 pixels from
                // the centre, 19.5 with ink, so it just fits half of the 40 pixel canvas.
                return std::min(SdEllipse(x, y, cx + s * 9, cy - 5, 9, 8), SdEllipse(x, y, cx + s * 7, cy + 7, 6, 6));
            };
            c.Solid(0, 0, w, h, [&](float x, float y) { return wing(x, y) - 1.5f; }, kInk);
            c.Shape(0, 0, w, h, wing, [&](float x, float y, float) {
                return Mix(Lighter(col, 0.4f), col, Clamp01(std::fabs(x - cx) / 16));
            });
            c.Solid(0, 0, w, h, [&](float x, float y) { return SdCircle(x, y, cx + s * 10, cy - 6, 2.5f); }, {1, 1, 1, 0.9f});
        }
        // The body is painted last and covers the inner edges of both wings.
        c.Solid(0, 0, w, h, [&](float x, float y) { return SdSegment(x, y, cx, cy - 9, cx, cy + 10, 2.2f); }, kInk);
        return c;
    }
    if (set == 5) {
        // Crystal shard.
        std::vector<Pt> crystal = {{cx - 8, 36}, {cx - 9, 14}, {cx, 3}, {cx + 9, 14}, {cx + 8, 36}};
        c.Solid(0, 0, w, h, [&](float x, float y) { return SdPolygon(x, y, crystal) - 1.5f; }, kInk);
        c.Shape(0, 0, w, h, [&](float x, float y) { return SdPolygon(x, y, crystal); },
                [&](float x, float, float) { return x < cx ? Hex(0xb8f0ff) : Hex(0x5ac0e8); });
        return c;
    }
    // n = 0 returned above as the light rays; the others are clouds.
    if (set == 6) {
        Cloud(c, 20, 22, 11, 0.9f);
        return c;
    }
    // A falling leaf for every other unused place.
    auto leaf = [&](float x, float y) {
        float ux = x - cx, uy = y - cy, a = rng.Uniform(0, 0) + 0.7f;
        // Turns the sample point instead of the shape, so an upright ellipse function yields a
        // leaf slanted by 0.7 radians. The vein below, from (-10, -8) to (10, 8), runs at nearly
        // the same angle.
        return SdEllipse(ux * std::cos(a) + uy * std::sin(a), -ux * std::sin(a) + uy * std::cos(a), 0, 0, 15, 7);
    };
    Rgba col = set == 3 ? Hex(0x9ac84a) : Hex(0xe8902a);
    c.Solid(0, 0, w, h, [&](float x, float y) { return leaf(x, y) - 1.5f; }, kInk);
    c.Shape(0, 0, w, h, leaf, [&](float, float y, float) { return y < cy ? Lighter(col, 0.2f) : col; });
    c.Solid(0, 0, w, h, [&](float x, float y) { return SdSegment(x, y, cx - 10, cy - 8, cx + 10, cy + 8, 0.6f); }, Darker(col, 0.4f));
    return c;
}

Canvas FrontBorder() {
    Canvas c(800, 600);
    // The clear play area: a 36 pixel bar above, a rim of 36 at the left, 106 at the right and 8
    // below.
    const float wx0 = 36, wy0 = 36, wx1 = 694, wy1 = 592;
    auto window = [&](float x, float y) { return SdRect(x, y, wx0, wy0, wx1, wy1, 10); };
    // Wood everywhere outside the window.
    c.PaintAll([&](float x, float y) {
        float d = window(x, y);
        // Deep inside the window nothing is painted, so the play field can show through.
        if (d < -0.5f) return Rgba{};
        Rgba col;
        // Bark takes the right side from row 30 down; above that the top bar's wood runs on to the
        // right edge. It starts two pixels inside the window's side, under the ink line.
        if (x >= wx1 - 2 && y > 30) {
            // The tree trunk behind the thrower.
            float bark = Fbm(x * 0.08f, y * 0.012f, 77, 4);
            // Raising the folded sine to the third power gives narrow dark furrows with wide bark
            // between them; the noise makes them wander.
            float ridge = std::pow(std::fabs(std::sin(x * 0.18f + 3 * Fbm(x * 0.01f, y * 0.01f, 78, 2))), 3.0f);
            col = Mix(Hex(0x5a3418), Hex(0x9a6a3a), 0.3f + 0.5f * bark - 0.25f * ridge);
            col = Shade(col, 1.1f - 0.35f * Clamp01((x - wx1) / 106));
        } else {
            // The noise changes slowly along x and fast along y, which gives level grain. The
            // trunk above does the opposite for upright bark.
            float grain = Fbm(x * 0.01f, y * 0.15f, 79, 4);
            col = Mix(kWoodDark, kWoodLight, 0.25f + 0.6f * grain);
            if (y < 36) col = Shade(col, 1.05f - 0.25f * Clamp01(y / 36));
        }
        // An ink edge and a dark inner shadow along the window.
        if (d < 2.5f) col = kInk;
        else if (d < 6) col = Shade(col, 0.7f + 0.3f * (d - 2.5f) / 3.5f);
        // Comes last because the ink assignment replaces the whole colour, alpha included. Alpha
        // rises from 0 at d = -0.5 to 1 at d = 0.5, a soft edge against the clear window.
        col.a = Clamp01(d + 0.5f);
        return col;
    });
    // A lighter top edge line on the bar.
    c.Solid(0, 0, 800, 4, [](float, float y) { return std::fabs(y - 1.5f) - 1; }, WithAlpha(Hex(0xf0c890), 0.6f));
    // Wells for the top-bar items.
    Well(c, 36, 5, 162, 31, 8);     // score
    Well(c, 186, 3, 258, 33, 10);   // lives
    Well(c, 271, 5, 509, 29, 10);   // timer
    Well(c, 612, 5, 748, 31, 8);    // level title (the window buttons sit right of it)
    // Vines with leaves along the left rim and the window's top corners.
    Rng rng(81);
    for (int i = 0; i < 26; ++i) {
        // 26 leaves from row 40 to row 565, swaying between x = 12 and 24. A leaf reaches at most
        // 10.4 pixels with ink, so it stays on the 36 pixel rim.
        float y = 40 + i * 21.0f, x = 18 + 6 * std::sin(i * 1.3f);
        float a = rng.Uniform(-1, 1);
        auto leaf = [&](float px, float py) {
            float ux = px - x, uy = py - y;
            return SdEllipse(ux * std::cos(a) + uy * std::sin(a), -ux * std::sin(a) + uy * std::cos(a), 0, 0, 9, 4.5f);
        };
        c.Solid(x - 12, y - 12, x + 12, y + 12, [&](float px, float py) { return leaf(px, py) - 1.4f; }, kInk);
        c.Shape(x - 12, y - 12, x + 12, y + 12, leaf, [&](float, float py, float) { return py < y ? Hex(0x8fd84a) : Hex(0x4aa82a); });
    }
    // A knot hole low in the trunk, below the last perch.
    c.Solid(720, 540, 780, 596, [](float x, float y) { return SdEllipse(x, y, 748, 568, 16, 20) - 2.5f; }, kInk);
    // Darkest at the top of the hole, row 548, and lighter towards row 588, as if lit from above.
    c.Shape(720, 540, 780, 596, [](float x, float y) { return SdEllipse(x, y, 748, 568, 16, 20); },
            [](float, float y, float) { return Mix(Hex(0x1a0e06), Hex(0x3a2414), Clamp01((y - 548) / 40)); });
    return c;
}

Canvas Comic(int page) {
    // Page numbers past the last one show the last page.
    if (page > 2) page = 2;
    Canvas c(800, 600);
    // Paper.
    c.PaintAll([](float x, float y) { return Mix(kParchment, kParchmentDark, 0.2f + 0.5f * Fbm(x * 0.01f, y * 0.01f, 900, 4)); });
    // The corners are in page pixels; scene selects a case in the switch below and also decides
    // between day, night and frost.
    struct Panel {
        float x0, y0, x1, y1;
        int scene;
        const char* caption;
    };
    std::vector<Panel> panels;
    const char* title = "";
    if (page == 0) {
        title = "Spring in Tobbleton's meadow";
        panels = {{30, 70, 520, 330, 0, "The sun is warm, the flowers are out..."},
                  {540, 70, 770, 330, 1, "...and the friends play with the coloured stones."},
                  {30, 350, 770, 570, 2, "Zell, Pip, Sorrel and Fern: best friends for ever!"}};
    } else if (page == 1) {
        title = "But one night...";
        panels = {{30, 70, 400, 330, 3, "The magpie comes with a wicked plan."},
                  {420, 70, 770, 330, 4, "She freezes the meadow under ice and stone!"},
                  {30, 350, 770, 570, 5, "And she steals the golden acorns. Oh no!"}};
    } else {
        title = "Zell has an idea";
        panels = {{30, 70, 480, 570, 6, "Zell takes the old stone thrower."},
                  {500, 70, 770, 330, 7, "\"Three stones of one colour in a row break the plates!\""},
                  {500, 350, 770, 570, 8, "\"Let's free the meadow!\""}};
    }
    TextStyle head = Caption(34);
    DrawText(c, title, head, 400, 52, Align::Center);
    for (const Panel& p : panels) {
        // Each panel is painted on a canvas of its own size, so its scene can place things by
        // fractions of w and h and cannot spill into the next panel.
        Canvas scene(static_cast<int>(p.x1 - p.x0), static_cast<int>(p.y1 - p.y0));
        int w = scene.W(), h = scene.H();
        // Scenes 3 to 5 are the magpie's night; 4 and 5 also get icy ground further down.
        bool night = p.scene >= 3 && p.scene <= 5;
        Sky(scene, night ? Hex(0x0a1030) : Hex(0x6ab8f0), night ? Hex(0x3a4a7a) : Hex(0xd8f0ff), h * 0.65f);
        if (night) Stars(scene, 60, h * 0.6f, 950 + p.scene);
        else Cloud(scene, w * 0.25f, h * 0.2f, 24);
        Rgba grass = night ? Hex(0x2a4a4a) : Hex(0x7ccc48);
        if (p.scene == 4 || p.scene == 5) grass = Hex(0x8ac8e8);  // frozen
        Land(scene, h * 0.7f, 20, 0.01f, 960 + p.scene, grass, Darker(grass, 0.3f));
        // The line the figures are placed from, slightly below the base of the land.
        float gy = h * 0.72f;
        switch (p.scene) {
        case 0:
            Sun(scene, w * 0.8f, h * 0.22f, 30, Hex(0xffe070));
            Flowers(scene, gy, static_cast<float>(h), 970, 40);
            DrawCharacter(scene, 2, w * 0.5f, gy - 10, 70);
            break;
        case 1:
            for (int i = 0; i < 5; ++i) {
                Canvas ball = Ball(i * 2);
                // Alternate stones lie 20 pixels lower, in a zigzag with 40 pixels between them.
                scene.DrawScaled(ball, 20.0f + i * 40, gy - 10 + (i % 2) * 20.0f, 40, 40);
            }
            DrawCharacter(scene, 0, w * 0.3f, gy - 60, 40);
            DrawCharacter(scene, 4, w * 0.72f, gy - 60, 40);
            break;
        case 2:
            DrawCharacter(scene, 2, w * 0.2f, gy - 20, 60);
            DrawCharacter(scene, 0, w * 0.4f, gy - 10, 52);
            DrawCharacter(scene, 1, w * 0.6f, gy - 20, 56);
            DrawCharacter(scene, 4, w * 0.8f, gy - 10, 52);
            break;
        case 3:
            Sun(scene, w * 0.75f, h * 0.2f, 22, Hex(0xf0f0d0));
            Magpie(scene, w * 0.4f, h * 0.32f, 70);
            break;
        case 4:
            for (int i = 0; i < 6; ++i) {
                // Two kinds of plate in turn, 55 apart and 52 wide, so a gap of 3 pixels stays
                // between them.
                Canvas plate = Plate(i % 2 ? 3 : 4, false);
                scene.DrawScaled(plate, 20.0f + i * 55, h * 0.4f, 52, 52);
            }
            Magpie(scene, w * 0.78f, h * 0.17f, 30);
            break;
        case 5: {
            Magpie(scene, w * 0.3f, gy - 50, 60);
            Canvas acorn = Ball(8);
            scene.DrawScaled(acorn, w * 0.45f, gy - 90, 70, 70);
            scene.DrawScaled(acorn, w * 0.55f, gy - 60, 60, 60);
            DrawCharacter(scene, 3, w * 0.8f, gy - 20, 56);
            break;
        }
        case 6: {
            Sun(scene, w * 0.8f, h * 0.12f, 30, Hex(0xffe070));
            // The old stone thrower: a wooden fork with a sling, a pile of stones beside it.
            float fx = w * 0.62f, fy = gy + 30;
            auto fork = [&](float px, float py) {
                // The arms start 10 pixels below the top of the handle, so the thick strokes
                // overlap and the joint has no notch.
                return std::min({SdSegment(px, py, fx, fy, fx, fy - 120, 9), SdSegment(px, py, fx, fy - 110, fx - 45, fy - 190, 8),
                                 SdSegment(px, py, fx, fy - 110, fx + 45, fy - 190, 8)});
            };
            scene.Solid(0, 0, w, h, [&](float px, float py) { return fork(px, py) - 2.5f; }, kInk);
            scene.Shape(0, 0, w, h, fork, [&](float px, float py, float) {
                return Mix(kWoodDark, kWoodLight, Fbm(px * 0.1f, py * 0.1f, 977, 2));
            });
            scene.Solid(0, 0, w, h, [&](float px, float py) {
                // Both bands run from just below the arm tips to one point at fy - 150. The stone
                // drawn next is centred at (fx, fy - 153) and covers the place where they meet.
                return std::min(SdSegment(px, py, fx - 45, fy - 188, fx, fy - 150, 2), SdSegment(px, py, fx + 45, fy - 188, fx, fy - 150, 2));
            }, Hex(0x5a3418));
            scene.DrawScaled(Ball(0), fx - 22, fy - 175, 44, 44);
            // A pile in two rows: i / 3 is 0 for three stones at x = 40, 84 and 128, and 1 for two
            // at 62 and 106, which sit 36 higher in the gaps.
            for (int i = 0; i < 5; ++i) scene.DrawScaled(Ball(i * 2 + 1), 40.0f + (i % 3) * 44 + (i / 3) * 22, gy + 20 - (i / 3) * 36.0f, 48, 48);
            DrawCharacter(scene, 2, w * 0.32f, gy - 90, 80);
            break;
        }
        case 7:
            for (int i = 0; i < 3; ++i) {
                Canvas ball = Ball(5);
                scene.DrawScaled(Plate(3, false), 30.0f + i * 64, h * 0.22f, 64, 64);
                // Placed exactly over the plate with the same size, so each of the three stones
                // lies on its own plate.
                scene.DrawScaled(ball, 30.0f + i * 64, h * 0.22f, 64, 64);
            }
            DrawCharacter(scene, 2, w * 0.86f, h * 0.3f, 34);
            break;
        default:
            Sun(scene, w * 0.5f, h * 0.3f, 30, Hex(0xffe070));
            DrawCharacter(scene, 2, w * 0.3f, gy - 30, 50);
            DrawCharacter(scene, 1, w * 0.7f, gy - 30, 50);
            break;
        }
        // The panel with its ink border and a caption box.
        c.Solid(p.x0 - 3, p.y0 - 3, p.x1 + 3, p.y1 + 3, [&](float x, float y) { return SdRect(x, y, p.x0, p.y0, p.x1, p.y1, 6) - 3; }, kInk);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Half a pixel is added to measure from the pixel's centre. The corner radius is
                // that of the ink frame, so the picture follows its rounding.
                float d = SdRect(x + 0.5f, y + 0.5f, 0, 0, w, h, 6);
                Rgba s = scene.At(x, y);
                // Replaces the scene's own alpha with the panel's coverage; at the rounded corners
                // the ink already on the page shows instead.
                s.a = Clamp01(0.5f - d);
                c.Blend(static_cast<int>(p.x0) + x, static_cast<int>(p.y0) + y, s);
            }
        // The caption, wrapped onto as many lines as the panel's width needs.
        TextStyle st = PanelText(16);
        float bx0 = p.x0 + 10, bx1 = p.x1 - 10;
        // Starts with one empty line so that lines.back() is valid for the first word.
        std::vector<std::string> lines(1);
        std::string word;
        auto flush = [&] {
            // An empty line takes the word without a leading space. It also takes it without
            // measuring, so a word wider than the box still gets a line and no empty line is left
            // before it.
            std::string trial = lines.back().empty() ? word : lines.back() + " " + word;
            if (!lines.back().empty() && TextRenderer::ForThread().Measure(trial, st.font, st.size) > bx1 - bx0 - 16)
                lines.push_back(word);
            else
                lines.back() = trial;
            word.clear();
        };
        // Spaces end a word; the last word has none after it, hence the extra flush once the loop
        // is done.
        for (char ch : std::string(p.caption)) {
            if (ch == ' ') flush();
            else word += ch;
        }
        flush();
        // The bottom edge is fixed and the box grows upwards: 34 pixels high for one line, 54 for
        // two. The number of lines must therefore be known before the card is drawn.
        float by1 = p.y1 - 10, by0 = by1 - 14 - 20.0f * lines.size();
        ParchmentCard(c, bx0, by0, bx1, by1, 6, 990);
        for (size_t i = 0; i < lines.size(); ++i)
            DrawTextFit(c, lines[i], st, (bx0 + bx1) / 2, by0 + 23 + 20.0f * i, Align::Center, bx1 - bx0 - 12);
    }
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) c.At(x, y).a = 1;
    return c;
}

}  // namespace art
