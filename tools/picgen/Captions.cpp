// Captions: large outlined lettering, and the digits of the level caption.

#include "Art.h"
#include "Style.h"

using namespace style;

namespace {

struct CaptionLook {
    const char* text;
    int w, h;
    uint32_t top, bottom;
};
// The row number is the index given to Message, so order and sizes have to match kMessageNames and
// kMessageSizes in the catalogue. Row 1, "GO!" at 150 by 150, is listed there as "go".
const CaptionLook kCaptions[26] = {
    {"Level", 240, 64, 0xfff6a0, 0xff9a1a},
    {"GO!", 150, 150, 0xd8ff9a, 0x3fb53a},
    {"Level complete!", 480, 110, 0xfff6a0, 0xff9a1a},
    {"Episode complete!", 480, 110, 0xfff6a0, 0xff7a1a},
    {"Game over", 400, 100, 0xffb0a0, 0xd8281e},
    {"Fine!", 300, 70, 0xe8ffb0, 0x6ccf3a},
    {"Good!", 300, 70, 0xe8ffb0, 0x5cc83a},
    {"Very good!", 300, 70, 0xd8fff0, 0x22c0b0},
    {"Great!", 300, 70, 0xd8f0ff, 0x3a8ef0},
    {"Excellent!", 300, 70, 0xffe0ff, 0xd040e0},
    {"Super!", 300, 70, 0xfff6a0, 0xff6a1a},
    {"Bonus!", 300, 70, 0xfff0ff, 0xb050f0},
    {"Combo!", 300, 70, 0xfff6a0, 0xff9a1a},
    {"Bonus level", 360, 64, 0xfff0ff, 0xb050f0},
    {"Congratulations!", 480, 90, 0xfff6a0, 0xff9a1a},
    {"Bonus!", 300, 70, 0xfff0ff, 0xb050f0},
    {"3 in a row!", 320, 70, 0xe8ffb0, 0x5cc83a},
    {"5 in a row!", 320, 70, 0xd8f0ff, 0x3a8ef0},
    {"7 in a row!", 320, 70, 0xffe0ff, 0xd040e0},
    {"3", 150, 150, 0xffd0c0, 0xe8322e},
    {"2", 150, 150, 0xfff6a0, 0xff9a1a},
    {"1", 150, 150, 0xd8ff9a, 0x3fb53a},
    {"Bonus over!", 440, 80, 0xfff0ff, 0xb050f0},
    {"Well found!", 440, 80, 0xfff6a0, 0xff9a1a},
    {"Points:", 220, 56, 0xfff6a0, 0xff9a1a},
    {"Points", 300, 70, 0xfff6a0, 0xff9a1a},
};

// Centres one line of text on (cx, cy). The font size starts from maxH and then only shrinks, in
// steps of 0.5, until the measured line fits maxW or the size is down to 8.
void Lettering(Canvas& c, const std::string& text, float cx, float cy, float maxW, float maxH, uint32_t top,
               uint32_t bottom) {
    TextStyle st = Caption(maxH * 0.78f);
    st.top = Hex(top);
    st.bottom = Hex(bottom);
    // These two widths are provisional and serve as the margin in the fitting loop.
    st.outlineWidth = std::max(2.5f, maxH * 0.075f);
    st.shadow = std::max(2.0f, maxH * 0.05f);
    // Shrink to the width, leaving room for outline and shadow.
    TextRenderer& tr = TextRenderer::ForThread();
    while (st.size > 8 && tr.Measure(text, st.font, st.size) + 2 * st.outlineWidth + st.shadow + 4 > maxW) st.size -= 0.5f;
    // Taken again from the final size, so shrunken text does not carry a heavy outline. The
    // results cannot exceed the margin just reserved: 0.09 * 0.78 is about 0.070 of maxH, below
    // the 0.075 used above.
    st.outlineWidth = std::max(2.5f, st.size * 0.09f);
    st.shadow = std::max(2.0f, st.size * 0.06f);
    DrawText(c, text, st, cx - st.shadow / 2, cy + st.size * 0.36f - st.shadow / 2, Align::Center);
    // A white shine across the upper half of the letters.
    (void)top;
}

}  // namespace

namespace art {

Canvas Message(int index) {
    const CaptionLook& m = kCaptions[index];
    Canvas c(m.w, m.h);
    // The width alone selects the medal, so another caption set to 150 wide would become one too.
    if (m.w == 150) {
        // Countdown badges: a round medal with the number.
        Rgba ring = Hex(m.bottom);
        c.Shape(0, 0, 150, 150, [](float x, float y) { return SdCircle(x, y, 77, 79, 66); }, [](float, float, float) { return Rgba{0, 0, 0, 0.3f}; });
        c.Solid(0, 0, 150, 150, [](float x, float y) { return SdCircle(x, y, 75, 75, 68); }, kInk);
        c.Shape(0, 0, 150, 150, [](float x, float y) { return SdCircle(x, y, 75, 75, 65); }, [&](float x, float y, float) {
            return LitColour(ring, SphereNormal(x, y, 75, 75, 65), 30, 0.6f, 0.55f);
        });
        // The face of radius 52 around y = 75 spans 23 to 127, so (y - 23) / 104 runs from 0 to 1
        // across it.
        c.Shape(0, 0, 150, 150, [](float x, float y) { return SdCircle(x, y, 75, 75, 52); }, [&](float, float y, float) {
            return Mix(Hex(0xfffaf0), Hex(0xf0dcb0), Clamp01((y - 23) / 104));
        });
        // The absolute distance minus 1.5 turns the disc into a 3 pixel line along its edge.
        c.Solid(0, 0, 150, 150, [](float x, float y) { return std::fabs(SdCircle(x, y, 75, 75, 52)) - 1.5f; }, WithAlpha(kInk, 0.8f));
        // "GO!" has three characters and starts from a smaller height than the single digits.
        Lettering(c, m.text, 77, 76, 110, index == 1 ? 62 : 96, m.top, m.bottom);
        return c;
    }
    Lettering(c, m.text, m.w / 2.0f, m.h / 2.0f, static_cast<float>(m.w), m.h * 0.95f, m.top, m.bottom);
    return c;
}

Canvas LevelDigits() {
    Canvas c(400, 56);
    for (int d = 0; d < 10; ++d) {
        // Each digit is drawn in a cell of its own, so its outline cannot spill into the
        // neighbour. Digit d then starts at x = d * 40.
        Canvas f(40, 56);
        TextStyle st = Caption(50);
        st.outlineWidth = 3;
        st.shadow = 2;
        DrawTextFit(f, std::string(1, static_cast<char>('0' + d)), st, 19, 47, Align::Center, 38);
        c.Draw(f, d * 40, 0);
    }
    return c;
}

Canvas LevelDash() {
    Canvas c(40, 56);
    // The ink is the same bar grown by 3 pixels on all sides, drawn first so that a rim stays
    // visible.
    c.Solid(0, 0, 40, 56, [](float x, float y) { return SdRect(x, y, 9, 27, 31, 35, 3) - 3; }, kInk);
    c.Shape(0, 0, 40, 56, [](float x, float y) { return SdRect(x, y, 9, 27, 31, 35, 3); },
            [](float, float y, float) { return Mix(Hex(0xfff6a0), Hex(0xff9a1a), Clamp01((y - 27) / 8)); });
    return c;
}

}  // namespace art
