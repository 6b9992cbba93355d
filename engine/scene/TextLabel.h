#pragma once
// A live single-line text sprite, drawn glyph by glyph from a bitmap font every frame. A font
// is a picture pack of 256 glyph frames indexed by character byte (bytes 128-255 included),
// each trimmed to its opaque columns so that its frame width is its advance.
//
// Alignment about the position: 0 top-left corner at the position, 1 right edge at the
// position (top at the position), 2 centred on the position, 3 centred horizontally with the
// top at the position; other values behave like 0.

#include "engine/scene/Sprite.h"

#include <string>
#include <string_view>

class Pck;

// Thrown (as a plain text) by TextLabel::getPos for an index outside 0..length.
inline constexpr const char* TEXT_LABEL_GETPOS_ERROR = "Error: getPos in TextLabel";

class TextLabel : public Sprite {
public:
    enum Align { ALIGN_LEFT = 0, ALIGN_RIGHT = 1, ALIGN_CENTER = 2, ALIGN_TOP_CENTER = 3 };

    TextLabel() = default;
    ~TextLabel() override;

    void Draw(Rect clip) override;
    // The aligned bounds moved to the position.
    Rect GetBounds() override;
    void SetScale(float sx, float sy) override;
    // The sum of the text's glyph widths, unscaled; 0 without a font.
    int GetWidth() override;

    // Each of these refreshes the mouse zone, also when nothing changed (a new font may have
    // other glyph sizes under the same pointer).
    void SetFont(Pck* font);
    void SetText(std::string_view text);
    // Nothing when unchanged.
    void SetAlign(int alignment);

    std::string GetText() const { return text_; }
    Pck* GetFont() const { return font_; }
    int GetAlign() const { return align_; }
    // The bounds relative to the position.
    const Rect& GetTextBounds() const { return bounds_; }
    // The sum of the font's glyph widths for the bytes of text, unscaled; 0 without a font.
    int MeasureText(std::string_view text) const;
    void UpdateBounds();
    void ApplyAlign();
    // Where a caret before character index stands on screen (only left and top matter). A
    // space advances the caret 5 pixels at scale 1 whatever its glyph's width. Throws
    // TEXT_LABEL_GETPOS_ERROR for an index outside 0..length.
    Rect getPos(int index);

private:
    std::string text_;
    Pck* font_ = nullptr;
    int align_ = ALIGN_CENTER;
    Rect bounds_;
};
