/*
 * Turns UTF-8 strings into coverage masks with FreeType and blends them onto a Canvas as glow,
 * shadow, outline and gradient fill. DrawTextFit and DrawTextCentred shrink the style until the
 * text fits and then call DrawText, which gets the fill mask from TextRenderer::Render and
 * thickens it with Dilate. Masks keep their size while being thickened, so the padding for every
 * effect has to be chosen before rendering. Each thread has its own renderer with cached font
 * faces, and a cached face is resized on each request.
 */
#include "TextRenderer.h"

#include <cmath>
#include <stdexcept>

const char* const kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const kFontCondensed = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";

namespace {

// Squared Euclidean distance transform of one line (Felzenszwalb and Huttenlocher).
void Edt1d(const std::vector<float>& f, std::vector<float>& d, int n, std::vector<int>& v, std::vector<float>& z) {
    int k = 0;
    v[0] = 0;
    z[0] = -1e20f;
    z[1] = 1e20f;
    for (int q = 1; q < n; ++q) {
        float s;
        for (;;) {
            // The crossing of the new parabola with the last visible one. If it lies at or before
            // that one's own start, the last one is hidden and is dropped.
            s = ((f[q] + q * q) - (f[v[k]] + v[k] * v[k])) / (2.0f * q - 2.0f * v[k]);
            if (s <= z[k] && k > 0) --k;
            else break;
        }
        if (s <= z[k]) {  // k == 0 and the new parabola wins everywhere
            v[0] = q;
            z[0] = -1e20f;
            z[1] = 1e20f;
            continue;
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = 1e20f;
    }
    // The second sweep only moves k forward, because the start positions in z increase. That keeps
    // the whole transform linear in n.
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q) ++k;
        d[q] = (q - v[k]) * (q - v[k]) + f[v[k]];
    }
}

// Wide outlines: the distance to the letters' inside, thresholded with a soft edge.
Mask DilateByDistance(const Mask& m, float r) {
    const float inf = 1e20f;
    int w = m.w, h = m.h, n = std::max(w, h);
    // The work buffers serve both passes, hence the longer side.
    std::vector<float> grid(static_cast<size_t>(w) * h), f(n), d(n), z(n + 1);
    std::vector<int> v(n);
    for (size_t i = 0; i < grid.size(); ++i) grid[i] = m.v[i] >= 0.5f ? 0.0f : inf;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) f[y] = grid[static_cast<size_t>(y) * w + x];
        Edt1d(f, d, h, v, z);
        for (int y = 0; y < h; ++y) grid[static_cast<size_t>(y) * w + x] = d[y];
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) f[x] = grid[static_cast<size_t>(y) * w + x];
        Edt1d(f, d, w, v, z);
        for (int x = 0; x < w; ++x) grid[static_cast<size_t>(y) * w + x] = d[x];
    }
    Mask out{w, h, std::vector<float>(grid.size())};
    // Coverage falls from 1 at distance r - 0.5 to 0 at r + 0.5. Taking the maximum with the
    // source keeps soft letter edges that were under the 0.5 threshold. With no pixel at 0.5 or
    // above, the distances stay huge and the source comes back as it was.
    for (size_t i = 0; i < grid.size(); ++i) out.v[i] = std::max(m.v[i], Clamp01(r + 0.5f - std::sqrt(grid[i])));
    return out;
}

}  // namespace

// The result has the size of the input, so growth past the border is lost unless the caller padded
// the mask. Small radii take the weighted maximum over a disc of taps; beyond 3 the tap count
// makes the distance transform the better choice.
Mask Dilate(const Mask& m, float r) {
    if (r <= 0) return m;
    if (r > 3) return DilateByDistance(m, r);
    struct Tap {
        int dx, dy;
        float w;
    };
    std::vector<Tap> taps;
    int ir = static_cast<int>(std::ceil(r + 0.5f));
    for (int dy = -ir; dy <= ir; ++dy)
        for (int dx = -ir; dx <= ir; ++dx) {
            // For r = 2 an offset of (1, 1) weighs 1, (2, 0) weighs 0.5 and (3, 0) is left out.
            float w = Clamp01(r + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)));
            if (w > 0) taps.push_back({dx, dy, w});
        }
    Mask out{m.w, m.h, std::vector<float>(m.v.size(), 0.0f)};
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            float best = 0;
            for (const Tap& t : taps) {
                // Near the borders these coordinates fall outside the mask, so this relies on
                // Mask::At accepting them.
                float v = m.At(x + t.dx, y + t.dy) * t.w;
                if (v > best) best = v;
            }
            out.v[static_cast<size_t>(y) * m.w + x] = best;
        }
    return out;
}

