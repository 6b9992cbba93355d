// Balls, plates and the field's glows and markers, all 64 x 64 cells.

#include "Art.h"
#include "Style.h"

using namespace style;

namespace {

// Half of a 64-pixel cell. Painters that use it hold only for a 64 x 64 canvas; CursorRound is 78
// wide and keeps its own centre. Distances are negative inside a shape, so subtracting from one
// grows the shape and adding to one shrinks it. Layers go down in a fixed order: shadow, dark
// silhouette, body, highlights, symbol.
constexpr float C = 32.0f;  // cell centre

// The colour's symbol as a distance function around (cx, cy), half size s.
float SymbolSd(int colour, float px, float py, float cx, float cy, float s) {
    // Each shape scales s by its own factor, so extents differ: with s = 11 the circle's radius is
    // 9.02, the box's half side 8.14, and the diamond reaches 12.1 up and down. The box that
    // Symbol passes to the canvas has to cover the largest of them.
    switch (colour) {
    case 0: return SdCircle(px, py, cx, cy, s * 0.82f);
    case 1: return SdBox(px, py, cx, cy, s * 0.74f, s * 0.74f, 2.0f);
    case 2: {
        // The points are rebuilt on every call because centre and size can change between calls.
        // Being thread_local, they are not overwritten by another thread that draws at the same
        // time.
        static thread_local std::vector<Pt> tri;
        tri = RegularPoints(cx, cy + s * 0.18f, 3, s * 1.08f);
        return SdPolygon(px, py, tri) - 1.0f;
    }
    case 3: {
        std::vector<Pt> d = {{cx, cy - s * 1.1f}, {cx + s * 0.85f, cy}, {cx, cy + s * 1.1f}, {cx - s * 0.85f, cy}};
        return SdPolygon(px, py, d) - 0.5f;
    }
    case 4: {
        static thread_local std::vector<Pt> star;
        star = StarPoints(cx, cy + 1, 5, s * 1.15f, s * 0.5f);
        return SdPolygon(px, py, star) - 0.5f;
    }
    case 5: return SdHeart(px, py, cx, cy + 1, s * 0.88f);
    case 6: return SdCross(px, py, cx, cy, s * 0.95f, s * 0.3f);
    // A ring: the absolute value folds the circle's distance around radius 0.7 s, and 0.26 s is
    // taken off on either side. With s = 10 it runs from radius 4.4 to 9.6. Colour 7 ends up here,
    // as would any value not listed above.
    default: return std::fabs(SdCircle(px, py, cx, cy, s * 0.7f)) - s * 0.26f;
    }
}

// The embossed symbol: a pale face with a dark rim.
void Symbol(Canvas& c, int colour, float cx, float cy, float s, Rgba hue, float alpha = 1) {
    auto sd = [&](float px, float py) { return SymbolSd(colour, px, py, cx, cy, s); };
    Rgba rim = WithAlpha(Darker(hue, 0.55f), 0.85f * alpha);
    // The rim is the whole symbol grown by 1.6 pixels; the face painted over it leaves only the
    // border visible. The 1.4 s box must hold the grown shape: at s = 7.5, the smallest size Ball
    // uses, the diamond reaches about 8.25 + 0.5 + 1.6 = 10.35 of the 10.5 available, so a wider
    // rim would be cut off.
    c.Shape(cx - s * 1.4f, cy - s * 1.4f, cx + s * 1.4f, cy + s * 1.4f,
            [&](float px, float py) { return sd(px, py) - 1.6f; }, [&](float, float, float) { return rim; });
    c.Shape(cx - s * 1.4f, cy - s * 1.4f, cx + s * 1.4f, cy + s * 1.4f, sd, [&](float px, float py, float d) {
        Rgba face = Lighter(hue, 0.62f);
        // Lit from the top-left: the upper edge brighter, the lower one in shadow.
        float t = Clamp01((py - (cy - s)) / (2 * s));
        // t depends on py alone: 0 at cy - s, 0.5 at the centre and 1 at cy + s, so the face
        // darkens straight downwards.
        Rgba col = Mix(Lighter(face, 0.5f), Shade(face, 0.88f), t);
        // Darkens the last 2.5 pixels before the edge, from nothing at d = -2.5 to 15 percent at d
        // = 0.
        col = Shade(col, 1 - 0.15f * Clamp01(1 + d / 2.5f));
        return WithAlpha(col, alpha);
    });
}

// The soft edge comes from the distance, not from a blur: alpha is 0 on the ellipse's outline and
// climbs to 0.28 four pixels inside. Callers draw it first, with the centre moved down and right,
// so that the body covers most of it.
void DropShadow(Canvas& c, float cx, float cy, float rx, float ry) {
    c.Shape(cx - rx - 2, cy - ry - 2, cx + rx + 2, cy + ry + 2,
            [&](float px, float py) { return SdEllipse(px, py, cx, cy, rx, ry); },
            [&](float, float, float d) { return Rgba{0, 0, 0, 0.28f * Clamp01(-d / 4)}; });
}

// The ink disc is 1.6 pixels larger than the stone, which leaves a dark rim once the stone is
// painted on top. At the default radius the rim ends at 32 + 28.1 = 60.1, still inside the cell; a
// larger r has under four pixels to spare. BonusGameMarker uses the same stone as its background.
void GlossyStone(Canvas& c, Rgba hue, float r = 26.5f) {
    DropShadow(c, C + 1.5f, C + 3, r - 1, r - 1);
    c.Solid(0, 0, 64, 64, [&](float px, float py) { return SdCircle(px, py, C, C, r + 1.6f); }, kInk);
    c.Shape(0, 0, 64, 64, [&](float px, float py) { return SdCircle(px, py, C, C, r); }, [&](float px, float py, float) {
        return LitColour(hue, SphereNormal(px, py, C, C, r), 30, 0.85f);
    });
    // The soft window highlight at the top-left.
    c.Shape(0, 0, 64, 64, [&](float px, float py) { return SdEllipse(px, py, C - 9, C - 12, 10, 6.5f); },
            [&](float, float py, float d) { return Rgba{1, 1, 1, 0.55f * Clamp01(-d / 5) * (1 - (py - 14) / 14)}; });
}

void FacetedGem(Canvas& c, Rgba hue) {
    const float R = 27.5f, T = 14.5f;
    // The extra kPi / 8 turns the octagon by half a step, so a flat edge and not a corner faces
    // up. The table uses the same start angle, which makes outer[i] and table[i] lie on one ray;
    // the facets and the edge lines depend on that pairing.
    auto outer = RegularPoints(C, C, 8, R, -kPi / 2 + kPi / 8);
    auto table = RegularPoints(C, C, 8, T, -kPi / 2 + kPi / 8);
    DropShadow(c, C + 1.5f, C + 3, R - 2, R - 2);
    c.Solid(0, 0, 64, 64, [&](float px, float py) { return SdPolygon(px, py, outer) - 1.8f; }, kInk);
    for (int i = 0; i < 8; ++i) {
        // Wraps from 7 back to 0 so that the last facet closes the ring.
        int j = (i + 1) % 8;
        std::vector<Pt> facet = {outer[i], outer[j], table[j], table[i]};
        // The direction of the facet's middle, halfway between corners i and i + 1. For i = 0 it
        // is -90 + 22.5 + 22.5 = -45 degrees, the upper right facet. The normal leans that way and
        // has a length close to 1 (0.49 + 0.504 under the root), so one flat colour serves the
        // whole facet.
        float mid = -kPi / 2 + kPi / 8 + (i + 0.5f) * 2 * kPi / 8;
        style::Normal n{std::cos(mid) * 0.7f, std::sin(mid) * 0.7f, 0.71f};
        Rgba col = LitColour(hue, n, 12, 0.5f, 0.35f);
        // Adding 0.15 shrinks each facet slightly, so a hairline of the ink below separates
        // neighbours.
        c.Shape(0, 0, 64, 64, [&](float px, float py) { return SdPolygon(px, py, facet) + 0.15f; },
                [&](float, float, float d) { return Shade(col, 1 + 0.12f * Clamp01(1 + d / 2)); });
    }
    c.Shape(0, 0, 64, 64, [&](float px, float py) { return SdPolygon(px, py, table); }, [&](float px, float py, float) {
        // A diagonal gradient with 0.5 at the centre. The octagon does not reach the ends of the
        // range: its corners give t from about 0.17 to 0.83.
        float t = Clamp01(((px - C) + (py - C)) / (4 * T) + 0.5f);
        return Mix(Lighter(hue, 0.35f), Shade(hue, 0.95f), t);
    });
    // Facet edges as fine light lines.
    for (int i = 0; i < 8; ++i)
        c.Solid(0, 0, 64, 64, [&](float px, float py) { return SdSegment(px, py, outer[i].x, outer[i].y, table[i].x, table[i].y, 0.35f); },
                WithAlpha(Lighter(hue, 0.7f), 0.6f));
    // A sparkle on the upper-left facet.
    auto sparkle = StarPoints(C - 13, C - 14, 4, 6, 1.3f);
    c.Solid(0, 0, 64, 64, [&](float px, float py) { return SdPolygon(px, py, sparkle); }, {1, 1, 1, 0.9f});
}

float PetalRadius(float a, float R) { return R * (0.8f + 0.2f * std::cos(6 * a)); }

void FlowerHead(Canvas& c, Rgba hue) {
    const float R = 28.0f;
    auto flower = [&](float px, float py, float grow) {
        float dx = px - C, dy = py - C, a = std::atan2(dy, dx);
        // The gap is measured along the ray from the centre, which overstates the true distance
        // wherever the outline slants. The factor 0.85 tempers that for the edge smoothing; it
        // does not move the outline, since zero stays zero.
        return (Len(dx, dy) - PetalRadius(a + kPi / 12, R) - grow) * 0.85f;
    };
    DropShadow(c, C + 1.5f, C + 3, R - 3, R - 3);
    c.Solid(0, 0, 64, 64, [&](float px, float py) { return flower(px, py, 1.8f); }, kInk);
    c.Shape(0, 0, 64, 64, [&](float px, float py) { return flower(px, py, 0); }, [&](float px, float py, float d) {
        // The same kPi / 12 turn as in the outline; with a different one the creases would not
        // fall between the petals.
        float dx = px - C, dy = py - C, a = std::atan2(dy, dx) + kPi / 12;
        float rr = Len(dx, dy) / PetalRadius(a, R);
        // Each petal is lit like a small cushion, with a crease between petals.
        float crease = 0.5f + 0.5f * std::cos(6 * a);
        // crease is 1 along a petal's middle and 0 between petals. Its effect weakens outwards,
        // down to 0.6 of its strength on the outline, where rr is 1.
        Rgba base = Mix(Shade(hue, 0.78f), Lighter(hue, 0.25f), crease * (1 - rr * 0.4f));
        // Brighter towards the top left, darker towards the bottom right. The petal tip at 225
        // degrees has dx + dy of about -39.6, which gives a factor of about 1.13.
        float light = 1 + 0.18f * (-(dx + dy) / (2 * R));
        return Shade(base, light * (1 - 0.18f * Clamp01(1 + d / 3)));
    });
    // Petal veins.
    for (int i = 0; i < 6; ++i) {
        // Tips lie at multiples of 60 degrees less 15, so each vein runs along the middle of a
        // petal.
        float a = i * kPi / 3 - kPi / 12;
        c.Solid(0, 0, 64, 64, [&](float px, float py) {
            return SdSegment(px, py, C + 14 * std::cos(a), C + 14 * std::sin(a), C + 22 * std::cos(a), C + 22 * std::sin(a), 0.6f);
        }, WithAlpha(Darker(hue, 0.3f), 0.5f));
    }
    Rgba heart = Hex(0xffe9a0);
    // Drawn after the veins: the disc of radius 14.5 covers their inner ends, which start at 14.
    // The face of radius 13.2 then leaves a rim of 1.3.
    c.Solid(0, 0, 64, 64, [&](float px, float py) { return SdCircle(px, py, C, C, 14.5f); }, WithAlpha(kInk, 0.8f));
    c.Shape(0, 0, 64, 64, [&](float px, float py) { return SdCircle(px, py, C, C, 13.2f); }, [&](float px, float py, float) {
        return LitColour(heart, SphereNormal(px, py, C, C, 13.2f), 20, 0.5f, 0.6f);
    });
}

void Fruit(Canvas& c, Rgba hue, int colour) {
    const float rx = 26.0f, ry = 24.0f, cy = C + 3;
    DropShadow(c, C + 1.5f, cy + 3, rx - 1, ry - 1);
    auto body = [&](float px, float py) {
        // A little dimple at the top where the stem sits.
        float dimple = 3.0f * std::exp(-((px - C) * (px - C)) / 30.0f) * (py < cy ? 1.0f : 0.0f);
        // A positive amount added to the distance pushes the outline inwards, by 3 pixels at the
        // middle and about 1.3 pixels at 5 pixels to the side. It applies only above cy, so the
        // bottom stays round.
        return SdEllipse(px, py, C, cy, rx, ry) + dimple;
    };
    c.Solid(0, 0, 64, 64, [&](float px, float py) { return body(px, py) - 1.6f; }, kInk);
    c.Shape(0, 0, 64, 64, body, [&](float px, float py, float) {
        // Stretches py around cy by rx / ry so that the ellipse becomes a circle of radius rx,
        // which is what SphereNormal is given: a point 24 above the centre is looked up at 26
        // above it.
        return LitColour(hue, SphereNormal(px, py * (rx / ry) + cy * (1 - rx / ry), C, cy, rx), 22, 0.55f);
    });
    // Fine speckles on the skin.
    for (int i = 0; i < 14; ++i) {
        // Position comes from a hash of the speckle's index and the colour, so a picture repeats
        // exactly from run to run while the colours differ. The radius stays between 8 and 22,
        // within the body.
        float a = Hash01(i, colour, 91) * 2 * kPi, rr = 8 + 14 * Hash01(i, colour, 92);
        float sx = C + rr * std::cos(a), sy = cy + rr * std::sin(a) * 0.9f;
        c.Solid(sx - 2, sy - 2, sx + 2, sy + 2, [&](float px, float py) { return SdCircle(px, py, sx, sy, 0.7f); },
                WithAlpha(Lighter(hue, 0.5f), 0.6f));
    }
    // Stem and leaf.
    c.Solid(0, 0, 64, 64, [&](float px, float py) { return SdSegment(px, py, C, cy - ry + 4, C + 2, 4, 2.6f); }, kInk);
    // The stem starts at y = 15, just under the dimple's edge at about 14, so no gap opens between
    // it and the fruit. The thicker ink stroke beneath gives it its outline.
    c.Solid(0, 0, 64, 64, [&](float px, float py) { return SdSegment(px, py, C, cy - ry + 4, C + 2, 4.5f, 1.4f); }, Hex(0x7a4a22));
    Rgba leaf = colour == 3 ? Hex(0x9be35a) : Hex(0x3f9a2b);
    auto leafSd = [&](float px, float py) {
        float ux = px - (C + 11), uy = py - 8;
        // Turning the sample point by -0.5 radians turns the leaf the other way, so its right end
        // points down. The shape test can then stay an upright ellipse at the origin.
        float a = -0.5f, x = ux * std::cos(a) - uy * std::sin(a), y = ux * std::sin(a) + uy * std::cos(a);
        return SdEllipse(x, y, 0, 0, 9, 4.2f);
    };
    c.Solid(0, 0, 64, 64, [&](float px, float py) { return leafSd(px, py) - 1.4f; }, kInk);
    c.Shape(0, 0, 64, 64, leafSd, [&](float, float py, float) { return py < 8 ? Lighter(leaf, 0.2f) : leaf; });
}

void Bubble(Canvas& c, Rgba hue) {
    const float r = 27.0f;
    DropShadow(c, C + 1, C + 3, r - 3, r - 3);
    // A full dark disc, not a ring: the body on top is translucent, so this tone shows through the
    // middle as well as at the rim.
    c.Shape(0, 0, 64, 64, [&](float px, float py) { return SdCircle(px, py, C, C, r + 1.2f); },
            [&](float, float, float) { return WithAlpha(Darker(hue, 0.55f), 0.9f); });
    c.Shape(0, 0, 64, 64, [&](float px, float py) { return SdCircle(px, py, C, C, r); }, [&](float px, float py, float) {
        style::Normal n = SphereNormal(px, py, C, C, r);
        // Glassy: thin in the middle, thick and coloured at the rim.
        float rim = std::pow(1 - n.z, 1.6f);
        // rim is 0 where the surface faces the viewer and 1 at the silhouette. The colour moves
        // from pale to the full hue and alpha from 0.45 to 0.95 with it.
        Rgba col = Mix(Lighter(hue, 0.55f), hue, rim);
        return WithAlpha(col, 0.45f + 0.5f * rim);
    });
    // Inner glowing core so the colour reads even on a busy board.
    c.Shape(0, 0, 64, 64, [&](float px, float py) { return SdCircle(px, py, C, C + 2, 16); },
            [&](float, float, float d) { return WithAlpha(hue, 0.55f * Clamp01(-d / 10)); });
    // A thin ring around (35, 35) of which only the lower right half shows: alpha is 0 up to px +
    // py = 70 and rises after that, to about 0.42 at the ring's far end.
    c.Shape(0, 0, 64, 64, [&](float px, float py) { return std::fabs(SdCircle(px, py, C + 3, C + 3, 20)) - 1.2f; },
            [&](float px, float py, float) { return Rgba{1, 1, 1, 0.45f * Clamp01((px + py - 70) / 30)}; });
    c.Shape(0, 0, 64, 64, [&](float px, float py) { return SdEllipse(px, py, C - 9, C - 13, 9, 5); },
            [&](float, float, float d) { return Rgba{1, 1, 1, 0.85f * Clamp01(-d / 3)}; });
    c.Solid(0, 0, 64, 64, [&](float px, float py) { return SdCircle(px, py, C + 13, C - 10, 2.2f); }, {1, 1, 1, 0.8f});
}

// k is the pebble's index from 0 to 5. It shifts the outline's phase, seeds the grain and selects
// the gloss, so pebbles differ in more than their colour.
void Pebble(Canvas& c, Rgba hue, int k) {
    const float rx = 27.0f, ry = 23.0f;
    DropShadow(c, C + 1.5f, C + 4, rx - 1, ry - 2);
    auto sd = [&](float px, float py) {
        // Three waves per turn push the outline in and out by up to 1.2 pixels. The multiplier
        // must stay a whole number, or the outline would jump where atan2 wraps from kPi to -kPi.
        float wob = 1.2f * std::sin(std::atan2(py - C, px - C) * 3 + k);
        return SdEllipse(px, py, C, C + 1, rx, ry) + wob;
    };
    c.Solid(0, 0, 64, 64, [&](float px, float py) { return sd(px, py) - 1.6f; }, k == 1 ? Hex(0x101010) : kInk);
    c.Shape(0, 0, 64, 64, sd, [&](float px, float py, float) {
        // As in Fruit, py is stretched so that the ellipse is lit as a circle of radius rx.
        // Pebbles 3 and 4 get a stronger, tighter highlight than the others.
        Rgba col = LitColour(hue, SphereNormal(px, (py - C - 1) * rx / ry + C, C, C, rx), k == 3 || k == 4 ? 30 : 8,
                             k == 3 || k == 4 ? 0.9f : 0.35f, 0.5f);
        float n = Fbm(px * 0.25f, py * 0.25f, 500 + k, 3);
        return Shade(col, 0.9f + 0.2f * n);
    });
    // A band of lighter stone across the pebble.
    c.Shape(0, 0, 64, 64, [&](float px, float py) {
        // max intersects two shapes: the pebble pulled in by 2 pixels, and a stripe 4.4 pixels
        // high that falls 0.35 pixels for each pixel to the right. The band therefore stops short
        // of the outline.
        return std::max(sd(px, py) + 2, std::fabs((py - C) - 0.35f * (px - C) - 3) - 2.2f);
    }, [&](float, float, float) { return WithAlpha(Lighter(hue, 0.45f), 0.55f); });
}

// set is the ball set from 0 to 4 and only changes the trimmings; nut, cap and stalk are common to
// all. Leaves and bubble of sets 2 and 4 must come before the nut so that they lie behind it.
void GoldenAcorn(Canvas& c, int set) {
    const Rgba gold = Hex(0xffc62a);
    if (set == 2) {  // flower set: leaves behind
        for (int i = 0; i < 5; ++i) {
            float a = -kPi / 2 + i * 2 * kPi / 5 + 0.3f;
            float lx = C + 17 * std::cos(a), ly = C + 2 + 17 * std::sin(a);
            auto sd = [&](float px, float py) {
                // Turns the sample point by -a, which aligns the leaf's long axis with the
                // direction a, outwards from the acorn.
                float ux = px - lx, uy = py - ly, x = ux * std::cos(-a) - uy * std::sin(-a), y = ux * std::sin(-a) + uy * std::cos(-a);
                return SdEllipse(x, y, 0, 0, 11, 6);
            };
            c.Solid(0, 0, 64, 64, [&](float px, float py) { return sd(px, py) - 1.5f; }, kInk);
            c.Solid(0, 0, 64, 64, sd, Hex(0x5cb83a));
        }
    }
    if (set == 4) {  // orb set: a glass bubble around the acorn
        c.Shape(0, 0, 64, 64, [&](float px, float py) { return SdCircle(px, py, C, C, 28); }, [&](float px, float py, float) {
            float rim = std::pow(1 - SphereNormal(px, py, C, C, 28).z, 1.6f);
            return Rgba{1.0f, 0.9f, 0.55f, 0.2f + 0.6f * rim};
        });
    }
    DropShadow(c, C + 1.5f, C + 6, 15, 14);
    // The nut.
    auto nut = [&](float px, float py) {
        // The half width is 14 down to y = 38 and shrinks to 9.1 at y = 56, which draws the nut to
        // a tip.
        float w = 14.0f * (1 - 0.35f * Clamp01((py - 38) / 18));
        return SdEllipse(px, py, C, C + 8, w, 17);
    };
    c.Solid(0, 0, 64, 64, [&](float px, float py) { return nut(px, py) - 1.8f; }, kInk);
    c.Shape(0, 0, 64, 64, nut, [&](float px, float py, float) {
        return LitColour(gold, SphereNormal(px, py, C, C + 6, 17), set == 1 ? 12 : 28, 0.95f, 0.5f);
    });
    // The cap: a dome with a cross-hatched pattern and a stalk.
    auto cap = [&](float px, float py) { return std::max(SdEllipse(px, py, C, C - 4, 19, 12.5f), py - (C - 1.0f)); };
    // The max in cap cuts the dome flat at y = 31. The nut starts at y = 23, so the cap has to be
    // drawn after it to hide its top.
    c.Solid(0, 0, 64, 64, [&](float px, float py) { return cap(px, py) - 1.8f; }, kInk);
    c.Shape(0, 0, 64, 64, cap, [&](float px, float py, float) {
        // The product of two crossed waves drops to 0 whenever either one does, which gives dark
        // diagonal lines in both directions; the shade runs from 0.8 to 1.15.
        float hatch = std::fabs(std::sin((px + py) * 0.7f)) * std::fabs(std::sin((px - py) * 0.7f));
        Rgba base = LitColour(Hex(0xa86a2c), SphereNormal(px, py, C, C - 2, 20), 20, 0.3f, 0.55f);
        return Shade(base, 0.8f + 0.35f * hatch);
    });
    c.Solid(0, 0, 64, 64, [&](float px, float py) { return SdSegment(px, py, C, C - 15, C + 3, C - 22, 3.2f); }, kInk);
    c.Solid(0, 0, 64, 64, [&](float px, float py) { return SdSegment(px, py, C, C - 15, C + 3, C - 22, 1.8f); }, Hex(0x7a4a22));
    c.Shape(0, 0, 64, 64, [&](float px, float py) { return SdEllipse(px, py, C - 5, C + 4, 3.5f, 6); },
            [&](float, float, float d) { return Rgba{1, 1, 1, 0.7f * Clamp01(-d / 2)}; });
    if (set == 1 || set == 0) {
        auto star = StarPoints(C + 10, C + 12, 4, 6, 1.4f);
        c.Solid(0, 0, 64, 64, [&](float px, float py) { return SdPolygon(px, py, star); }, {1, 1, 1, 0.95f});
    }
    if (set == 3) {
        auto leafSd = [&](float px, float py) { return SdEllipse(px - (C - 14), py - (C - 16), 0, 0, 8, 4); };
        c.Solid(0, 0, 64, 64, [&](float px, float py) { return leafSd(px, py) - 1.4f; }, kInk);
        c.Solid(0, 0, 64, 64, leafSd, Hex(0x5cb83a));
    }
}

}  // namespace

