// Buttons, check boxes, sliders, tile frames, bars, flags and store tiles.

#include "Art.h"
#include "Style.h"

using namespace style;

namespace {

// Paints the widget pictures in code: each function in `art` that returns a Canvas sizes it,
// layers shapes on it and hands it back by value. Shapes are signed distance functions, negative
// inside, so subtracting a number grows a shape and adding one shrinks it. Most pictures lay a
// dark kInk silhouette first and a slightly smaller body over it, which leaves the rim, so the
// order of the calls matters. Controls with several looks put them side by side in one strip, and
// StoreTile hands its symbol to DrawBonusSymbol.
struct ButtonLook {
    const char* label;
    Tint tint;
};
// The row number is the button's index and must match the same row of kButtonFrame. Labels may
// repeat: rows 2 and 13 both read "Options", one orange and one blue. Rows 17 and 18 are never
// looked up, because Button sends them to SmallButton.
const ButtonLook kButtons[32] = {
    {"Play", Tint::Green},          {"High scores", Tint::Orange}, {"Options", Tint::Orange},
    {"Help", Tint::Orange},         {"More games", Tint::Orange},  {"Exit", Tint::Red},
    {"Back", Tint::Wood},           {"Next", Tint::Green},         {"Cancel", Tint::Red},
    {"OK", Tint::Green},            {"Continue", Tint::Green},     {"Restart level", Tint::Orange},
    {"Main menu", Tint::Orange},    {"Options", Tint::Blue},       {"Exit game", Tint::Red},
    {"Done", Tint::Green},          {"Credits", Tint::Blue},       {"X", Tint::Red},
    {"_", Tint::Blue},              {"Menu", Tint::Wood},          {"Click here to start", Tint::Green},
    {"Bonus store", Tint::Purple},  {"Next level", Tint::Green},   {"Bonus store", Tint::Purple},
    {"OK", Tint::Green},            {"Cancel", Tint::Red},         {"Buy", Tint::Orange},
    {"Continue game", Tint::Green}, {"New game", Tint::Orange},    {"Main menu", Tint::Orange},
    {"Help", Tint::Blue},           {"Next episode", Tint::Green}};
// Width and height for the same row of kButtons. Rows 17 and 18 hold the 22 x 22 that SmallButton
// has written into its own code, so changing them here alone has no effect.
const int kButtonFrame[32][2] = {
    {260, 90}, {200, 80}, {190, 80}, {190, 80}, {190, 80}, {120, 70}, {76, 44}, {140, 46},
    {100, 46}, {100, 46}, {196, 56}, {196, 56}, {196, 56}, {196, 56}, {196, 56}, {186, 50},
    {140, 46}, {22, 22}, {22, 22}, {90, 40}, {284, 40}, {180, 50}, {180, 50},
    {180, 50}, {120, 50}, {120, 50}, {120, 50}, {250, 56}, {138, 56}, {200, 56},
    {140, 46}, {180, 50}};

// The small window buttons: a symbol instead of a word.
Canvas SmallButton(bool exit) {
    // Three looks of 22 px each, 3 * 22 = 66.
    Canvas c(66, 22);
    for (int look = 0; look < 3; ++look) {
        // Each look gets a canvas of its own, so the symbol can use coordinates from 0 and cannot
        // spill into its neighbour.
        Canvas f(22, 22);
        ButtonFace(f, 1, 1, 21, 21, exit ? Tint::Red : Tint::Blue, look, 5);
        // Look 2 drops the symbol by one pixel, as if the button were pushed in.
        float p = look == 2 ? 1.0f : 0.0f;
        if (exit) {
            // The dark cross is longer and thicker than the white one that follows, so about a
            // pixel of it stays visible as a rim.
            f.Solid(0, 0, 22, 22, [&](float x, float y) { return SdCross(x, y, 11, 11 + p, 6.5f, 2.6f, kPi / 4); }, kInk);
            f.Solid(0, 0, 22, 22, [&](float x, float y) { return SdCross(x, y, 11, 11 + p, 5.5f, 1.4f, kPi / 4); }, {1, 1, 1, 1});
        } else {
            // A 12 x 4 bar under a 10 x 2 one: again a rim of one pixel all round.
            f.Solid(0, 0, 22, 22, [&](float x, float y) { return SdRect(x, y, 5, 13 + p, 17, 17 + p, 1.5f); }, kInk);
            f.Solid(0, 0, 22, 22, [&](float x, float y) { return SdRect(x, y, 6, 14 + p, 16, 16 + p, 0.8f); }, {1, 1, 1, 1});
        }
        c.Draw(f, look * 22, 0);
    }
    return c;
}

}  // namespace