// The lead byte tells how many bytes follow, and each adds six bits: C3 A9 gives (3 << 6) | 0x29 =
// 0xE9. Nothing is validated; a sequence cut off by the end of the string yields the bits read so
// far.
std::vector<uint32_t> DecodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp = c;
        int extra = 0;
        if (c >= 0xF0) cp = c & 0x07, extra = 3;
        else if (c >= 0xE0) cp = c & 0x0F, extra = 2;
        else if (c >= 0xC0) cp = c & 0x1F, extra = 1;
        ++i;
        for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        out.push_back(cp);
    }
    return out;
}

// The face cache has no lock and the size is set on the shared face, so threads must not share a
// renderer.
TextRenderer& TextRenderer::ForThread() {
    thread_local TextRenderer renderer;
    return renderer;
}

TextRenderer::TextRenderer() {
    if (FT_Init_FreeType(&lib_)) throw std::runtime_error("FreeType does not start");
}

// Faces go first, since closing the library would destroy them too.
TextRenderer::~TextRenderer() {
    for (auto& [name, face] : faces_) FT_Done_Face(face);
    FT_Done_FreeType(lib_);
}

// Opens a font file once and reuses it. The returned face holds the requested size only until the
// next call for the same file.
FT_Face TextRenderer::Face(const char* file, float px) {
    auto it = faces_.find(file);
    if (it == faces_.end()) {
        FT_Face face = nullptr;
        if (FT_New_Face(lib_, file, 0, &face)) throw std::runtime_error(std::string("cannot open font ") + file);
        it = faces_.emplace(file, face).first;
    }
    // FreeType takes the size in 1/64 points, and at 72 dpi a point is one pixel: 15.5 px becomes
    // 992.
    FT_Set_Char_Size(it->second, 0, static_cast<FT_F26Dot6>(std::lround(px * 64)), 72, 72);
    return it->second;
}

// Advances are in 1/64 pixel. Tracking goes between glyphs, not after the last: three advances of
// 10 with tracking 2 make 34. Glyphs that fail to load are skipped, as in Render.
float TextRenderer::Measure(const std::string& text, const char* file, float px, float tracking) {
    FT_Face face = Face(file, px);
    float pen = 0;
    auto cps = DecodeUtf8(text);
    for (size_t i = 0; i < cps.size(); ++i) {
        if (FT_Load_Char(face, cps[i], FT_LOAD_DEFAULT)) continue;
        pen += face->glyph->advance.x / 64.0f + (i + 1 < cps.size() ? tracking : 0);
    }
    return pen;
}

// Returns the coverage mask, with the pen start and baseline inside it through originX and
// baseline, which must not be null. A width of 40.3 with pad 5 gives a mask 41 + 10 + 4 = 55 wide
// and a pen start of 7.
Mask TextRenderer::Render(const std::string& text, const char* file, float px, int pad, float tracking, float* originX,
                          float* baseline) {
    FT_Face face = Face(file, px);
    // The descender is negative in FreeType, so it is flipped to add up to a height.
    float ascent = face->size->metrics.ascender / 64.0f, descent = -face->size->metrics.descender / 64.0f;
    float width = Measure(text, file, px, tracking);
    Mask m;
    m.w = static_cast<int>(std::ceil(width)) + 2 * pad + 4;
    m.h = static_cast<int>(std::ceil(ascent + descent)) + 2 * pad + 2;
    m.v.assign(static_cast<size_t>(m.w) * m.h, 0.0f);
    float ox = pad + 2.0f, base = pad + std::ceil(ascent);
    float pen = ox;
    for (uint32_t cp : DecodeUtf8(text)) {
        if (FT_Load_Char(face, cp, FT_LOAD_RENDER)) continue;
        FT_GlyphSlot g = face->glyph;
        int gx = static_cast<int>(std::lround(pen)) + g->bitmap_left;
        // bitmap_top counts upwards from the baseline while mask rows count downwards.
        int gy = static_cast<int>(base) - g->bitmap_top;
        for (unsigned r = 0; r < g->bitmap.rows; ++r)
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                int x = gx + static_cast<int>(col), y = gy + static_cast<int>(r);
                if (x < 0 || y < 0 || x >= m.w || y >= m.h) continue;
                float v = g->bitmap.buffer[r * g->bitmap.pitch + col] / 255.0f;
                float& d = m.v[static_cast<size_t>(y) * m.w + x];
                // The maximum keeps overlapping neighbours from adding up to more than full
                // coverage.
                d = std::max(d, v);
            }
        pen += g->advance.x / 64.0f + tracking;
    }
    *originX = ox;
    *baseline = base;
    return m;
}

