#pragma once
// Text from the DejaVu fonts through FreeType: coverage masks, outlined lettering for captions,
// labels and panels. One FreeType library per thread (FreeType objects are not shared).

#include "Canvas.h"

#include <map>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

extern const char* const kFontBold;      // DejaVu Sans Bold
extern const char* const kFontCondensed; // DejaVu Sans Condensed Bold

// Coverage 0..1 per pixel.
struct Mask {
    int w = 0, h = 0;
    std::vector<float> v;
    float At(int x, int y) const { return (x < 0 || y < 0 || x >= w || y >= h) ? 0.0f : v[static_cast<size_t>(y) * w + x]; }
};

// The mask grown by r pixels (the outline's coverage).
Mask Dilate(const Mask& m, float r);

// Code points of a UTF-8 text.
std::vector<uint32_t> DecodeUtf8(const std::string& s);

class TextRenderer {
public:
    static TextRenderer& ForThread();
    ~TextRenderer();
    // Face at a pixel size (em size in pixels, fractional allowed).
    FT_Face Face(const char* file, float px);
    // Width of the text's pen advance in pixels.
    float Measure(const std::string& text, const char* file, float px, float tracking = 0);
    // The text's coverage with `pad` pixels of border; origin = where the first pen position and
    // the baseline fall in the mask.
    Mask Render(const std::string& text, const char* file, float px, int pad, float tracking, float* originX,
                float* baseline);

private:
    TextRenderer();
    FT_Library lib_ = nullptr;
    std::map<std::string, FT_Face> faces_;
};

enum class Align { Left, Center, Right };

struct TextStyle {
    const char* font = kFontBold;
    float size = 20;
    Rgba top{1, 1, 1, 1};     // fill at the cap top
    Rgba bottom{1, 1, 1, 1};  // fill at the baseline
    Rgba outline{0.16f, 0.09f, 0.05f, 1};
    float outlineWidth = 2;
    float shadow = 0;  // drop-shadow offset (down and right)
    Rgba shadowColour{0, 0, 0, 0.45f};
    float tracking = 0;  // extra pixels between letters
    float glow = 0;      // soft halo radius, in the outline colour's opposite (glowColour)
    Rgba glowColour{1, 1, 0.7f, 0.6f};
};

// Draws one line with its baseline at y; x is the left edge, centre or right edge.
void DrawText(Canvas& c, const std::string& text, const TextStyle& style, float x, float baseline, Align align);
// Draws one line centred on (cx, cy) (the cap height centred), shrinking the size until it fits maxW.
void DrawTextCentred(Canvas& c, const std::string& text, TextStyle style, float cx, float cy, float maxW);
// Like DrawText but the size shrinks to fit maxW.
void DrawTextFit(Canvas& c, const std::string& text, TextStyle style, float x, float baseline, Align align, float maxW);
