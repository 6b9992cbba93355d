// The two bitmap fonts: 256 cells in a 32 x 8 grid, cell n holding the Windows-1252 character n,
// white letters with a dark outline. The engine measures each glyph's advance as its widest row
// of non-transparent pixels, so every cell carries on its last row a run of alpha-1 pixels
// (invisible) exactly as wide as the advance, and the ink stays left of the advance's last
// column so that this run is always the widest; row 0 stays empty because the pre-rendered labels
// copy one row more than the glyph height. The image is one pixel taller than the grid for the
// same reason.

#include "Art.h"
#include "TextRenderer.h"

#include <cmath>

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 marks the five undefined bytes.
const uint16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

uint32_t Cp1252ToUnicode(int byte) {
    if (byte < 32 || byte == 127) return 0;
    if (byte >= 0x80 && byte < 0xA0) return kCp1252High[byte - 0x80];
    return static_cast<uint32_t>(byte);
}

struct FontSpec {
    int cellW, cellH;
    float px;
    float outline;
    int baseline;  // row of the baseline inside a cell
};

}  // namespace

namespace art {

Canvas Font(int which) {
    const FontSpec spec = which == 0 ? FontSpec{24, 24, 15.0f, 1.0f, 16} : FontSpec{32, 36, 24.0f, 2.0f, 26};
    Canvas img(32 * spec.cellW, 8 * spec.cellH + 1);
    FT_Face face = TextRenderer::ForThread().Face(kFontBold, spec.px);
    int ink = static_cast<int>(std::ceil(spec.outline));
    for (int byte = 1; byte < 256; ++byte) {
        uint32_t cp = Cp1252ToUnicode(byte);
        if (cp == 0) continue;
        if (FT_Load_Char(face, cp, FT_LOAD_RENDER)) continue;
        FT_GlyphSlot g = face->glyph;
        int advance = static_cast<int>(std::lround(g->advance.x / 64.0f));
        // The glyph's own pixels, in a cell-sized mask, pen at `origin`.
        Mask m{spec.cellW, spec.cellH, std::vector<float>(static_cast<size_t>(spec.cellW) * spec.cellH, 0.0f)};
        int left = g->bitmap_left, right = g->bitmap_left + static_cast<int>(g->bitmap.width);
        // The pen sits where the outline just clears the cell's left edge; the ink (outline
        // included) may touch column 0 but never the advance's last column, so the padding run
        // stays the widest row and trimming keeps offset 0 and width = advance.
        int origin = std::max(0, ink - left);
        for (unsigned r = 0; r < g->bitmap.rows; ++r)
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                int x = origin + left + static_cast<int>(col), y = spec.baseline - g->bitmap_top + static_cast<int>(r);
                // Rows 0 and the last one are reserved; what does not fit the cell is clipped.
                if (x < 0 || x >= spec.cellW || y < 1 || y >= spec.cellH - 1) continue;
                m.v[static_cast<size_t>(y) * spec.cellW + x] = g->bitmap.buffer[r * g->bitmap.pitch + col] / 255.0f;
            }
        if (byte == '|') {
            // The edit box's caret: a bar over the whole text height, not just the font's bar.
            std::fill(m.v.begin(), m.v.end(), 0.0f);
            int bar = which == 0 ? 2 : 3;
            for (int y = 2; y < spec.cellH - 2; ++y)
                for (int x = origin + 1; x < origin + 1 + bar; ++x) m.v[static_cast<size_t>(y) * spec.cellW + x] = 1.0f;
            right = bar + 1;
            left = 1;
        }
        Mask outline = Dilate(m, spec.outline);
        // The advance: the pen advance plus one pixel of spacing, and at least the ink's extent
        // plus one blank column.
        int width = std::max(advance + 1, origin + right + ink + 1);
        width = std::clamp(width, 2, spec.cellW);
        int cx = (byte % 32) * spec.cellW, cy = (byte / 32) * spec.cellH;
        for (int y = 1; y < spec.cellH - 1; ++y)
            for (int x = 0; x < spec.cellW; ++x) {
                float o = outline.At(x, y), f = m.At(x, y);
                if (o <= 0 && f <= 0) continue;
                // Keep every pixel inside the advance, so no row is wider than the padding run.
                if (x >= width) continue;
                Rgba c = {0, 0, 0, 0};
                c.a = std::max(o * 0.92f, f);
                float k = f / std::max(c.a, 1e-6f);
                c.r = c.g = c.b = Clamp01(k);
                img.At(cx + x, cy + y) = c;
            }
        // The padding run: alpha 1 of 255, white.
        for (int x = 0; x < width; ++x) img.At(cx + x, cy + spec.cellH - 1) = {1, 1, 1, 1.0f / 255.0f};
    }
    return img;
}

}  // namespace art
