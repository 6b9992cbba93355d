/*
 * Produces two pictures for looking over the generated art. One path shrinks pictures with
 * Thumbnail and arranges them on a labelled grid in ContactSheet, which places the thumbnails as
 * they are and relies on them fitting their cells. The other path, PlayScreenMockup, calls the
 * drawing functions directly and layers their results as a game screen, so the order of its calls
 * decides what covers what. Its text goes through AtlasText, which measures and copies glyphs from
 * the generated font pictures.
 */
#include "ContactSheet.h"

#include "TextRenderer.h"

namespace {
// A cell leaves 4 pixels on each side of the thumbnail and 22 in height, most of it below for the
// label.
constexpr int kThumbW = 120, kThumbH = 90, kCellW = 128, kCellH = 112, kColumns = 16;
}

Canvas Thumbnail(const Canvas& picture) {
    // The 1.0 keeps small pictures at their own size. An 800 by 600 picture gets 0.15 and becomes
    // 120 by 90; one of 1024 by 289 is limited by its width and becomes 120 by 34.
    float k = std::min({1.0f, static_cast<float>(kThumbW) / picture.W(), static_cast<float>(kThumbH) / picture.H()});
    int w = std::max(1, static_cast<int>(picture.W() * k + 0.5f)), h = std::max(1, static_cast<int>(picture.H() * k + 0.5f));
    return k < 1 ? picture.Resized(w, h) : picture;
}

Canvas ContactSheet(const std::vector<SheetEntry>& entries) {
    // Rounds up, so 17 entries take (17 + 15) / 16 = 2 rows. With no entries the sheet is just the
    // 40 pixel title band.
    int rows = (static_cast<int>(entries.size()) + kColumns - 1) / kColumns;
    Canvas sheet(kColumns * kCellW, rows * kCellH + 40, Hex(0x2b2f3a));
    TextStyle title;
    title.size = 20;
    title.outlineWidth = 0;
    DrawText(sheet, "Zell - generated pictures (" + std::to_string(entries.size()) + ")", title, 8, 27, Align::Left);
    TextStyle label;
    label.font = kFontCondensed;
    label.size = 9;
    label.outlineWidth = 0;
    label.top = label.bottom = Hex(0xd8dce6);
    for (size_t i = 0; i < entries.size(); ++i) {
        int cx = static_cast<int>(i % kColumns) * kCellW, cy = 40 + static_cast<int>(i / kColumns) * kCellH;
        const Canvas& t = *entries[i].thumb;
        int tx = cx + (kCellW - t.W()) / 2, ty = cy + 4 + (kThumbH - t.H()) / 2;
        // A checkerboard shows where the picture is transparent.
        for (int y = 0; y < t.H(); ++y)
            for (int x = 0; x < t.W(); ++x)
                sheet.At(tx + x, ty + y) = ((x / 6 + y / 6) % 2) ? Hex(0x9a9ea8) : Hex(0x747884);
        sheet.Draw(t, tx, ty);
        // Expects the path form that the catalogue builds: "pic/menu/Buttons_m_play.png" ends up
        // as "Buttons_m_play". A path shorter than four characters would make substr throw.
        std::string name = entries[i].file.substr(4);  // without "pic/"
        name = name.substr(0, name.size() - 4);
        size_t slash = name.rfind('/');
        if (slash != std::string::npos) name = name.substr(slash + 1);
        DrawTextFit(sheet, name, label, cx + kCellW / 2.0f, cy + kThumbH + 14.0f, Align::Center, kCellW - 4.0f);
    }
    return sheet;
}

#include "Art.h"

namespace {

// Text drawn the way the engine draws it: each glyph trimmed to its widest run of pixels with
// alpha, tinted by a multiply.
class AtlasText {
public:
    // Measures all 256 glyphs once, so that Width and Draw can look them up. Cells are 24 by 24
    // for font 0 and 32 by 36 otherwise.
    AtlasText(int which) : atlas_(art::Font(which)), cellW_(which == 0 ? 24 : 32), cellH_(which == 0 ? 24 : 36) {
        for (int g = 0; g < 256; ++g) {
            int best = 0, left = 0;
            for (int y = 0; y < cellH_; ++y) {
                int first = -1, last = -1;
                for (int x = 0; x < cellW_; ++x)
                    if (Pixel(g, x, y).a > 0.5f / 255) {
                        if (first < 0) first = x;
                        last = x;
                    }
                // The span counts gaps between the first and last visible pixel. The widest row
                // sets both left edge and width, and on a tie the upper row wins. Pixels of other
                // rows outside that span are not drawn.
                if (first >= 0 && last - first + 1 > best) best = last - first + 1, left = first;
            }
            left_[g] = left;
            // A glyph without visible pixels gets width 0 and does not advance the text; glyph 0
            // takes the full cell instead.
            width_[g] = g == 0 ? cellW_ : best;
        }
    }
    int Width(const std::string& text) const {
        int w = 0;
        // Reading the bytes as unsigned keeps codes above 127 from becoming negative indexes.
        for (unsigned char ch : text) w += width_[ch];
        return w;
    }
    // Alignment 0 left, 1 right edge at x.
    void Draw(Canvas& c, const std::string& text, int x, int y, Rgba tint, int align = 0) const {
        if (align == 1) x -= Width(text);
        for (unsigned char ch : text) {
            for (int gy = 0; gy < cellH_; ++gy)
                for (int gx = 0; gx < width_[ch]; ++gx) {
                    Rgba p = Pixel(ch, left_[ch] + gx, gy);
                    // The tint changes the colour alone; its alpha is ignored and the glyph's own
                    // is used.
                    c.Blend(x + gx, y + gy, {p.r * tint.r, p.g * tint.g, p.b * tint.b, p.a});
                }
            x += width_[ch];
        }
    }

private:
    // The atlas holds 32 glyphs per row, so glyph 65 is in column 1 of row 2, at (24, 48) in font
    // 0.
    Rgba Pixel(int g, int x, int y) const { return atlas_.At((g % 32) * cellW_ + x, (g / 32) * cellH_ + y); }
    Canvas atlas_;
    int cellW_, cellH_;
    int left_[256] = {}, width_[256] = {};
};

}  // namespace