namespace art {

// The index must be 0..31, as it goes straight into both tables.
Canvas Button(int index) {
    if (index == 17 || index == 18) return SmallButton(index == 17);
    const ButtonLook& b = kButtons[index];
    int w = kButtonFrame[index][0], h = kButtonFrame[index][1];
    // Index 0 asks for 40 px lettering, the other rows at least 70 px high (1 to 5) for 26, and
    // the rest pass 0 to ButtonStrip.
    float size = 0;
    if (index == 0) size = 40;
    // Row 0 is 90 px high, so without the second test its 40 would be overwritten with 26.
    if (h >= 70 && index != 0) size = 26;
    return ButtonStrip(w, h, b.label, b.tint, size);
}

// Takes an index of 0..3 and uses one frame and one text size for all four, so the labels match in
// height whatever their length.
Canvas ProfileButton(int index) {
    static const ButtonLook looks[4] = {{"Rename", Tint::Blue}, {"Delete", Tint::Red}, {"OK", Tint::Green}, {"Cancel", Tint::Orange}};
    return ButtonStrip(140, 44, looks[index].label, looks[index].tint, 20);
}

// The left half is the empty box and the right half the ticked one. `which` changes only the
// tick's colour: blue for 1, green otherwise.
Canvas CheckBox(int which) {
    Canvas c(80, 40);
    for (int checked = 0; checked < 2; ++checked) {
        float ox = checked * 40.0f;
        // Subtracting 2 widens the box from 6..34 to 4..36, which gives the 2 px outline. The
        // bounds ox..ox + 40 keep the painting in its own half.
        c.Solid(ox, 0, ox + 40, 40, [&](float x, float y) { return SdRect(x, y, ox + 6, 6, ox + 34, 34, 6) - 2; }, kInk);
        c.Shape(ox, 0, ox + 40, 40, [&](float x, float y) { return SdRect(x, y, ox + 6, 6, ox + 34, 34, 6); },
                [&](float, float y, float d) {
                    Rgba p = Mix(Hex(0xfffaf0), kParchmentDark, Clamp01((y - 6) / 28));
                    // Darkens towards the rim: the factor is 0.75 at the edge (d = 0), 0.875 at
                    // 2.5 px inside and 1 from 5 px inwards.
                    return Shade(p, 1 - 0.25f * Clamp01(1 + d / 5));
                });
        if (checked) {
            std::vector<Pt> tick = {{ox + 10, 20}, {ox + 17, 28}, {ox + 33, 6}};
            // The smaller of the two distances joins both strokes into one shape. The segments
            // have no thickness here; the callers add it by subtracting 5.5 for the ink and 3.5
            // for the colour. The upper end at (33, 6) then reaches x 38.5 and y 0.5, just inside
            // the frame, so a thicker tick would be cut off.
            auto sd = [&](float x, float y) {
                return std::min(SdSegment(x, y, tick[0].x, tick[0].y, tick[1].x, tick[1].y, 0),
                                SdSegment(x, y, tick[1].x, tick[1].y, tick[2].x, tick[2].y, 0));
            };
            c.Solid(ox, 0, ox + 40, 40, [&](float x, float y) { return sd(x, y) - 5.5f; }, kInk);
            Rgba green = which == 1 ? Hex(0x35b0e8) : Hex(0x42b83a);
            c.Shape(ox, 0, ox + 40, 40, [&](float x, float y) { return sd(x, y) - 3.5f; },
                    [&](float, float y, float) { return Mix(Lighter(green, 0.4f), green, Clamp01((y - 6) / 22)); });
        }
    }
    return c;
}

// Only look 1 is brightened; looks 0 and 2 come out alike. `which` 0 gives an amber knob, any
// other value a light blue one.
Canvas SliderKnob(int which) {
    Canvas c(72, 48);
    for (int look = 0; look < 3; ++look) {
        float ox = look * 24.0f, cx = ox + 12;
        Rgba body = which == 0 ? Hex(0xffc84a) : Hex(0x7fd0ff);
        if (look == 1) body = Lighter(body, 0.3f);
        // Kept 6 px clear of both sides (outline included): the arrows overlap the end positions.
        auto sd = [&](float x, float y) { return SdRect(x, y, cx - 4.5f, 21, cx + 4.5f, 46, 4); };
        // The body spans 7.5..16.5 within its 24 px look, and the 1.5 px of ink takes it to 6..18.
        // A wider knob or outline would eat into the clear margin.
        c.Solid(ox, 18, ox + 24, 48, [&](float x, float y) { return sd(x, y) - 1.5f; }, kInk);
        c.Shape(ox, 18, ox + 24, 48, sd, [&](float x, float, float d) {
            // t goes from 0 at the left side to 1 at the right, so the brightness falls from 1.15
            // to 0.8, with up to 0.15 less near the rim.
            float t = (x - (cx - 4.5f)) / 9;
            return Shade(body, 1.15f - 0.35f * t - 0.15f * Clamp01(1 + d / 2));
        });
        // Three grip lines at y 29, 33 and 37.
        for (int i = 0; i < 3; ++i)
            c.Solid(ox, 18, ox + 24, 48, [&](float x, float y) { return SdSegment(x, y, cx - 2.5f, 29 + i * 4, cx + 2.5f, 29 + i * 4, 0.6f); },
                    WithAlpha(Darker(body, 0.45f), 0.8f));
    }
    return c;
}

Canvas SliderArrow(bool right) {
    Canvas c(84, 28);
    for (int look = 0; look < 3; ++look) {
        Canvas f(28, 28);
        ButtonFace(f, 2, 2, 26, 26, Tint::Wood, look, 11);
        float p = look == 2 ? 1.0f : 0.0f, s = right ? 1.0f : -1.0f;
        // One triangle serves both directions, mirrored about x = 14 by s. To the right the tip is
        // at x 20 and the back at 10; to the left they are at 8 and 18.
        std::vector<Pt> tri = {{14 + s * 6, 14 + p}, {14 - s * 4, 8 + p}, {14 - s * 4, 20 + p}};
        // Both passes grow the same triangle, by 2 and then by 0.5, so 1.5 px of ink remains
        // around the light arrow.
        f.Solid(0, 0, 28, 28, [&](float x, float y) { return SdPolygon(x, y, tri) - 2; }, kInk);
        f.Solid(0, 0, 28, 28, [&](float x, float y) { return SdPolygon(x, y, tri) - 0.5f; }, {1, 1, 0.9f, 1});
        c.Draw(f, look * 28, 0);
    }
    return c;
}

Canvas SliderTrack() {
    Canvas c(240, 24);
    // End caps of 32 px where the arrows sit, a recessed groove between them.
    c.Solid(0, 0, 240, 24, [](float x, float y) { return SdRect(x, y, 2, 4, 238, 20, 8) - 1.5f; }, kInk);
    // The wood is darkened left of x 32 and right of 208, which marks the end caps. The groove
    // that follows runs from 34 to 206 and so stays clear of them.
    c.Shape(0, 0, 240, 24, [](float x, float y) { return SdRect(x, y, 2, 4, 238, 20, 8); }, [](float x, float y, float) {
        Rgba wood = Mix(kWoodLight, kWoodDark, Clamp01((y - 4) / 16));
        return (x < 32 || x > 208) ? Shade(wood, 0.85f) : wood;
    });
    c.Shape(0, 0, 240, 24, [](float x, float y) { return SdRect(x, y, 34, 9, 206, 15, 3); }, [](float, float y, float) {
        return Mix(Hex(0x2a170b), Hex(0x6a4020), Clamp01((y - 9) / 6));
    });
    for (int i = 0; i <= 10; ++i) {
        // Eleven marks from x 36 to 36 + 10 * 16.8 = 204, which is 2 px inside either end of the
        // groove. They end at y 7.5, above the groove's top at 9.
        float x = 36 + i * 16.8f;
        c.Solid(0, 0, 240, 24, [&](float px, float py) { return SdSegment(px, py, x, 5.5f, x, 7.5f, 0.5f); }, WithAlpha(kInk, 0.6f));
    }
    return c;
}

Canvas TileFrame(bool corners) {
    // The border runs 5..15 px in from the edges (the background covers the inside from 12-14
    // px); in "frame_corners" each corner grows a pointed tail out to the tile's very corner.
    Canvas c(75, 75);
    // Distance to the frame's outline moved inwards by `inset`; a negative inset moves it
    // outwards. The corner radius shrinks along with it but stops at 2. The ring and its shading
    // both use this one function, so the tails follow the border in every layer.
    auto shape = [&](float x, float y, float inset) {
        float d = SdRect(x, y, 5 + inset, 5 + inset, 70 - inset, 70 - inset, std::max(2.0f, 10 - inset));
        if (corners) {
            for (int k = 0; k < 4; ++k) {
                // The low bit of k picks left or right and the high bit top or bottom, while sx
                // and sy point from that corner into the tile. For k = 1 the corner is (75, 0)
                // with sx = -1 and sy = 1.
                float cx = (k % 2) ? 75.0f : 0.0f, cy = (k / 2) ? 75.0f : 0.0f;
                float sx = (k % 2) ? -1.0f : 1.0f, sy = (k / 2) ? -1.0f : 1.0f;
                // A sharp tip has to retreat faster than the sides to keep an even rim, hence 2.2
                // px per pixel of inset. At inset 0 the tip is 0.8 px from the corner; at -1.5 it
                // lies outside the canvas, so the ink runs right up to the edge.
                float tip = 0.8f + inset * 2.2f;
                std::vector<Pt> tail = {{cx + sx * tip, cy + sy * tip}, {cx + sx * 24, cy + sy * (7 + inset)}, {cx + sx * (7 + inset), cy + sy * 24}};
                d = std::min(d, SdPolygon(x, y, tail));
            }
        }
        return d;
    };
    // Inside the outer outline and outside the inner one: the maximum of two distances is the
    // intersection of their shapes.
    auto ring = [&](float x, float y, float outer, float inner) { return std::max(shape(x, y, outer), -shape(x, y, inner)); };
    // On the straight sides the ink covers 3.5..15 px from the edge and the gold on top 5..13.5,
    // so ink shows on both sides of the band.
    c.Solid(0, 0, 75, 75, [&](float x, float y) { return ring(x, y, -1.5f, 10); }, kInk);
    c.Shape(0, 0, 75, 75, [&](float x, float y) { return ring(x, y, 0, 8.5f); }, [&](float x, float y, float) {
        // Runs from light gold at the outer edge to dark gold 8 px further in.
        float t = Clamp01(-shape(x, y, 0) / 8);
        return Mix(Hex(0xffe08a), Hex(0xc07a28), t);
    });
    c.Solid(0, 0, 75, 75, [&](float x, float y) { return std::max(std::fabs(shape(x, y, 2.5f)) - 0.6f, -shape(x, y, 0)); },
            {1, 1, 0.85f, 0.7f});
    return c;
}

Canvas SmallFrame() {
    // On opaque black: the colour key makes the black transparent.
    Canvas c(48, 48, {0, 0, 0, 1});
    // The absolute distance less 1.5 turns the rectangle into a 3 px line centred on its edge,
    // here 1.5..4.5 px from the border.
    c.Shape(0, 0, 48, 48, [](float x, float y) { return std::fabs(SdRect(x, y, 3, 3, 45, 45, 5)) - 1.5f; },
            [](float, float, float) { return Hex(0xffd54a); });
    return c;
}

// Byte values divided into the 0..1 range. The alpha of 224 / 255 is about 0.88, so this plate is
// dark and nearly opaque despite its name.
Canvas Transparent() { return Canvas(32, 32, {36 / 255.0f, 40 / 255.0f, 72 / 255.0f, 224 / 255.0f}); }

Canvas Black() { return Canvas(32, 32, {0, 0, 0, 1}); }

Canvas Cursor() {
    Canvas c(32, 32);
    std::vector<Pt> arrow = {{1, 1}, {1, 23}, {7, 18}, {11, 27}, {15, 25}, {11, 17}, {19, 17}};
    c.Solid(0, 0, 32, 32, [&](float x, float y) { return SdPolygon(x, y, arrow) - 0.5f; }, kInk);
    // Adding 1.2 shrinks the arrow, where the ink was grown by 0.5, so the dark rim is 1.7 px
    // wide.
    c.Shape(0, 0, 32, 32, [&](float x, float y) { return SdPolygon(x, y, arrow) + 1.2f; }, [](float x, float y, float) {
        return Mix(Hex(0xfffbe8), Hex(0xffc84a), Clamp01((x + y) / 34));
    });
    // The hot spot is the very first pixel.
    c.At(0, 0) = kInk;
    return c;
}

// Index 0 is the empty groove; 1, 2 and 3 are the left end, middle and right end of the green
// filling. The groove's inner part runs from y 2 to 14, exactly the 12 px height of the pieces.
Canvas LoadingLine(int index) {
    static const int sizes[4][2] = {{330, 16}, {16, 12}, {20, 12}, {8, 12}};
    int w = sizes[index][0], h = sizes[index][1];
    Canvas c(w, h);
    if (index == 0) {
        c.Solid(0, 0, 330, 16, [](float x, float y) { return SdRect(x, y, 0.5f, 0.5f, 329.5f, 15.5f, 7.5f); }, kInk);
        c.Shape(0, 0, 330, 16, [](float x, float y) { return SdRect(x, y, 2, 2, 328, 14, 6); },
                [](float, float y, float) { return Mix(Hex(0x3a2414), Hex(0x6a4426), Clamp01((y - 2) / 12)); });
        return c;
    }
    // The end pieces leave one pixel free on their outer side. The middle piece fills its whole
    // width, so copies set side by side join without a gap.
    float x0 = index == 1 ? 1.0f : 0.0f, x1 = index == 3 ? 7.0f : static_cast<float>(w);
    float rad = 0;
    c.Shape(0, 0, static_cast<float>(w), 12, [&](float x, float y) {
        float d = SdRect(x, y, x0, 0.5f, x1, 11.5f, rad);
        // Cuts the square block down to x >= 6, then joins it to a fully rounded one. The result
        // is round on the left and straight on the right, where the middle piece meets it.
        if (index == 1) d = std::max(d, -(x - 6)) , d = std::min(d, SdRect(x, y, 1, 0.5f, 16, 11.5f, 5.5f));
        // The rounded block begins at x = -6, so its left curve lies off the canvas and only the
        // right end looks round.
        if (index == 3) d = std::min(std::max(SdRect(x, y, 0, 0.5f, 2, 11.5f, 0), -1.0f), SdRect(x, y, -6, 0.5f, 7, 11.5f, 5.5f));
        return d;
    }, [](float, float y, float) {
        Rgba top = Hex(0xb8f56a), bottom = Hex(0x2f9a2a);
        Rgba c2 = Mix(top, bottom, Clamp01(y / 12));
        // A brighter stripe just below the top, as a gloss.
        if (y > 2 && y < 5) c2 = Lighter(c2, 0.4f);
        return c2;
    });
    return c;
}

Canvas TimerBar() {
    Canvas c(230, 16);
    c.Solid(0, 0, 230, 16, [](float x, float y) { return SdRect(x, y, 1, 1, 229, 15, 6.5f) - 1; }, kInk);
    c.Shape(0, 0, 230, 16, [](float x, float y) { return SdRect(x, y, 1.5f, 1.5f, 228.5f, 14.5f, 6); }, [](float x, float y, float) {
        // Red at the left end (little time) to green at the right.
        float t = x / 230;
        // Two blends meeting at yellow in the middle, because red mixed straight into green would
        // turn brownish. At x = 57.5, t is 0.25 and the colour is halfway from red to yellow.
        Rgba col = t < 0.5f ? Mix(Hex(0xf04a2a), Hex(0xffd23a), t * 2) : Mix(Hex(0xffd23a), Hex(0x5ccc3a), (t - 0.5f) * 2);
        // Hard steps instead of a gradient: a bright band above y 5, a dark one below 11.
        float shade = y < 5 ? 1.25f : (y > 11 ? 0.8f : 1.0f);
        return Shade(col, shade);
    });
    return c;
}

Canvas TimerBarCap() {
    Canvas c(8, 16);
    // The shape starts 8 px left of the canvas, so only its rounded right end shows. The fill is
    // the same green as the right end of TimerBar; change the two together.
    c.Solid(0, 0, 8, 16, [](float x, float y) { return SdRect(x, y, -8, 1, 7, 15, 6.5f) - 1; }, kInk);
    c.Solid(0, 0, 8, 16, [](float x, float y) { return SdRect(x, y, -8, 1.5f, 6.5f, 14.5f, 6); }, Hex(0x5ccc3a));
    return c;
}

Canvas LivesIcon() {
    Canvas c(40, 32);
    auto sd = [](float x, float y) { return SdHeart(x, y, 20, 15, 13); };
    // Sampling the heart at (x - 1, y - 2) moves it one pixel right and two down, which makes the
    // shadow.
    c.Shape(0, 0, 40, 32, [&](float x, float y) { return sd(x - 1, y - 2); }, [](float, float, float) { return Rgba{0, 0, 0, 0.3f}; });
    c.Solid(0, 0, 40, 32, [&](float x, float y) { return sd(x, y) - 1.8f; }, kInk);
    c.Shape(0, 0, 40, 32, sd, [](float x, float y, float d) {
        // The lighting sphere has a radius of 17 against the heart's 13, so the surface curves
        // gently and the rim is not yet at the sphere's edge.
        Rgba col = LitColour(Hex(0xf0352e), SphereNormal(x, y, 20, 15, 17), 30, 0.8f, 0.5f);
        return Shade(col, 1 - 0.1f * Clamp01(1 + d / 3));
    });
    // A highlight whose opacity climbs from 0 at the ellipse's edge to 0.8 two pixels inside, so
    // it has no hard border.
    c.Shape(0, 0, 40, 32, [](float x, float y) { return SdEllipse(x, y, 13, 10, 4, 2.6f); },
            [](float, float, float d) { return Rgba{1, 1, 1, 0.8f * Clamp01(-d / 2)}; });
    return c;
}

Canvas ProfileClick() {
    Canvas c(720, 40);
    for (int look = 0; look < 3; ++look) {
        Canvas f(240, 40);
        ButtonFace(f, 16, 10.5f, 224, 38, Tint::Blue, look, 12);
        TextStyle st = ButtonText(15);
        // The face is 208 px wide, so the limit of 200 keeps the text on it. Look 2 lowers the
        // text by 2 px.
        DrawTextCentred(f, "Not you? Change player", st, 120, 23.5f + (look == 2 ? 2 : 0), 200);
        c.Draw(f, look * 240, 0);
    }
    return c;
}

Canvas ProfileWelcome() {
    Canvas c(140, 22);
    TextStyle st;
    st.size = 19;
    st.top = Hex(0x5a86ff);
    st.bottom = Hex(0x2246fd);
    st.outline = {0, 0, 0, 1};
    st.outlineWidth = 1.5f;
    // The right edge at 138 leaves room for the 1.5 px outline on the 140 px canvas.
    DrawText(c, "Welcome", st, 138, 16, Align::Right);
    return c;
}

// Paints over whatever the canvas already holds, centred on (cx, cy). Each family of kinds has its
// own branch that returns when done, and a kind with no branch ends at the question mark. Outline
// widths and arrow heads are in fixed pixels and do not scale with `size`.
void DrawBonusSymbol(Canvas& c, int kind, float cx, float cy, float size) {
    // A 5 x 5 pictogram of the cells the bonus hits; bombs, shuffle and recolour get a picture.
    float cell = size / 5.4f, gap = cell * 0.16f;
    auto hit = [&](int i, int j) -> int {  // 0 none, 1 hit, 2 source
        int dx = i - 2, dy = j - 2;
        if (dx == 0 && dy == 0) return 2;
        // dx and dy are offsets from the centre in the range -2..2. Kind 3 lights only the four
        // direct neighbours, kind 9 both full arms. Kinds 7 and 16 light the same cells, as do 10
        // and 18; the arrows added further down tell them apart.
        switch (kind) {
        case 1: return dy == 0 && std::abs(dx) == 1;
        case 2: return dx == 0 && std::abs(dy) == 1;
        case 3: return (dx == 0 || dy == 0) && std::abs(dx) + std::abs(dy) == 1;
        case 4: return std::abs(dx) == 1 && std::abs(dy) == 1;
        case 7: return dx == 0 && std::abs(dy) <= 2;
        case 9: return (dx == 0 || dy == 0);
        case 10: return std::abs(dx) == std::abs(dy);
        case 14: return dy == 0;
        case 16: return dx == 0;
        case 18: return std::abs(dx) == std::abs(dy);
        default: break;
        }
        return 0;
    };
    // Must list each kind that has a case in `hit`; one left out here would never reach the grid
    // code.
    bool grid = kind == 1 || kind == 2 || kind == 3 || kind == 4 || kind == 7 || kind == 9 || kind == 10 || kind == 14 ||
                kind == 16 || kind == 18;
    bool scatter = kind == 5 || kind == 11 || kind == 13 || kind == 15;
    if (grid || scatter) {
        // Seeded from the kind alone, so a kind keeps the same pattern from run to run.
        Rng rng(kind * 31);
        std::vector<int> picked(25, 0);
        int want = kind == 5 ? 4 : (kind == 11 ? 5 : 10);
        if (scatter)
            for (int k = 0; k < want;) {
                // k advances only when a new cell is taken. A repeated draw is simply tried again,
                // so exactly `want` cells are lit; `want` must not exceed 25, or the loop would
                // not end.
                int v = rng.Int(0, 24);
                if (!picked[v]) picked[v] = 1, ++k;
            }
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 5; ++i) {
                float x = cx + (i - 2) * cell, y = cy + (j - 2) * cell;
                int h = scatter ? picked[j * 5 + i] : hit(i, j);
                if (scatter && i == 2 && j == 2) h = picked[12];
                // The source is white and hit cells are amber, or light blue for kinds 11 and 15.
                // Cells not hit get a faint brown and no ink, so they stay in the background.
                Rgba col = h == 2 ? Hex(0xffffff) : (h ? ((kind == 11 || kind == 15) ? Hex(0x7fd8ff) : Hex(0xffc83a)) : Rgba{0.25f, 0.15f, 0.08f, 0.35f});
                auto sd = [&](float px, float py) { return SdBox(px, py, x, y, cell / 2 - gap, cell / 2 - gap, cell * 0.22f); };
                if (h) c.Solid(x - cell, y - cell, x + cell, y + cell, [&](float px, float py) { return sd(px, py) - 1.2f; }, kInk);
                c.Shape(x - cell, y - cell, x + cell, y + cell, sd, [&](float, float py, float) {
                    return h ? Mix(Lighter(col, 0.45f), col, Clamp01((py - (y - cell / 2)) / cell)) : col;
                });
            }
        if (kind == 14 || kind == 16 || kind == 18) {
            // Arrows at the ends: the whole line, however long.
            for (int s = -1; s <= 1; s += 2) {
                // The arrows sit half a size from the centre. On a store tile (centre 40, size 56)
                // that is 12 and 68, and their tips reach 8 and 72, still on the plate.
                float ax = kind == 16 ? cx : cx + s * size * 0.5f, ay = kind == 14 ? cy : cy + s * size * 0.5f;
                if (kind == 18) ax = cx + s * size * 0.5f, ay = cy + s * size * 0.5f;
                // s is -1 at one end and 1 at the other, and turns the same triangle outwards at
                // both.
                auto tri = kind == 14 ? std::vector<Pt>{{ax + s * 4, ay}, {ax - s * 3, ay - 5}, {ax - s * 3, ay + 5}}
                                      : std::vector<Pt>{{ax, ay + s * 4}, {ax - 5, ay - s * 3}, {ax + 5, ay - s * 3}};
                if (kind == 18) tri = {{ax + s * 4, ay + s * 4}, {ax - s * 4, ay + s * 1}, {ax + s * 1, ay - s * 4}};
                c.Solid(ax - 8, ay - 8, ax + 8, ay + 8, [&](float px, float py) { return SdPolygon(px, py, tri) - 1.2f; }, kInk);
                c.Solid(ax - 8, ay - 8, ax + 8, ay + 8, [&](float px, float py) { return SdPolygon(px, py, tri); }, Hex(0xffc83a));
            }
        }
        if (scatter) {
            // The count goes at the lower right, on top of the cells, so it has to be drawn after
            // them.
            TextStyle st = ButtonText(size * 0.34f);
            DrawTextCentred(c, kind == 5 ? "4" : (kind == 11 ? "5" : "10"), st, cx + size * 0.32f, cy + size * 0.33f, size);
        }
        return;
    }
    if (kind == 6 || kind == 17) {
        float r = size * (kind == 6 ? 0.3f : 0.36f);
        // The ball sits slightly below the centre to leave room for the fuse and spark.
        float by = cy + size * 0.06f;
        c.Solid(cx - size, cy - size, cx + size, cy + size, [&](float x, float y) { return SdCircle(x, y, cx, by, r + 1.8f); }, kInk);
        Rgba body = kind == 6 ? Hex(0x3a3f4a) : Hex(0xc0291f);
        c.Shape(cx - size, cy - size, cx + size, cy + size, [&](float x, float y) { return SdCircle(x, y, cx, by, r); },
                [&](float x, float y, float) { return LitColour(body, SphereNormal(x, y, cx, by, r), 30, 0.8f, 0.5f); });
        float fx = cx + r * 0.6f, fy = by - r * 0.85f;
        // The fuse's anchor lies just outside the ball, so the start is pulled back by (-2, +2) to
        // overlap it and leave no gap.
        c.Solid(cx - size, cy - size, cx + size, cy + size, [&](float x, float y) { return SdSegment(x, y, fx - 2, fy + 2, fx + r * 0.4f, fy - r * 0.45f, 2.4f); }, kInk);
        c.Solid(cx - size, cy - size, cx + size, cy + size, [&](float x, float y) { return SdSegment(x, y, fx - 2, fy + 2, fx + r * 0.4f, fy - r * 0.45f, 1.2f); }, Hex(0xc8a070));
        auto spark = StarPoints(fx + r * 0.45f, fy - r * 0.5f, 6, size * 0.13f, size * 0.05f);
        c.Solid(cx - size, cy - size, cx + size, cy + size, [&](float x, float y) { return SdPolygon(x, y, spark); }, Hex(0xffe25a));
        if (kind == 17) {
            TextStyle st = ButtonText(size * 0.22f);
            DrawTextCentred(c, "5x5", st, cx, by + 1, size);
        }
        return;
    }
    if (kind == 8) {
        // Two arrows chasing each other round: a swap.
        for (int s = 0; s < 2; ++s) {
            float a0 = s * kPi + 0.3f, a1 = a0 + kPi * 0.75f, r = size * 0.3f;
            auto arc = [&](float x, float y) {
                float a = std::atan2(y - cy, x - cx);
                // Adding 4 * kPi keeps the argument of fmod positive, so da is the angle past a0
                // in 0..2 * kPi. With a0 = 0.3, a point at angle 0 gives about 5.98, more than the
                // arc's 2.36, and is rejected.
                float da = std::fmod(a - a0 + 4 * kPi, 2 * kPi);
                // A large distance stands for "far outside", which cuts the ring off at both ends
                // of the arc.
                if (da > a1 - a0) return 1e3f;
                return std::fabs(Len(x - cx, y - cy) - r) - size * 0.06f;
            };
            Rgba col = s ? Hex(0x7fd8ff) : Hex(0xffc83a);
            c.Solid(cx - size, cy - size, cx + size, cy + size, [&](float x, float y) { return arc(x, y) - 1.5f; }, kInk);
            c.Solid(cx - size, cy - size, cx + size, cy + size, arc, col);
            // (tx, ty) is the direction of travel at the arc's end and (nx, ny) points out from
            // the centre. The head reaches L ahead and L to either side, and is painted after the
            // arc so that it hides the blunt end.
            float hx = cx + r * std::cos(a1), hy = cy + r * std::sin(a1), tx = -std::sin(a1), ty = std::cos(a1);
            float nx = std::cos(a1), ny = std::sin(a1), L = size * 0.16f;
            std::vector<Pt> head = {{hx + tx * L, hy + ty * L}, {hx + nx * L, hy + ny * L}, {hx - nx * L, hy - ny * L}};
            c.Solid(cx - size, cy - size, cx + size, cy + size, [&](float x, float y) { return SdPolygon(x, y, head) - 1.5f; }, kInk);
            c.Solid(cx - size, cy - size, cx + size, cy + size, [&](float x, float y) { return SdPolygon(x, y, head); }, col);
        }
        return;
    }
    if (kind == 12) {
        // A rainbow: the stones take the thrower's colour.
        for (int i = 0; i < 6; ++i) {
            // The radii step down by 0.055 of the size while each band is 0.06 wide, so neighbours
            // overlap slightly and no gaps show. The second term of the maximum below keeps only
            // the upper half of each ring.
            float r = size * (0.42f - i * 0.055f);
            // The last band takes hue 7 instead of 5; the others use 0 to 4.
            Rgba col = BallHue(i == 5 ? 7 : i);
            c.Solid(cx - size, cy - size, cx + size, cy + size, [&](float x, float y) {
                return std::max(std::fabs(Len(x - cx, y - (cy + size * 0.15f)) - r) - size * 0.03f, y - (cy + size * 0.15f));
            }, col);
        }
        c.Solid(cx - size, cy - size, cx + size, cy + size, [&](float x, float y) {
            return std::max(std::fabs(Len(x - cx, y - (cy + size * 0.15f)) - size * 0.28f) - size * 0.16f, y - (cy + size * 0.15f)) - 0.2f;
        }, {0, 0, 0, 0});
        return;
    }
    // Kind 19 and anything else: a question mark.
    TextStyle st = ButtonText(size * 0.7f);
    DrawTextCentred(c, "?", st, cx, cy, size);
}

