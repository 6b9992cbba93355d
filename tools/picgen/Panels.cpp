// The shell's plates and full-screen pictures: menus, store, statistics, dialogs, logos, title
// and map. Texts on them are baked in; wells mark where the game puts its buttons and values.

#include "Art.h"
#include "Style.h"

using namespace style;

namespace {

// Sets alpha to 1 on every pixel and leaves the colours as they are. The full-screen pictures that
// must hide what lies behind them call it last, after all drawing. Plates such as StatsPlate leave
// it out so that the area around their board stays see-through.
void Opaque(Canvas& c) {
    for (int y = 0; y < c.H(); ++y)
        for (int x = 0; x < c.W(); ++x) c.At(x, y).a = 1;
}

// A soft meadow scene that the shell screens share.
Canvas Meadow(uint32_t seed, bool characters) {
    // Drawn once and shared by the screens that stand on it.
    static const Canvas plain = art::MeadowScene(false);
    // A copy, so that the shared scene stays untouched and each screen starts from the same
    // picture.
    Canvas c = plain;
    // Lighten it so panels and buttons stand out.
    Canvas veil(800, 600, {1, 0.98f, 0.9f, 0.25f});
    // The veil has an alpha of 0.25, so the scene is moved a quarter of the way towards a warm
    // white. Title skips this and shows the scene at full strength.
    c.Draw(veil, 0, 0);
    (void)seed;
    (void)characters;
    return c;
}

// Outline, shadow, spacing and glow are fractions of size, so the logo keeps its look at any
// scale. At size 96 the outline is 9.6 and the second line is set at 32.64, with its baseline 48
// below the first. That line's outline never drops below 2 pixels, a floor that applies for sizes
// under about 44.
void TitleLogo(Canvas& c, float cx, float cy, float size) {
    TextStyle big = Caption(size);
    big.outlineWidth = size * 0.1f;
    big.shadow = size * 0.07f;
    big.tracking = size * 0.06f;
    big.glow = size * 0.12f;
    big.glowColour = {1, 1, 1, 0.7f};
    DrawText(c, "Z-E-L-L", big, cx, cy, Align::Center);
    TextStyle sub = ButtonText(size * 0.34f);
    sub.outlineWidth = std::max(2.0f, size * 0.045f);
    DrawText(c, "Tobbleton's friends", sub, cx, cy + size * 0.5f, Align::Center);
}

Canvas DarkOverlay(float alpha) {
    Canvas c(800, 600);
    c.PaintAll([&](float x, float y) {
        // v is 0 in the middle, 1 at the middle of each screen edge and about 1.41 in the corners,
        // which scales alpha by 0.8, 1.15 and 1.5. Maska's 150 / 255 thus becomes about 0.47, 0.68
        // and 0.88.
        float v = Len((x - 400) / 400, (y - 300) / 300);
        return Rgba{0, 0, 0, Clamp01(alpha * (0.8f + 0.35f * v * v))};
    });
    return c;
}

// y is given as the text's baseline, not its top, so callers add an offset to a row's top edge.
void Label(Canvas& c, const std::string& text, float x, float baseline, Align align, float size = 20) {
    DrawText(c, text, PanelText(size), x, baseline, align);
}

}  // namespace