namespace art {

// Variants 0 to 44 are five sets of nine: eight colours and then the golden acorn. Variants 45 to
// 50 are the pebbles. The highest valid variant is 50, because the pebble table has six entries.
Canvas Ball(int variant) {
    Canvas c(64, 64);
    if (variant >= 45) {
        static const uint32_t pebbles[6] = {0xf2f0ea, 0x3a3a40, 0x9a6236, 0xffcc33, 0xc8ccd4, 0xa8e63a};
        Pebble(c, Hex(pebbles[variant - 45]), variant - 45);
        return c;
    }
    // For example, variant 31 gives set 3 and colour 4, a fruit with the star symbol; variant 35
    // gives colour 8, the acorn of the same set.
    int set = variant / 9, colour = variant % 9;
    if (colour == 8) {
        GoldenAcorn(c, set);
        return c;
    }
    Rgba hue = BallHue(colour);
    // Symbol sizes follow the room each body offers. On the flower the symbol reaches at most
    // about 10.35 from its centre and so stays on the heart of radius 13.2; on the fruit it sits
    // lower because the body does.
    switch (set) {
    case 0: GlossyStone(c, hue); Symbol(c, colour, C, C + 1, 11, hue); break;
    case 1: FacetedGem(c, hue); Symbol(c, colour, C, C, 8.5f, hue); break;
    case 2: FlowerHead(c, hue); Symbol(c, colour, C, C, 7.5f, Darker(hue, 0.15f)); break;
    case 3: Fruit(c, hue, colour); Symbol(c, colour, C, C + 5, 9.5f, hue); break;
    default: Bubble(c, hue); Symbol(c, colour, C, C + 1, 10, hue); break;
    }
    return c;
}

// Level 1 is bare wood, levels 2 and 3 put ice over the same kind of wood, and levels 4 and 5 are
// stone. With flash set only the white overlay is returned, to be laid over a plate. Another level
// would give just the dark tile.
Canvas Plate(int level, bool flash) {
    Canvas c(64, 64);
    auto tile = [](float px, float py) { return SdRect(px, py, 1.5f, 1.5f, 62.5f, 62.5f, 9); };
    if (flash) {
        // The same outline, a white glint sweeping from the top-left.
        c.Shape(0, 0, 64, 64, tile, [&](float px, float py, float d) {
            // A soft diagonal stripe centred where px + py = 50; at a sum of 64 it has fallen to
            // about 0.37.
            float band = std::exp(-std::pow((px + py - 50) / 14.0f, 2.0f));
            float rim = Clamp01(1 + d / 4);
            return Rgba{1, 1, 1, Clamp01(0.25f + 0.55f * band + 0.4f * rim) * (level >= 4 ? 0.7f : 0.85f)};
        });
        return c;
    }
    uint32_t seed = 700 + level;
    c.Solid(0, 0, 64, 64, [&](float px, float py) { return tile(px, py) - 1.2f; }, kInk);
    if (level == 1 || level == 2 || level == 3) {
        // The board: planks of light wood.
        c.Shape(0, 0, 64, 64, tile, [&](float px, float py, float d) {
            // Four planks of 16 pixels. plank * 7 moves each to another part of the noise, so the
            // grain does not run on across a seam; the low factor on px stretches it lengthwise.
            int plank = static_cast<int>(py / 16);
            float grain = Fbm(px * 0.05f + plank * 7, py * 0.6f, seed, 3);
            Rgba w = Mix(Hex(0xc99456), Hex(0xe8bd7e), grain);
            if (std::fmod(py, 16.0f) < 1.2f && py > 2) w = Shade(w, 0.72f);
            float edge = Clamp01(1 + d / 4);
            return Shade(w, 1 + edge * ((px + py) < 64 ? 0.18f : -0.22f));
        });
    }
    if (level == 2 || level == 3) {
        // The ice is translucent over the wood already painted, so this block must follow it.
        // Level 3 hides more of the wood and has a bevel twice as wide.
        float alpha = level == 2 ? 0.62f : 0.9f;
        Rgba ice = level == 2 ? Hex(0x9ee4ff) : Hex(0x3aa6e8);
        c.Shape(0, 0, 64, 64, tile, [&](float px, float py, float d) {
            float n = Fbm(px * 0.08f, py * 0.08f, seed, 3);
            float bevel = Clamp01(1 + d / (level == 2 ? 3.0f : 6.0f));
            Rgba col = Mix(ice, Hex(0xffffff), 0.25f * n + bevel * ((px + py) < 64 ? 0.6f : 0.0f));
            if ((px + py) >= 64) col = Shade(col, 1 - bevel * 0.25f);
            return WithAlpha(col, Clamp01(alpha + bevel * 0.2f));
        });
        // Frost streaks and cracks.
        Rng rng(seed);
        int cracks = level == 2 ? 2 : 4;
        for (int i = 0; i < cracks; ++i) {
            // Declarators in one declaration are initialised from left to right, so the random
            // draws have a fixed order and the cracks repeat on each run. As arguments of a single
            // call their order would be unspecified.
            float x0 = rng.Uniform(6, 58), y0 = rng.Uniform(6, 58), x1 = x0 + rng.Uniform(-14, 14), y1 = y0 + rng.Uniform(-14, 14);
            // Intersecting with the tile pulled in by 2 pixels stops a crack that would run over
            // the border.
            c.Solid(0, 0, 64, 64, [&](float px, float py) { return std::max(SdSegment(px, py, x0, y0, x1, y1, 0.45f), tile(px, py) + 2); },
                    {1, 1, 1, 0.85f});
        }
        c.Shape(0, 0, 64, 64, [&](float px, float py) { return SdSegment(px, py, 8, 20, 20, 8, 1.6f); },
                [&](float, float, float) { return Rgba{1, 1, 1, 0.8f}; });
        if (level == 3)  // a second, inner edge: two layers of ice
            c.Shape(0, 0, 64, 64, [&](float px, float py) { return std::fabs(SdRect(px, py, 7, 7, 57, 57, 6)) - 0.9f; },
                    [&](float px, float py, float) { return Rgba{1, 1, 1, (px + py) < 64 ? 0.75f : 0.35f}; });
    }
    if (level == 4 || level == 5) {
        Rgba stone = level == 4 ? Hex(0x9aa0a8) : Hex(0x4f5a52);
        c.Shape(0, 0, 64, 64, tile, [&](float px, float py, float d) {
            float n = Fbm(px * 0.09f, py * 0.09f, seed, 4);
            // Cobbles: a cellular pattern from a jittered grid.
            float best = 1e9f, second = 1e9f;
            // The tile covers cells 0 to 3. The extra ring of cells around them supplies the
            // neighbours just outside, without which the cobbles at the edge would take a wrong
            // shape.
            for (int j = -1; j <= 4; ++j)
                for (int i = -1; i <= 4; ++i) {
                    // Each centre stays between 0.2 and 0.8 of its 16-pixel cell: for i = 1, x
                    // lies between 19.2 and 28.8.
                    float fx = (i + 0.2f + 0.6f * Hash01(i, j, seed)) * 16, fy = (j + 0.2f + 0.6f * Hash01(i, j, seed + 1)) * 16;
                    float dd = Len(px - fx, py - fy);
                    // second must take the old best before best is replaced; the other order would
                    // make both equal and turn the stone into joint.
                    if (dd < best) second = best, best = dd;
                    else if (dd < second) second = dd;
                }
            // The two nearest centres are equally far on the line between two cobbles, so a
            // difference of 0 is the dark joint and 2.5 or more is plain stone.
            float joint = Clamp01((second - best) / 2.5f);
            Rgba col = Mix(Darker(stone, 0.35f), Shade(stone, 0.85f + 0.3f * n), joint);
            if (level == 5) {
                float moss = Fbm(px * 0.07f + 3, py * 0.07f, seed + 9, 3);
                // Moss begins where the noise passes 0.55 and covers fully from about 0.72.
                if (moss > 0.55f) col = Mix(col, Hex(0x5e9a32), Clamp01((moss - 0.55f) * 6));
            }
            float edge = Clamp01(1 + d / 5);
            return Shade(col, 1 + edge * ((px + py) < 64 ? 0.3f : -0.3f));
        });
        if (level == 4)  // three rivets: three layers
            for (int i = 0; i < 3; ++i) {
                float rx = 6.5f, ry = 16 + i * 16;
                c.Shape(0, 0, 64, 64, [&](float px, float py) { return SdCircle(px, py, rx, ry, 2.2f); },
                        [&](float px, float py, float) { return LitColour(Hex(0xd8dce2), SphereNormal(px, py, rx, ry, 2.2f), 10, 0.6f); });
            }
    }
    return c;
}

// Alpha falls to 0 at 32 pixels from the centre, so the glow never shows the cell's square edge.
// Halfway out it is about 0.29.
Canvas Glow(bool hint) {
    Canvas c(64, 64);
    Rgba inner = hint ? Hex(0xb8fff0) : Hex(0xfffbe0), outer = hint ? Hex(0x22e0b0) : Hex(0xffd040);
    c.PaintAll([&](float px, float py) {
        float t = Clamp01(Len(px - C, py - C) / 32);
        float a = std::pow(1 - t, 1.8f);
        return WithAlpha(Mix(inner, outer, t), a);
    });
    return c;
}

// The same falloff as Glow but with an exponent of 2, so it fades a little faster: 0.25 halfway
// out.
Canvas LivesGlow() {
    Canvas c(64, 64);
    c.PaintAll([&](float px, float py) {
        float t = Clamp01(Len(px - C, py - C) / 32);
        return WithAlpha(Mix(Hex(0xffffe8), Hex(0xffb030), t), std::pow(1 - t, 2.0f));
    });
    return c;
}

Canvas EditorMarker() {
    Canvas c(64, 64);
    // The absolute value turns the rectangle into a frame 3 pixels wide, from 1.5 to 4.5 pixels
    // inside the cell.
    c.Solid(0, 0, 64, 64, [](float px, float py) { return std::fabs(SdRect(px, py, 3, 3, 61, 61, 4)) - 1.5f; }, {1, 0.3f, 0.3f, 1});
    c.Solid(0, 0, 64, 64, [](float px, float py) { return SdCross(px, py, C, C, 12, 1.2f); }, {1, 0.3f, 0.3f, 1});
    return c;
}

Canvas BonusGameMarker() {
    Canvas c(64, 64);
    GlossyStone(c, Hex(0x8a3cc8));
    TextStyle st = ButtonText(34);
    st.outlineWidth = 2.5f;
    DrawTextCentred(c, "?", st, C, C, 50);
    return c;
}

Canvas CursorRound() {
    Canvas c(78, 78);
    const float cc = 39;
    // The glow ends at radius 35 + 3.5 = 38.5, just inside the canvas's half width of 39; a larger
    // ring or glow would be clipped.
    c.Shape(0, 0, 78, 78, [&](float px, float py) { return std::fabs(SdCircle(px, py, cc, cc, 35)) - 3.5f; },
            [&](float, float, float d) { return Rgba{1, 0.9f, 0.4f, 0.35f * Clamp01(-d / 3.5f)}; });
    c.Shape(0, 0, 78, 78, [&](float px, float py) { return std::fabs(SdCircle(px, py, cc, cc, 35)) - 1.3f; },
            [&](float px, float py, float) {
                float a = std::atan2(py - cc, px - cc);
                // Twelve colour changes per turn; a whole number keeps the ring seamless where
                // atan2 wraps.
                float dash = 0.5f + 0.5f * std::cos(a * 12);
                return Mix(Hex(0xffd54a), Hex(0xffffff), dash);
            });
    for (int i = 0; i < 4; ++i) {
        // The stars sit on the diagonals, where the canvas's corners leave room for their points
        // beyond the ring.
        float a = i * kPi / 2 + kPi / 4;
        auto star = StarPoints(cc + 35 * std::cos(a), cc + 35 * std::sin(a), 4, 4.5f, 1.2f);
        c.Solid(0, 0, 78, 78, [&](float px, float py) { return SdPolygon(px, py, star); }, {1, 1, 0.9f, 1});
    }
    return c;
}

}  // namespace art