void DrawText(Canvas& c, const std::string& text, const TextStyle& st, float x, float baseline, Align align) {
    TextRenderer& tr = TextRenderer::ForThread();
    // Room for everything that spreads beyond the letters. Glow counts twice because the mask is
    // widened by it and then blurred by it. Outline 2 and shadow 1.2 without glow give 6.
    int pad = static_cast<int>(std::ceil(st.outlineWidth + st.shadow + st.glow * 2 + 2));
    float ox = 0, base = 0;
    Mask fill = tr.Render(text, st.font, st.size, pad, st.tracking, &ox, &base);
    float width = tr.Measure(text, st.font, st.size, st.tracking);
    float left = align == Align::Left ? x : (align == Align::Center ? x - width / 2 : x - width);
    // Mask pixels map one to one onto canvas pixels, so the position is rounded to whole pixels.
    int dx = static_cast<int>(std::lround(left - ox)), dy = static_cast<int>(std::lround(baseline - base));
    Mask outline = Dilate(fill, st.outlineWidth);
    Mask glow;
    if (st.glow > 0) {
        glow = Dilate(fill, st.outlineWidth + st.glow);
        Canvas g(glow.w, glow.h);
        for (int y = 0; y < glow.h; ++y)
            for (int x2 = 0; x2 < glow.w; ++x2) g.At(x2, y) = WithAlpha(st.glowColour, glow.At(x2, y));
        g.Blur(st.glow);
        // The glow is finished before the loop below, so it lies under the shadow and the letters.
        c.Draw(g, dx, dy);
    }
    // Approximate height of a capital. The gradient runs from there down to the baseline, and the
    // clamp gives descenders the bottom colour.
    float cap = st.size * 0.73f;
    int sh = static_cast<int>(std::lround(st.shadow));
    for (int y = 0; y < fill.h; ++y)
        for (int x2 = 0; x2 < fill.w; ++x2) {
            int tx = dx + x2, ty = dy + y;
            if (sh > 0) {
                // The shadow is the outline mask read sh pixels up and left, which moves it down
                // and right.
                float s = outline.At(x2 - sh, y - sh);
                if (s > 0) c.Blend(tx, ty, WithAlpha(st.shadowColour, st.shadowColour.a * s));
            }
            float o = outline.At(x2, y);
            if (o > 0) c.Blend(tx, ty, WithAlpha(st.outline, st.outline.a * o));
            float f = fill.At(x2, y);
            if (f > 0) {
                float t = Clamp01((y - (base - cap)) / cap);
                Rgba col = Mix(st.top, st.bottom, t);
                c.Blend(tx, ty, WithAlpha(col, col.a * f));
            }
        }
}

// The style is a copy, so the caller's size survives. Steps of 0.5 stop once size 6 is reached, so
// very long text can still exceed maxW. The outline width stays the same while the letters shrink.
void DrawTextFit(Canvas& c, const std::string& text, TextStyle st, float x, float baseline, Align align, float maxW) {
    TextRenderer& tr = TextRenderer::ForThread();
    while (st.size > 6 && tr.Measure(text, st.font, st.size, st.tracking) + 2 * st.outlineWidth > maxW) st.size -= 0.5f;
    DrawText(c, text, st, x, baseline, align);
}

void DrawTextCentred(Canvas& c, const std::string& text, TextStyle st, float cx, float cy, float maxW) {
    TextRenderer& tr = TextRenderer::ForThread();
    while (st.size > 6 && tr.Measure(text, st.font, st.size, st.tracking) + 2 * st.outlineWidth > maxW) st.size -= 0.5f;
    // Half of the 0.73 capital height used in DrawText, so capitals are centred on cy: at size 20
    // the baseline lies 7.3 below it. It has to use the size left after shrinking.
    DrawText(c, text, st, cx, cy + st.size * 0.365f, Align::Center);
}