namespace art {

Canvas MenuBackground() {
    Canvas c = Meadow(1, true);
    // The welcome line sits on a ribbon of light at the top.
    c.Shape(0, 0, 800, 110, [](float x, float y) { return SdRect(x, y, 150, 14, 650, 100, 24); },
            [](float, float, float d) { return Rgba{1, 1, 0.95f, 0.45f * Clamp01(-d / 10)}; });
    // Drawn after the ribbon of light and before the characters, so a character that reaches the
    // logo would cover it.
    TitleLogo(c, 400, 200, 96);
    DrawCharacter(c, 2, 560, 500, 64);
    DrawCharacter(c, 0, 470, 540, 40);
    DrawCharacter(c, 1, 640, 470, 44);
    DrawCharacter(c, 4, 350, 560, 40);
    Opaque(c);
    return c;
}

// Well positions are written out here in screen pixels and have to agree with the places the game
// uses for slots, bonuses and the button. Moving one here means moving its counterpart too.
Canvas StorePlate() {
    Canvas c = Meadow(2, false);
    WoodPanel(c, 60, 8, 740, 592, 24, 21);
    Ribbon(c, 400, 34, 300, 44, "Bonus store");
    Label(c, "Your bonus slots", 250, 108, Align::Right, 18);
    // Three slots of 84 x 84 at a pitch of 88: 263 to 347, 351 to 435 and 439 to 523, with 4
    // pixels between them.
    for (int s = 0; s < 3; ++s) Well(c, 263 + 88.0f * s, 61, 347 + 88.0f * s, 145, 12);
    Label(c, "Drag a bonus into a slot. New stones may carry it.", 400, 186, Align::Center, 16);
    // Eighteen cells of 84 x 84 in three rows. The pitch is 83 across and 93 down, so neighbours
    // in a row share one pixel while rows stand 9 apart. The grid ends at x = 630 and y = 488,
    // clear of the button's well.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 6; ++i) Well(c, 131 + 83.0f * i, 218 + 93.0f * j, 215 + 83.0f * i, 302 + 93.0f * j, 12);
    Well(c, 337, 523, 463, 579, 14);
    Opaque(c);
    return c;
}

// The canvas has full screen size but only the board is painted and Opaque is not called, so the
// plate can lie over the playing field.
Canvas StatsPlate() {
    Canvas c(800, 600);
    WoodPanel(c, 170, 110, 630, 430, 24, 31);
    Ribbon(c, 400, 112, 280, 42, "Level complete");
    const char* rows[4] = {"Score", "Time left", "Level score", "Best combo"};
    // The tops of the rows, 45 apart. Stripe and label are both placed from them; the values the
    // game writes beside the labels need the same rows.
    const int ys[4] = {160, 205, 250, 295};
    for (int i = 0; i < 4; ++i) {
        c.Shape(195, ys[i] - 2, 605, ys[i] + 36, [&](float x, float y) { return SdRect(x, y, 200, ys[i] + 1.0f, 600, ys[i] + 37.0f, 8); },
                [](float, float, float) { return Rgba{0.55f, 0.35f, 0.15f, 0.12f}; });
        Label(c, rows[i], 215, ys[i] + 26.0f, Align::Left, 20);
    }
    Well(c, 221, 356, 405, 410, 14);
    Well(c, 427, 356, 611, 410, 14);
    return c;
}

// Coordinates are local to this 320 x 460 plate, not to the screen. The two right-aligned labels
// end at x = 250, which leaves the strip to their right free.
Canvas OptionsPlate() {
    Canvas c(320, 460);
    WoodPanel(c, 4, 4, 316, 452, 22, 41);
    Ribbon(c, 160, 36, 200, 40, "Options");
    Label(c, "Effects volume", 160, 96, Align::Center, 19);
    Label(c, "Music volume", 160, 194, Align::Center, 19);
    Label(c, "Full screen", 250, 276, Align::Right, 19);
    Label(c, "Show hints", 250, 343, Align::Right, 19);
    Well(c, 38, 387, 142, 437, 12);
    Well(c, 184, 387, 288, 437, 12);
    return c;
}

Canvas InGameMenuPlate() {
    // A board of wooden planks: the buttons cover nearly its whole width.
    Canvas c(206, 500);
    // The rectangle starts 30 pixels above the canvas, so its rounded upper corners fall outside
    // and the board looks as if it hangs from the top edge. Only the lower corners are rounded.
    auto board = [](float x, float y) { return SdRect(x, y, 1.5f, -30, 204.5f, 498, 16); };
    c.Solid(0, 0, 206, 500, board, kInk);
    // The wood is pulled in by 2 pixels and leaves the ink board visible as a border.
    c.Shape(0, 0, 206, 500, [&](float x, float y) { return board(x, y) + 2; }, [](float x, float y, float d) {
        // Planks stand upright here, 41 pixels wide, so five fill the board. The grain varies
        // quickly across x and slowly along y, and plank * 5 breaks it at each seam.
        int plank = static_cast<int>(x / 41);
        float grain = Fbm(x * 0.3f + plank * 5, y * 0.015f, 55, 3);
        Rgba w = Mix(kWoodDark, kWoodLight, 0.3f + 0.6f * grain);
        if (std::fmod(x, 41.0f) < 1.5f) w = Shade(w, 0.7f);
        return Shade(w, 1 - 0.25f * Clamp01(1 + d / 5));
    });
    Ribbon(c, 103, 66, 150, 36, "Menu");
    // The steps between the buttons are 80, 80, 79 and 82 pixels, so the positions are listed
    // rather than computed. Each well begins one pixel above its entry and is 58 high.
    const int ys[5] = {92, 172, 252, 331, 413};
    for (int y : ys) Well(c, 4, y - 1.0f, 202, y + 57.0f, 14);
    return c;
}

Canvas ListUsers() {
    Canvas c(360, 540);
    WoodPanel(c, 4, 4, 356, 534, 22, 61);
    Ribbon(c, 180, 22, 200, 34, "Players");
    // Lined paper for the names.
    // The new player's name is typed at (65, 42).
    Well(c, 52, 39, 322, 69, 8);
    // Nine rules from y = 103 to y = 375, 34 apart. The button wells start at 391, so a tenth rule
    // at 409 would run into them.
    for (int r = 0; r < 9; ++r) {
        float y = 76 + r * 34.0f + 27;
        c.Solid(40, y - 2, 320, y + 2, [&](float x, float yy) { return SdSegment(x, yy, 44, y, 316, y, 0.6f); }, WithAlpha(Hex(0x8ab0d8), 0.7f));
    }
    // The four wells are all 144 x 48 but do not form an even grid: the left pair starts at 396
    // and 449, the right pair at 391 and 457.
    Well(c, 33, 396, 177, 444, 12);
    Well(c, 185, 391, 329, 439, 12);
    Well(c, 36, 449, 180, 497, 12);
    Well(c, 185, 457, 329, 505, 12);
    return c;
}

Canvas HiscoresPlate() {
    Canvas c(440, 520);
    WoodPanel(c, 4, 4, 436, 516, 24, 71);
    Ribbon(c, 220, 50, 280, 44, "High scores");
    // Ten rows with tops from 100 to 406; the lowest number's baseline is at 423, above the well
    // at 448. Every second row is tinted, and the numbers are right-aligned so that "10." lines up
    // with the single digits.
    for (int r = 0; r < 10; ++r) {
        float y = 100 + r * 34.0f;
        if (r % 2 == 0)
            c.Shape(30, y - 6, 410, y + 28, [&](float x, float yy) { return SdRect(x, yy, 36, y - 4, 404, y + 26, 8); },
                    [](float, float, float) { return Rgba{0.55f, 0.35f, 0.15f, 0.12f}; });
        // Lined up with the names' baseline (font1 labels at the row's top, baseline 16 below).
        Label(c, std::to_string(r + 1) + ".", 80, y + 17, Align::Right, 16);
    }
    Well(c, 125, 448, 315, 502, 14);
    return c;
}

Canvas CreditsPlate() {
    Canvas c(800, 600);
    WoodPanel(c, 110, 40, 690, 500, 26, 81);
    Ribbon(c, 400, 60, 260, 44, "Credits");
    const char* lines[] = {"Z-E-L-L: Tobbleton's friends",
                           "A Kestrelworks game",
                           "Engine: Stipple",
                           "Programming, level design: the project team",
                           "Pictures, sounds and music generated",
                           "by the project's data generator",
                           "Text rendered from DejaVu fonts (fonts-dejavu-core)"};
    float y = 130;
    // The count has to match the number of entries in lines; a larger one would read past the
    // array.
    for (int i = 0; i < 7; ++i) {
        TextStyle st = i == 0 ? ButtonText(28) : PanelText(i == 1 ? 22 : 19);
        if (i == 0) st.bottom = Hex(0xffd54a);
        // Limits each line to 540 pixels, which keeps the text inside the 580-pixel board.
        DrawTextFit(c, lines[i], st, 400, y, Align::Center, 540);
        // The step after a line depends on that line: 50 after the heading, 28 after entry 4
        // because entry 5 continues its sentence, and 44 otherwise. The baselines are 130, 180,
        // 224, 268, 312, 340 and 384. Inserting a line shifts these indices.
        y += (i == 0 ? 50 : (i == 4 ? 28 : 44));
    }
    DrawCharacter(c, 2, 220, 440, 56);
    DrawCharacter(c, 0, 290, 452, 40);
    DrawCharacter(c, 1, 510, 448, 44);
    DrawCharacter(c, 4, 580, 454, 40);
    return c;
}

Canvas Saved() {
    Canvas c = Meadow(3, false);
    WoodPanel(c, 180, 70, 640, 330, 24, 91);
    Label(c, "A game is in progress.", 400, 140, Align::Center, 24);
    // The two large wells are centred on x = 400 like the panel; the small one is a 28-pixel
    // square in the panel's upper right corner.
    Well(c, 272, 166, 528, 228, 14);
    Well(c, 328, 240, 472, 302, 14);
    Well(c, 604, 82, 632, 110, 6);
    Opaque(c);
    return c;
}

Canvas Advanced() {
    Canvas c = Meadow(4, false);
    WoodPanel(c, 150, 70, 650, 430, 24, 101);
    Ribbon(c, 400, 96, 300, 44, "Game options");
    const char* labels[3] = {"Level timer", "Statistics after each level", "Show hints"};
    // Each entry is a row's top: the label's baseline lies 27 below it and the 40 x 36 well starts
    // 2 below. Labels end at x = 560, 14 pixels before the wells, so a longer text grows to the
    // left.
    const int ys[3] = {155, 229, 304};
    for (int i = 0; i < 3; ++i) {
        Label(c, labels[i], 560, ys[i] + 27.0f, Align::Right, 20);
        Well(c, 574, ys[i] + 2.0f, 614, ys[i] + 38.0f, 8);
    }
    Well(c, 350, 355, 456, 407, 12);
    Opaque(c);
    return c;
}

// A translucent layer, darker towards the corners; Opaque must not be applied, or it would turn
// solid black.
Canvas Maska() { return DarkOverlay(150 / 255.0f); }

Canvas Pause() {
    // Unlike Maska this is an even layer, about two thirds opaque everywhere, and the screen
    // underneath stays visible.
    Canvas c(800, 600, {0, 0, 0, 170 / 255.0f});
    TextStyle st = Caption(64);
    DrawText(c, "Paused", st, 400, 300, Align::Center);
    TextStyle sub = ButtonText(26);
    DrawText(c, "click to continue", sub, 400, 350, Align::Center);
    return c;
}

// Only the board is painted, so the field stays visible around it. The characters are kinds 3 and
// 5, which ScreenWon leaves out.
Canvas ScreenLost() {
    Canvas c(800, 600);
    WoodPanel(c, 200, 180, 600, 420, 26, 111);
    TextStyle st = Caption(64);
    st.top = Hex(0xffb0a0);
    st.bottom = Hex(0xd8281e);
    DrawText(c, "Game over", st, 400, 290, Align::Center);
    DrawCharacter(c, 3, 320, 360, 36);
    DrawCharacter(c, 5, 480, 360, 36);
    return c;
}

Canvas ScreenWon() {
    Canvas c(800, 600);
    WoodPanel(c, 120, 150, 680, 450, 26, 121);
    TextStyle st = Caption(44);
    DrawTextFit(c, "You freed", st, 400, 230, Align::Center, 500);
    DrawTextFit(c, "Tobbleton's meadow!", st, 400, 290, Align::Center, 520);
    // Steps through kinds 0, 1, 2 and 4: the last index is mapped from 3 to 4 because kind 3
    // belongs to ScreenLost. They stand 110 apart, from x = 235 to 565.
    for (int i = 0; i < 4; ++i) DrawCharacter(c, i == 3 ? 4 : i, 235 + i * 110.0f, 372, 64);
    return c;
}

// which selects the screen: 0 for the kestrel, 1 for the engine, and any other value for the sound
// credits. All three share the background gradient and the two text styles set up before the
// branch.
Canvas Logo(int which) {
    Canvas c(800, 600);
    Rgba top = which == 0 ? Hex(0x1a2a4a) : (which == 1 ? Hex(0x2a1a3a) : Hex(0x1a3a2a));
    c.PaintAll([&](float x, float y) {
        // 0 in the middle and about 1.41 in the corners; after the factor 0.8 the darkest tone is
        // reached shortly before the corners.
        float v = Len((x - 400) / 400, (y - 300) / 300);
        return Mix(Lighter(top, 0.25f), Darker(top, 0.5f), Clamp01(v * 0.8f));
    });
    TextStyle st = ButtonText(48);
    st.outlineWidth = 3;
    TextStyle sub = ButtonText(26);
    sub.outlineWidth = 2;
    if (which == 0) {
        // A kestrel in a circle.
        c.Solid(0, 0, 800, 600, [](float x, float y) { return SdCircle(x, y, 400, 220, 90) - 4; }, Hex(0xffd54a));
        c.Solid(0, 0, 800, 600, [](float x, float y) { return SdCircle(x, y, 400, 220, 90); }, Hex(0x2a4a7a));
        // A kestrel hovering: swept wings, fanned tail, head turned to the left.
        std::vector<Pt> wingL = {{392, 214}, {318, 158}, {336, 196}, {352, 212}, {386, 232}};
        std::vector<Pt> wingR = {{408, 214}, {482, 150}, {470, 192}, {452, 214}, {414, 232}};
        std::vector<Pt> tail = {{392, 252}, {408, 252}, {422, 298}, {378, 298}};
        auto bird = [&](float x, float y) {
            // min joins wings, tail, body and head into a single shape, so the outline runs around
            // the whole bird and not around each part.
            return std::min({SdPolygon(x, y, wingL), SdPolygon(x, y, wingR), SdPolygon(x, y, tail),
                             SdEllipse(x, y, 400, 232, 14, 26), SdCircle(x, y, 398, 200, 12)});
        };
        // The same shape grown by 3 pixels, drawn first. Both passes share one box, which has to
        // contain the wing tips plus this border.
        c.Solid(300, 130, 500, 310, [&](float x, float y) { return bird(x, y) - 3; }, kInk);
        c.Shape(300, 130, 500, 310, bird, [](float x, float y, float) {
            Rgba col = Mix(Hex(0xe8944a), Hex(0xb8642a), Clamp01((y - 150) / 150));
            // Dark bars across the wing tips and the tail's end.
            if (std::fabs(x - 400) > 55 || y > 288) col = Darker(col, 0.45f);
            return col;
        });
        // Beak and eye come after the plumage because they overlap the head's circle and would be
        // covered by it.
        std::vector<Pt> beak = {{388, 198}, {378, 204}, {388, 206}};
        c.Solid(370, 190, 395, 212, [&](float x, float y) { return SdPolygon(x, y, beak) - 1; }, kInk);
        c.Solid(370, 190, 395, 212, [&](float x, float y) { return SdPolygon(x, y, beak); }, Hex(0xffd54a));
        c.Solid(388, 190, 402, 204, [](float x, float y) { return SdCircle(x, y, 395, 197, 2.4f); }, kInk);
        DrawText(c, "Kestrelworks", st, 400, 400, Align::Center);
        DrawText(c, "presents", sub, 400, 450, Align::Center);
    } else if (which == 1) {
        DrawText(c, "made with the", sub, 400, 230, Align::Center);
        TextStyle big = Caption(90);
        DrawText(c, "Stipple", big, 400, 340, Align::Center);
        DrawText(c, "engine", sub, 400, 400, Align::Center);
        // A fixed seed makes the scatter of dots the same on each run.
        Rng rng(131);
        for (int i = 0; i < 60; ++i) {
            // The three draws happen in the order written. The radius is at most 4, which fits the
            // box of 5 pixels to either side used below.
            float x = rng.Uniform(150, 650), y = rng.Uniform(420, 520), r = rng.Uniform(1.5f, 4);
            c.Solid(x - 5, y - 5, x + 5, y + 5, [&](float px, float py) { return SdCircle(px, py, x, y, r); }, WithAlpha(BallHue(i % 8), 0.9f));
        }
    } else {
        DrawText(c, "Sound: synthesised", st, 400, 270, Align::Center);
        DrawText(c, "Music: tracker module", st, 400, 350, Align::Center);
        for (int i = 0; i < 5; ++i) {
            float x = 300 + i * 50.0f, y = 440 + 10 * std::sin(i * 1.3f);
            // Head and stem are joined before growing, so the note gets one unbroken outline. The
            // coloured pass uses a slightly thinner stem.
            c.Solid(x - 12, y - 40, x + 12, y + 12, [&](float px, float py) { return std::min(SdEllipse(px, py, x, y, 9, 7), SdRect(px, py, x + 6, y - 34, x + 9, y, 0)) - 2; }, kInk);
            c.Solid(x - 12, y - 40, x + 12, y + 12, [&](float px, float py) { return std::min(SdEllipse(px, py, x, y, 9, 7), SdRect(px, py, x + 6.5f, y - 33, x + 8.5f, y, 0)); }, BallHue(i));
        }
    }
    Opaque(c);
    return c;
}

Canvas Title() {
    static const Canvas plain = MeadowScene(false);
    Canvas c = plain;
    TitleLogo(c, 400, 190, 120);
    for (int i = 0; i < 8; ++i) {
        Canvas ball = Ball(i);
        // The row is bent into an arch by half a sine wave. Sampling at i + 0.5 makes it
        // symmetric: the outer balls are raised by about 5 pixels and the two middle ones by about
        // 25.5.
        float x = 148 + i * 64.0f, y = 318 - 26 * std::sin((i + 0.5f) / 8 * kPi);
        c.DrawScaled(ball, x, y, 56, 56);
    }
    DrawCharacter(c, 2, 150, 460, 70);
    DrawCharacter(c, 0, 660, 470, 48);
    DrawCharacter(c, 1, 720, 380, 44);
    DrawCharacter(c, 4, 80, 380, 44);
    // The band for the loading bar and the start button stays plain.
    c.Shape(230, 505, 600, 600, [](float x, float y) { return SdRect(x, y, 240, 515, 590, 598, 14); },
            [](float, float, float d) { return Rgba{0.16f, 0.22f, 0.1f, 0.55f * Clamp01(-d / 6)}; });
    Opaque(c);
    return c;
}

Canvas Map() {
    Canvas c(800, 600);
    // Seven regions, one per episode, coloured like their backgrounds, around the flag points.
    struct Region {
        float x, y;
        uint32_t colour;
        const char* name;
    };
    // The order matters. The index selects the ripples and the scenery below, and the dotted trail
    // joins each entry to the next. The wobble of the borders also depends on it, so reordering
    // the list changes the whole map.
    const Region regions[7] = {{110, 470, 0x8ad05a, "Meadow"},   {240, 390, 0x3a8a3a, "Forest"},
                               {190, 250, 0x4aa8e0, "Pond"},     {340, 170, 0xc8b860, "Hills"},
                               {480, 290, 0x2a3a6a, "Night wood"}, {590, 410, 0x6a5a6a, "Cave"},
                               {660, 140, 0xd8ecff, "Sky"}};
    // Nearest region with a wobbly border; the distance to the next one gives the border line.
    auto regionAt = [&](float x, float y, float* gap) {
        float best = 1e9f, second = 1e9f;
        int k = 0;
        float wob = 26 * (Fbm(x * 0.015f, y * 0.015f, 141, 3) - 0.5f);
        for (int i = 0; i < 7; ++i) {
            // The same noise is added to, left out of or subtracted from the distance, depending
            // on i % 3. Added equally to all regions it would cancel out and leave every border
            // straight.
            float d = Len(x - regions[i].x, y - regions[i].y) + wob * ((i % 3) - 1.0f);
            // The old best has to move into second before it is overwritten, since gap is the
            // difference of the two. gap is 0 on a border and grows inwards.
            if (d < best) second = best, best = d, k = i;
            else if (d < second) second = d;
        }
        if (gap) *gap = second - best;
        return k;
    };
    // Positive values are sea and negative ones land. The noise moves the shore of the rounded
    // rectangle by up to about 12.5 pixels either way.
    auto coastAt = [](float x, float y) { return SdRect(x, y, 20, 20, 780, 580, 60) + 25 * (Fbm(x * 0.01f, y * 0.01f, 143, 3) - 0.5f); };
    c.PaintAll([&](float x, float y) {
        float gap = 0;
        int k = regionAt(x, y, &gap);
        float n = Fbm(x * 0.03f, y * 0.03f, 142, 4);
        Rgba col = Shade(Hex(regions[k].colour), 0.9f + 0.2f * n);
        if (k == 2) col = MixRgb(col, Hex(0x8ad8ff), 0.3f * (0.5f + 0.5f * std::sin(y * 0.4f + 4 * n)));
        // Darkens towards the border and ends where the two nearest distances differ by 3.
        col = MixRgb(col, Darker(col, 0.5f), Clamp01(1 - gap / 3.0f));
        float coast = coastAt(x, y);
        // Sea and beach replace the region's colour, so this comes last and also wipes out border
        // lines beyond the shore. The beach is the last 5 units of land.
        if (coast > 0) col = Mix(Hex(0x5ab0e8), Hex(0x2a70c0), Clamp01(coast / 30));
        else if (coast > -5) col = Hex(0xf0e0a0);
        return col;
    });
    // Scenery scattered over each region, clear of the flags and of the sea.
    Rng rng(145);
    // A fixed number of attempts, not of objects: a point that fails a test is dropped without a
    // substitute. Meadow and forest keep every point that passes, the night wood only even
    // attempts, and the other regions one attempt in four.
    for (int tries = 0; tries < 900; ++tries) {
        float x = rng.Uniform(40, 760), y = rng.Uniform(80, 560);
        int k = regionAt(x, y, nullptr);
        float gap = 0;
        regionAt(x, y, &gap);
        // Keeps objects away from borders and shore, so that none is cut by a border line or
        // stands in the water.
        if (gap < 14 || coastAt(x, y) > -16) continue;
        // (663, 535) is the centre of the close button's well drawn at the end, which spans 610 to
        // 716 and 509 to 561.
        bool clear = Len(x - 663, y - 535) > 70;
        // Scaling y by 0.8 makes the free zone taller than wide: 48 pixels to the sides, 60 up and
        // down. That leaves space for the name written 40 below the flag point.
        for (int i = 0; i < 7; ++i) clear = clear && Len(x - regions[i].x, (y - regions[i].y) * 0.8f) > 48;
        if (!clear) continue;
        // Dense woods, fewer things in the open lands.
        if (k != 0 && k != 1 && tries % (k == 4 ? 2 : 4) != 0) continue;
        switch (k) {
        case 0: {  // meadow flowers
            // The only extra random draw inside the switch. Adding or removing a draw in any case
            // shifts the sequence and rearranges all scenery placed afterwards.
            Rgba col = BallHue(rng.Int(0, 7));
            c.Solid(x - 4, y - 4, x + 4, y + 4, [&](float px, float py) { return SdCircle(px, py, x, y, 2.4f); }, Lighter(col, 0.2f));
            break;
        }
        case 1:
        case 4: {  // trees
            Rgba leaf = k == 1 ? Hex(0x2f7a2a) : Hex(0x1a2a40);
            c.Solid(x - 3, y, x + 3, y + 12, [&](float px, float py) { return SdRect(px, py, x - 1.5f, y, x + 1.5f, y + 10, 0); }, kInk);
            c.Solid(x - 12, y - 16, x + 12, y + 8, [&](float px, float py) { return SdCircle(px, py, x, y - 2, 8) - 1.5f; }, kInk);
            c.Shape(x - 12, y - 16, x + 12, y + 8, [&](float px, float py) { return SdCircle(px, py, x, y - 2, 8); },
                    [&](float px, float py, float) { return LitColour(leaf, style::SphereNormal(px, py, x, y - 2, 9), 10, 0.2f, 0.55f); });
            // Trees of the night wood come from even attempts only, so the light appears when
            // tries is a multiple of 6.
            if (k == 4 && tries % 3 == 0) {
                float sx = x + 12, sy = y - 14;
                c.Solid(sx - 3, sy - 3, sx + 3, sy + 3, [&](float px, float py) { return SdCircle(px, py, sx, sy, 1.2f); }, Hex(0xffffd0));
            }
            break;
        }
        case 2: {  // lily pads
            c.Solid(x - 12, y - 8, x + 12, y + 8, [&](float px, float py) { return SdEllipse(px, py, x, y, 9, 4.5f) - 1.2f; }, kInk);
            c.Solid(x - 12, y - 8, x + 12, y + 8, [&](float px, float py) { return SdEllipse(px, py, x, y, 9, 4.5f); }, Hex(0x5ab83a));
            break;
        }
        case 3: {  // hills
            // Intersecting with the half plane above y keeps the upper half of the ellipse, a dome
            // with a flat foot.
            c.Solid(x - 24, y - 16, x + 24, y + 2, [&](float px, float py) { return std::max(SdEllipse(px, py, x, y, 20, 13), py - y) - 1.5f; }, kInk);
            c.Shape(x - 24, y - 16, x + 24, y + 2, [&](float px, float py) { return std::max(SdEllipse(px, py, x, y, 20, 13), py - y); },
                    [&](float px, float, float) { return px < x ? Hex(0xd8d070) : Hex(0xa8a040); });
            break;
        }
        case 5: {  // cave rocks and crystals
            std::vector<Pt> rock = {{x - 10, y + 4}, {x - 6, y - 8}, {x + 4, y - 10}, {x + 11, y + 4}};
            c.Solid(x - 14, y - 14, x + 14, y + 8, [&](float px, float py) { return SdPolygon(px, py, rock) - 1.5f; }, kInk);
            c.Solid(x - 14, y - 14, x + 14, y + 8, [&](float px, float py) { return SdPolygon(px, py, rock); }, Hex(0x8a7a8a));
            std::vector<Pt> gem = {{x + 6, y - 2}, {x + 10, y - 16}, {x + 14, y - 2}};
            c.Solid(x, y - 20, x + 20, y + 2, [&](float px, float py) { return SdPolygon(px, py, gem) - 1; }, kInk);
            c.Solid(x, y - 20, x + 20, y + 2, [&](float px, float py) { return SdPolygon(px, py, gem); }, Hex(0xb08aff));
            break;
        }
        default: {  // clouds
            c.Shape(x - 22, y - 14, x + 22, y + 10, [&](float px, float py) {
                return std::min({SdEllipse(px, py, x, y + 2, 18, 6), SdCircle(px, py, x - 6, y - 2, 7), SdCircle(px, py, x + 5, y - 4, 8)});
            }, [](float, float py, float) { return Rgba{1, 1, 1, 0.95f}; });
            break;
        }
        }
    }
    // The path between the flag points, a dotted trail.
    for (int i = 0; i + 1 < 7; ++i) {
        const Region &a = regions[i], &b = regions[i + 1];
        float len = Len(b.x - a.x, b.y - a.y);
        // A dot every 14 pixels from a, stopping before b; the next leg then starts on b itself.
        // The first leg is about 152.6 long and gets 11 dots. Two regions at the same point would
        // give a length of 0 and no dots.
        for (float t = 0; t < len; t += 14) {
            float x = a.x + (b.x - a.x) * t / len, y = a.y + (b.y - a.y) * t / len;
            c.Solid(x - 6, y - 6, x + 6, y + 6, [&](float px, float py) { return SdCircle(px, py, x, y, 3.6f); }, kInk);
            c.Solid(x - 6, y - 6, x + 6, y + 6, [&](float px, float py) { return SdCircle(px, py, x, y, 2.4f); }, Hex(0xfff0c0));
        }
    }
    // The regions' names under their flags.
    for (int i = 0; i < 7; ++i) {
        const Region& r = regions[i];
        TextStyle st = ButtonText(15);
        // Written after the trail and the scenery so that no dot or tree covers a name.
        DrawText(c, r.name, st, r.x, r.y + 40, Align::Center);
    }
    Ribbon(c, 400, 40, 300, 44, "Tobbleton's land");
    // The close button's place.
    Well(c, 610, 509, 716, 561, 12);
    Opaque(c);
    return c;
}

}  // namespace art