// Index 0 is the empty place and 20 the locked tile. Any other index is passed on as the bonus
// kind, so tile and bonus numbers have to stay the same.
Canvas StoreTile(int index) {
    Canvas c(80, 80);
    if (index == 0) {
        // The empty place: a dashed outline.
        c.Shape(0, 0, 80, 80, [](float x, float y) { return std::fabs(SdRect(x, y, 5, 5, 75, 75, 12)) - 1.6f; },
                [](float x, float y, float) {
                    // The cosine goes through 16 periods round the tile, giving 16 dashes; the
                    // threshold of -0.2 makes a dash a little longer than the gap after it.
                    float a = std::atan2(y - 40, x - 40);
                    return Rgba{1, 0.95f, 0.8f, std::cos(a * 16) > -0.2f ? 0.9f : 0.0f};
                });
        // The tint starts at 7 px, just inside the dashes, which end at 6.6, so the two do not
        // mix.
        c.Shape(0, 0, 80, 80, [](float x, float y) { return SdRect(x, y, 7, 7, 73, 73, 10); },
                [](float, float, float) { return Rgba{0.2f, 0.12f, 0.05f, 0.25f}; });
        return c;
    }
    bool locked = index == 20;
    c.Solid(0, 0, 80, 80, [](float x, float y) { return SdRect(x, y, 4, 4, 76, 76, 12) - 2; }, kInk);
    c.Shape(0, 0, 80, 80, [](float x, float y) { return SdRect(x, y, 4, 4, 76, 76, 12); }, [&](float x, float y, float d) {
        Rgba top = locked ? Hex(0x8a8a8a) : Hex(0xfff0c8), bottom = locked ? Hex(0x5a5a5a) : Hex(0xe2b870);
        Rgba col = Mix(top, bottom, Clamp01((y - 4) / 72));
        // A bevel 4 px deep: at the edge the factor is 1.2 on the upper left half and 0.8 on the
        // lower right.
        return Shade(col, 1 + 0.2f * Clamp01(1 + d / 4) * ((x + y) < 80 ? 1 : -1));
    });
    if (locked) {
        // Padlock.
        c.Solid(0, 0, 80, 80, [](float x, float y) { return std::max(std::fabs(SdCircle(x, y, 40, 34, 11)) - 3.5f, y - 38); }, kInk);
        c.Solid(0, 0, 80, 80, [](float x, float y) { return std::max(std::fabs(SdCircle(x, y, 40, 34, 11)) - 2.0f, y - 38); }, Hex(0xc8ccd4));
        // The lock's body comes after the shackle and hides its cut ends: the shackle stops at y
        // 38, the body begins at 36.
        c.Solid(0, 0, 80, 80, [](float x, float y) { return SdRect(x, y, 24, 36, 56, 62, 5) - 2; }, kInk);
        c.Shape(0, 0, 80, 80, [](float x, float y) { return SdRect(x, y, 24, 36, 56, 62, 5); },
                [](float, float y, float) { return Mix(Hex(0xffd54a), Hex(0xd88a18), Clamp01((y - 36) / 26)); });
        // The keyhole, a circle and a slot joined by the minimum.
        c.Solid(0, 0, 80, 80, [](float x, float y) { return std::min(SdCircle(x, y, 40, 46, 3.5f), SdRect(x, y, 38.5f, 46, 41.5f, 55, 1)); }, kInk);
        return c;
    }
    DrawBonusSymbol(c, index, 40, 40, 56);
    return c;
}

