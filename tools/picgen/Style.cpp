/*
 * Paints the shared picture elements by handing signed distance lambdas from Shapes.h to Canvas
 * calls, where a negative distance lies inside the shape. Each plate, ribbon or button is a stack
 * of layers, and later layers cover earlier ones, so the order of the drawing calls is part of the
 * look. The text style functions only fill in a TextStyle, which DrawTextCentred then renders.
 * ButtonStrip builds on ButtonFace and ButtonText, while SphereNormal supplies the normals that
 * LitColour shades. Noise depends on pixel position and seed alone, so equal arguments repeat the
 * same grain.
 */
#include "Style.h"

namespace style {

// Wraps any int into 0..7, negatives included: 9 gives entry 1, and -1 gives (-1 + 8) % 8 = 7.
Rgba BallHue(int colour) {
    static const uint32_t hues[8] = {0xe8322e, 0xff8a1c, 0xffd92e, 0x3fb53a, 0x19c6d6, 0x2f62e0, 0x9b47c8, 0xff6fae};
    return Hex(hues[((colour % 8) + 8) % 8]);
}

// Outline and shadow grow with the lettering but have a floor so small captions stay legible: size
// 40 gives 3.6 and 2.4, size 10 gives 2 and 1.
TextStyle Caption(float size) {
    TextStyle s;
    s.font = kFontBold;
    s.size = size;
    s.top = Hex(0xfff6a0);
    s.bottom = Hex(0xff9a1a);
    s.outline = kInk;
    s.outlineWidth = std::max(2.0f, size * 0.09f);
    s.shadow = std::max(1.0f, size * 0.06f);
    s.shadowColour = {0, 0, 0, 0.45f};
    return s;
}

// The outline needs zero alpha as well as zero width, because Dilate returns the fill mask
// unchanged for width 0 and DrawText would still blend the outline colour through it.
TextStyle PanelText(float size) {
    TextStyle s;
    s.font = kFontBold;
    s.size = size;
    s.top = s.bottom = Hex(0x5a3418);
    s.outlineWidth = 0;
    s.outline = {0, 0, 0, 0};
    return s;
}

// The outline is a tenth of the size, held at 1.5 below size 15. A zero shadow makes DrawText skip
// its shadow blend.
TextStyle ButtonText(float size) {
    TextStyle s;
    s.font = kFontBold;
    s.size = size;
    s.top = Hex(0xffffff);
    s.bottom = Hex(0xfff1c4);
    s.outline = kInk;
    s.outlineWidth = std::max(1.5f, size * 0.1f);
    s.shadow = 0;
    return s;
}

// Scales the offset to a unit disc and recovers z from x² + y² + z² = 1, with y pointing down and
// z towards the viewer. An offset of 0.6 r to the right gives (0.6, 0, 0.8). The radius must not
// be zero.
Normal SphereNormal(float px, float py, float cx, float cy, float r) {
    float x = (px - cx) / r, y = (py - cy) / r;
    float z2 = 1 - x * x - y * y;
    // Anti-aliased edges also colour pixels just outside the disc, where the square root would be
    // NaN. They take the nearest rim normal instead; l is above 1 here, so the division is sound.
    if (z2 < 0) {
        float l = std::sqrt(x * x + y * y);
        return {x / l, y / l, 0};
    }
    return {x, y, std::sqrt(z2)};
}

Rgba LitColour(Rgba base, Normal n, float shininess, float specular, float ambient) {
    // The light direction is already of about unit length, so the dot product needs no
    // normalising.
    const float lx = -0.45f, ly = -0.6f, lz = 0.66f;
    float diff = std::max(0.0f, n.x * lx + n.y * ly + n.z * lz);
    // The half vector is the light plus the view direction (0, 0, 1), hence the + 1 on z alone. It
    // is longer than 1, so the specular term divides by hl.
    float hx = lx, hy = ly, hz = lz + 1;
    float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    float spec = std::pow(std::max(0.0f, (n.x * hx + n.y * hy + n.z * hz) / hl), shininess) * specular;
    // Ambient is the floor and full light reaches 1. With the default 0.45, a normal facing the
    // viewer has diff 0.66 and k = 0.45 + 0.55 * 0.66 = 0.813.
    float k = ambient + (1 - ambient) * diff;
    Rgba c = Shade(base, k * 1.08f);
    // A cool bounce light along the lower rim keeps the dark side from going muddy.
    float rim = std::pow(1 - n.z, 3.0f) * std::max(0.0f, n.y) * 0.35f;
    c = MixRgb(c, Lighter(base, 0.4f), rim);
    // The highlight goes on last so neither the base colour nor the rim light tints it. The clamp
    // covers a specular strength above 1.
    return MixRgb(c, {1, 1, 1, 1}, Clamp01(spec));
}

// Layers from the bottom up: blurred shadow, ink plate, wood, dark groove, parchment. Each is
// smaller than the one before it, and the strip left showing forms the border.
void WoodPanel(Canvas& c, float x0, float y0, float x1, float y1, float radius, uint32_t seed) {
    auto outer = [&](float px, float py) { return SdRect(px, py, x0, y0, x1, y1, radius); };
    // Shadow under the plate.
    Canvas shadow(c.W(), c.H());
    // The shadow has its own canvas so that the blur cannot smear what is already on c.
    shadow.Solid(x0 + 4, y0 + 6, x1 + 4, y1 + 6,
                 [&](float px, float py) { return SdRect(px, py, x0 + 4, y0 + 6, x1 + 4, y1 + 6, radius); },
                 {0, 0, 0, 0.35f});
    shadow.Blur(6);
    c.Draw(shadow, 0, 0);
    c.Solid(x0, y0, x1, y1, outer, kInk);
    // Rim width follows the shorter side: 60 pixels give 10.8, and from 100 pixels on it stays at
    // 14.
    float rim = std::min(14.0f, std::min(x1 - x0, y1 - y0) * 0.08f + 6);
    // Adding 2 to the distance shrinks the wood by two pixels and leaves the ink visible as an
    // outline.
    c.Shape(x0, y0, x1, y1, [&](float px, float py) { return outer(px, py) + 2; },
            [&](float px, float py, float d) {
                // The low x and high y frequencies stretch the noise into horizontal fibres, about
                // 50 pixels long and 4 high.
                float grain = Fbm(px * 0.02f, py * 0.25f, seed, 3);
                Rgba w = Mix(kWoodDark, kWoodLight, 0.35f + 0.6f * grain);
                // Bevel: lighter near the top-left edge, darker near the bottom-right.
                float edge = Clamp01(1 + d / 4);
                // Only the sign matters: the upper half is brightened by up to 25% at the edge and
                // the lower half darkened by as much, fading out 4 pixels inwards.
                float side = ((py - y0) / (y1 - y0) - 0.5f);
                return Shade(w, 1.0f + edge * (side < 0 ? 0.25f : -0.25f));
            });
    // The inner corners are tighter than the outer ones but never below 4: radius 18 with rim 14
    // gives 9.6.
    float ix0 = x0 + rim, iy0 = y0 + rim, ix1 = x1 - rim, iy1 = y1 - rim, ir = std::max(4.0f, radius - rim * 0.6f);
    c.Solid(ix0 - 2, iy0 - 2, ix1 + 2, iy1 + 2,
            [&](float px, float py) { return SdRect(px, py, ix0 - 2, iy0 - 2, ix1 + 2, iy1 + 2, ir + 2); },
            Darker(kWoodDark, 0.35f));
    c.Shape(ix0, iy0, ix1, iy1, [&](float px, float py) { return SdRect(px, py, ix0, iy0, ix1, iy1, ir); },
            [&](float px, float py, float d) {
                // The shifted seed keeps the parchment mottling from following the wood grain.
                float n = Fbm(px * 0.03f, py * 0.03f, seed + 7, 4);
                Rgba p = Mix(kParchment, kParchmentDark, 0.15f + 0.5f * n);
                // Inner shadow along the top edge, as if the parchment sits under the rim.
                float inner = Clamp01(1 + d / 10) * 0.25f;
                float top = Clamp01(1 - (py - iy0) / 14) * 0.18f;
                return Shade(p, 1 - inner - top);
            });
}

// The ink shape is two pixels larger on each side and drawn first, so the parchment on top leaves
// it showing as the outline.
void ParchmentCard(Canvas& c, float x0, float y0, float x1, float y1, float radius, uint32_t seed) {
    auto sd = [&](float px, float py) { return SdRect(px, py, x0, y0, x1, y1, radius); };
    c.Solid(x0 - 2, y0 - 2, x1 + 2, y1 + 2, [&](float px, float py) { return sd(px, py) - 2; }, kInk);
    c.Shape(x0, y0, x1, y1, sd, [&](float px, float py, float d) {
        float n = Fbm(px * 0.03f, py * 0.03f, seed, 4);
        Rgba p = Mix(kParchment, kParchmentDark, 0.1f + 0.5f * n);
        return Shade(p, 1 - Clamp01(1 + d / 8) * 0.2f);
    });
}

void Well(Canvas& c, float x0, float y0, float x1, float y1, float radius) {
    auto sd = [&](float px, float py) { return SdRect(px, py, x0, y0, x1, y1, radius); };
    // Recessed: a dark lip above, a light lip below, and a soft shadow inside along the top.
    c.Shape(x0 - 2, y0 - 2, x1 + 2, y1 + 2, [&](float px, float py) { return std::max(sd(px, py) - 1.5f, -sd(px, py)); },
            [&](float, float py, float) {
                // For a well 100 pixels high the lip is fully dark down to 30, fully light from
                // 80, and blended between.
                float t = SmoothStep(y0 + (y1 - y0) * 0.3f, y1 - (y1 - y0) * 0.2f, py);
                return Mix(Rgba{0.3f, 0.17f, 0.08f, 0.75f}, Rgba{1, 0.97f, 0.88f, 0.8f}, t);
            });
    c.Shape(x0, y0, x1, y1, sd, [&](float, float py, float) {
        float top = Clamp01(1 - (py - y0) / 10);
        Rgba base = Mix(Hex(0x9a6a3a), Hex(0xb88850), Clamp01((py - y0) / std::max(1.0f, y1 - y0)));
        // Partial alpha, 0.58 at the top falling to 0.38 after 10 pixels, lets the panel's texture
        // show through.
        return WithAlpha(Shade(base, 1 - 0.35f * top), 0.38f + 0.2f * top);
    });
}

// The tails come first so that the band covers their inner ends, which reach 10 pixels under it.
void Ribbon(Canvas& c, float cx, float cy, float w, float h, const std::string& text) {
    float x0 = cx - w / 2, x1 = cx + w / 2, y0 = cy - h / 2, y1 = cy + h / 2;
    // Folded tails on both sides.
    for (int side = -1; side <= 1; side += 2) {
        float ex = side < 0 ? x0 + 10 : x1 - 10;
        float tx = ex + side * h * 0.9f;
        // The third point is the notch, pulled back towards the band. With h = 40 the tail extends
        // 36 pixels from ex and the notch cuts in 12.
        std::vector<Pt> tail = {{ex, y0 + 8}, {tx, y0 + 8}, {tx - side * h * 0.3f, (y0 + y1) / 2 + 4}, {tx, y1 + 8}, {ex, y1 + 8}};
        c.Solid(std::min(ex, tx) - 4, y0, std::max(ex, tx) + 4, y1 + 12,
                [&](float px, float py) { return SdPolygon(px, py, tail) - 2; }, kInk);
        c.Solid(std::min(ex, tx) - 4, y0, std::max(ex, tx) + 4, y1 + 12,
                [&](float px, float py) { return SdPolygon(px, py, tail); }, Hex(0xb8321f));
    }
    auto sd = [&](float px, float py) { return SdRect(px, py, x0, y0, x1, y1, 6); };
    c.Solid(x0 - 3, y0 - 3, x1 + 3, y1 + 3, [&](float px, float py) { return sd(px, py) - 2.5f; }, kInk);
    c.Shape(x0, y0, x1, y1, sd, [&](float, float py, float) {
        float t = (py - y0) / h;
        return Mix(Hex(0xf2573c), Hex(0xc2311d), t);
    });
    c.Shape(x0, y0, x1, y1, [&](float px, float py) { return SdRect(px, py, x0 + 4, y0 + 3, x1 - 4, y0 + h * 0.4f, 4); },
            [&](float, float, float) { return Rgba{1, 1, 1, 0.18f}; });
    TextStyle st = Caption(h * 0.62f);
    // Replaces the size-dependent shadow from Caption with a fixed one of one pixel.
    st.shadow = 1;
    DrawTextCentred(c, text, st, cx, cy, w - 20);
}

// A look other than 1 or 2 is drawn as normal. The outline or glow is painted first and the
// slightly smaller body over it.
void ButtonFace(Canvas& c, float x0, float y0, float x1, float y1, Tint tint, int look, float radius) {
    Rgba top, bottom;
    switch (tint) {
    case Tint::Green: top = Hex(0x9be35a), bottom = Hex(0x2f8f2a); break;
    case Tint::Orange: top = Hex(0xffc15a), bottom = Hex(0xe2621a); break;
    case Tint::Blue: top = Hex(0x7fd0ff), bottom = Hex(0x2a6fd0); break;
    case Tint::Red: top = Hex(0xff8a7a), bottom = Hex(0xc0291f); break;
    case Tint::Purple: top = Hex(0xd59cff), bottom = Hex(0x7a3bc0); break;
    case Tint::Wood: top = Hex(0xe0a866), bottom = Hex(0x8a5426); break;
    }
    if (look == 1) top = Lighter(top, 0.3f), bottom = Lighter(bottom, 0.22f);
    if (look == 2) top = Darker(top, 0.18f), bottom = Darker(bottom, 0.12f);
    // Pressing lowers the top edge by two pixels while the bottom stays put, so the button looks
    // squashed rather than moved.
    float press = look == 2 ? 2.0f : 0.0f;
    float h = y1 - y0;
    auto sd = [&](float px, float py) { return SdRect(px, py, x0, y0 + press, x1, y1, radius); };
    // Hover: a warm glow ring just inside the picture.
    if (look == 1)
        c.Shape(x0 - 1, y0 - 1, x1 + 1, y1 + 1, [&](float px, float py) { return sd(px, py) - 1.5f; },
                [&](float, float, float) { return Rgba{1, 0.95f, 0.5f, 1}; });
    else
        c.Solid(x0 - 1, y0 - 1, x1 + 1, y1 + 1, [&](float px, float py) { return sd(px, py) - 1.5f; }, kInk);
    // Body with a darker lip at the bottom (the button's thickness), hidden when pressed.
    c.Shape(x0, y0, x1, y1, [&](float px, float py) { return sd(px, py) + (look == 1 ? 1.5f : 0.5f); },
            [&](float, float py, float d) {
                float t = Clamp01((py - y0) / h);
                Rgba col = Mix(top, bottom, t);
                // The lip covers the last 5 rows, but only within 4 pixels of the edge.
                float lip = (look != 2 && py > y1 - 5 && d > -4) ? 0.72f : 1.0f;
                return Shade(col, lip * (1 - Clamp01(1 + d / 3) * 0.15f));
            });
    // Gloss on the upper half.
    if (look != 2) {
        // The side inset follows the corner radius up to 8 pixels: radius 4 gives 5.4, radius 16
        // gives 8.
        float gx0 = x0 + std::min(8.0f, radius * 0.6f + 3), gx1 = x1 - std::min(8.0f, radius * 0.6f + 3);
        float gy0 = y0 + 3 + press, gy1 = y0 + h * 0.45f;
        c.Shape(gx0, gy0, gx1, gy1,
                [&](float px, float py) { return SdRect(px, py, gx0, gy0, gx1, gy1, std::max(2.0f, radius - 4)); },
                [&](float, float py, float) { return Rgba{1, 1, 1, 0.42f * (1 - (py - gy0) / (gy1 - gy0))}; });
    }
}

// Looks 0, 1 and 2 lie left to right at x = 0, w and 2w. A textSize of zero or less picks one from
// the height: h = 40 gives 18.4, with 26 as the ceiling.
Canvas ButtonStrip(int w, int h, const std::string& label, Tint tint, float textSize) {
    Canvas c(w * 3, h);
    float radius = std::min(h * 0.5f - 1, 16.0f);
    if (textSize <= 0) textSize = std::min(h * 0.46f, 26.0f);
    for (int look = 0; look < 3; ++look) {
        float ox = static_cast<float>(look * w);
        Canvas f(w, h);
        // The margins leave room for the outline, which reaches 1.5 pixels beyond the face.
        ButtonFace(f, 2, 2, w - 2.0f, h - 3.0f, tint, look, radius);
        TextStyle st = ButtonText(textSize);
        if (look == 1) st.top = Hex(0xffffff), st.bottom = Hex(0xffffb0);
        float press = look == 2 ? 2.0f : 0.0f;
        // The label drops by the same two pixels as the pressed top edge.
        DrawTextCentred(f, label, st, w / 2.0f, h / 2.0f - 1 + press, w - 14.0f);
        c.Draw(f, static_cast<int>(ox), 0);
    }
    return c;
}

}  // namespace style