Canvas PlayScreenMockup() {
    // The play screen as the game lays it out: background, plates and balls at full scale,
    // thrower perches, front border and top-bar items.
    Canvas c = art::Background(0);
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 10; ++col) {
            int x = 41 + col * 64, y = 41 + row * 64;
            // Arithmetic on row and column gives a fixed, varied pattern. The first cell gets 1 +
            // 1 + 2 = 4, and the sum can reach 5, hence the limit of 4 below.
            int level = 1 + ((row * 3 + col * 7) % 11 == 0 ? 1 : 0) + ((row + col) % 5 == 0 ? 2 : 0) + (row > 5 ? 1 : 0);
            c.Draw(art::Plate(std::min(level, 4), false), x, y);
            int variant = ((row * 5 + col * 3 + row * col) % 6);
            if (row == 2 && col == 4) variant = 8;
            c.Draw(art::Ball(variant), x, y);
        }
    c.Draw(art::FrontBorder(), 0, 0);
    for (int i = 0; i < 9; ++i)
        if (i != 3) c.Draw(art::Zel(), 699, 77 + 50 * i);
    Canvas up = art::ZelThrow(true), frame(104, 86);
    // The negative offset slides the strip left by two frames, so the third one lands in the 104
    // pixel window.
    frame.Copy(up, -104 * 2, 0);
    c.Draw(frame, 679, 59 + 50 * 3);
    c.Draw(art::LivesIcon(), 195, 3);
    c.Draw(art::TimerBar(), 275, 9);
    // The button picture holds three frames side by side, and copying at 0 keeps the leftmost.
    Canvas menu = art::Button(19), menuFrame(90, 40);
    menuFrame.Copy(menu, 0, 0);
    c.Draw(menuFrame, 513, -5);
    // A tip pop-up of 12 x 3 inner tiles pointing at its bottom-left corner.
    const int cols = 12, rows = 3, fx = 140, fy = 300;
    Canvas bg = art::Transparent();
    c.DrawScaled(bg, fx + 14.0f, fy + 12.0f, cols * 25 + 22.0f, rows * 25 + 26.0f);
    Canvas tiles = art::TileFrame(false), pointers = art::TileFrame(true);
    // Cuts one 25 pixel tile from a 3 by 3 picture: tile 5 is column 2 of row 1, reached with the
    // offset (-50, -25).
    auto tile = [&](const Canvas& from, int n, int x, int y) {
        Canvas t(25, 25);
        t.Copy(from, -(n % 3) * 25, -(n / 3) * 25);
        c.Draw(t, x, y);
    };
    int right = fx + cols * 25 + 25, bottom = fy + rows * 25 + 25;
    tile(tiles, 0, fx, fy);
    tile(tiles, 2, right, fy);
    // Just this corner comes from the second tile set, which gives the pop-up its pointer.
    tile(pointers, 6, fx, bottom);
    tile(tiles, 8, right, bottom);
    for (int i = 0; i < rows; ++i) tile(tiles, 3, fx, fy + 25 + 25 * i), tile(tiles, 5, right, fy + 25 + 25 * i);
    for (int j = 0; j < cols; ++j) tile(tiles, 1, fx + 25 + 25 * j, fy), tile(tiles, 7, fx + 25 + 25 * j, bottom);
    c.Draw(art::Avatar(3), fx + 29, fy + 28);
    AtlasText font1(0);
    font1.Draw(c, "Click a stone to give it", fx + 29 + 84, fy + 30, Hex(0xffffbf));
    font1.Draw(c, "the thrower's colour!", fx + 29 + 84, fy + 55, Hex(0xfaaf13));
    // The top bar's labels.
    font1.Draw(c, "12450", 156, 1, Hex(0xffffff), 1);
    font1.Draw(c, "3", 251, 1, Hex(0xffffff), 1);
    // Draw can align left or right but not centre, so half the measured width is subtracted here.
    font1.Draw(c, "Level 1-2", 685 - font1.Width("Level 1-2") / 2, 3, Hex(0xffffbf));
    return c;
}