Canvas StoreArrow() {
    Canvas c(110, 60);
    // An arrow pointing right and up.
    float a = -0.45f, ca = std::cos(a), sa = std::sin(a);
    // Turns a canvas point back into the arrow's own axes about (52, 32), u along the shaft and v
    // across it, so the polygon can be written lying flat. The tip (46, 0) appears near (93, 12)
    // on the canvas.
    auto local = [&](float x, float y, float& u, float& v) {
        float dx = x - 52, dy = y - 32;
        u = dx * ca + dy * sa;
        v = -dx * sa + dy * ca;
    };
    std::vector<Pt> arrow = {{-44, -7}, {18, -7}, {18, -18}, {46, 0}, {18, 18}, {18, 7}, {-44, 7}};
    auto sd = [&](float x, float y) {
        float u, v;
        local(x, y, u, v);
        return SdPolygon(u, v, arrow);
    };
    c.Shape(0, 0, 110, 60, [&](float x, float y) { return sd(x - 2, y - 3); }, [](float, float, float) { return Rgba{0, 0, 0, 0.3f}; });
    c.Solid(0, 0, 110, 60, [&](float x, float y) { return sd(x, y) - 2.2f; }, kInk);
    c.Shape(0, 0, 110, 60, sd, [&](float x, float y, float) {
        float u, v;
        local(x, y, u, v);
        // The blend follows v, not y, so it tilts with the arrow.
        return Mix(Hex(0xfff07a), Hex(0xff8a1a), Clamp01((v + 18) / 36));
    });
    return c;
}

Canvas MapFlag(int which) {
    Canvas c(32, 48);
    Rgba cloth = which == 0 ? Hex(0xe8322e) : (which == 1 ? Hex(0x3fb53a) : Hex(0xffc62a));
    c.Shape(0, 0, 32, 48, [](float x, float y) { return SdEllipse(x, y, 9, 45, 7, 2.5f); }, [](float, float, float) { return Rgba{0, 0, 0, 0.35f}; });
    c.Solid(0, 0, 32, 48, [](float x, float y) { return SdSegment(x, y, 9, 4, 9, 45, 2.6f); }, kInk);
    c.Solid(0, 0, 32, 48, [](float x, float y) { return SdSegment(x, y, 9, 4, 9, 45, 1.3f); }, Hex(0xd8b080));
    // Shifting y by a sine of x bends the rectangle: each column moves up or down by at most 2 px.
    auto flag = [](float x, float y) {
        float wave = 2.0f * std::sin((x - 10) * 0.35f);
        return SdRect(x, y - wave, 10, 6, 29, 22, 2);
    };
    c.Solid(0, 0, 32, 48, [&](float x, float y) { return flag(x, y) - 1.6f; }, kInk);
    c.Shape(0, 0, 32, 48, flag, [&](float x, float y, float) {
        // The cosine is the slope of the same wave, so light and dark follow the folds. Its 0.35
        // must match the one in `flag`.
        float wave = std::cos((x - 10) * 0.35f);
        return Shade(cloth, 1 + 0.2f * wave - 0.15f * Clamp01((y - 6) / 16));
    });
    if (which == 2) {
        // The star's centre takes the wave's shift at x 19.5 (9.5 past its start), which moves it
        // from 14 to about 13.6, so it sits in the middle of the cloth.
        auto star = StarPoints(19.5f, 14 + 2.0f * std::sin(9.5f * 0.35f), 5, 5.5f, 2.4f);
        c.Solid(0, 0, 32, 48, [&](float x, float y) { return SdPolygon(x, y, star); }, {1, 1, 1, 1});
    }
    if (which == 1) {
        c.Solid(0, 0, 32, 48, [](float x, float y) {
            return std::min(SdSegment(x, y, 14, 14, 18, 18, 1.3f), SdSegment(x, y, 18, 18, 25, 9, 1.3f)) - 0.2f;
        }, {1, 1, 1, 1});
    }
    // Comes last so that the knob covers the top of the pole.
    c.Solid(0, 0, 32, 48, [](float x, float y) { return SdCircle(x, y, 9, 4, 2.6f); }, Hex(0xffd54a));
    return c;
}

}  // namespace art
