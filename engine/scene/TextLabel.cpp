#include "engine/scene/TextLabel.h"

#include "engine/scene/Pck.h"

#include <algorithm>

namespace {

// Glyphs are indexed by the unsigned byte, so characters 128-255 reach glyphs 128-255.
int GlyphOf(char c) { return static_cast<unsigned char>(c); }

// A glyph of width 0 or less advances nothing and draws nothing.
int Advance(const Pck& font, char c) { return std::max(font.GetFrameWidth(GlyphOf(c)), 0); }

}  // namespace

TextLabel::~TextLabel() { Refresh(false); }

Rect TextLabel::GetBounds() {
    Rect r = bounds_;
    r.Offset(GetX(), GetY());
    return r;
}

void TextLabel::SetScale(float sx, float sy) {
    Sprite::SetScale(sx, sy);
    UpdateBounds();
}

int TextLabel::GetWidth() { return MeasureText(text_); }

void TextLabel::SetFont(Pck* font) {
    Refresh(false);
    font_ = font;
    UpdateBounds();
    Refresh(true);
}

void TextLabel::SetText(std::string_view text) {
    Refresh(false);
    text_.assign(text);
    UpdateBounds();
    Refresh(true);
}

void TextLabel::SetAlign(int alignment) {
    if (alignment == align_) return;
    Refresh(false);
    align_ = alignment;
    UpdateBounds();
    Refresh(true);
}

int TextLabel::MeasureText(std::string_view text) const {
    if (!font_) return 0;
    int sum = 0;
    for (char c : text) sum += Advance(*font_, c);
    return sum;
}

void TextLabel::UpdateBounds() {
    if (!font_) return;
    float width = 0.0f;
    for (char c : text_) width += static_cast<float>(Advance(*font_, c)) * props_.scaleX;
    // An empty text takes its height from glyph 0. The frame rectangle's bottom edge is y + h,
    // so the label is one row taller than the glyph frame.
    int first = text_.empty() ? 0 : GlyphOf(text_[0]);
    float height = static_cast<float>(font_->GetFrameRect(first, 0, 0, nullptr).GetHeight()) * props_.scaleY;
    bounds_.Set(0, 0, static_cast<int>(width - 1.0f), static_cast<int>(height - 1.0f));
    ApplyAlign();
}

void TextLabel::ApplyAlign() {
    bounds_.Offset(-bounds_.left, -bounds_.top);
    int w = bounds_.GetWidth(), h = bounds_.GetHeight();
    switch (align_) {
    case ALIGN_RIGHT: bounds_.Offset(-w, 0); break;
    case ALIGN_CENTER: bounds_.Offset(-(w / 2), -(h / 2)); break;
    case ALIGN_TOP_CENTER: bounds_.Offset(-(w / 2), 0); break;
    default: break;
    }
}

void TextLabel::Draw(Rect) {
    if (!font_) return;
    // Every glyph turns about the same point of the label: the rotation centre is shifted back
    // by each glyph's offset (in unscaled pixels, as the blitter scales it).
    const float savedX = props_.centerX, savedY = props_.centerY;
    const float sx = props_.scaleX, sy = props_.scaleY;
    auto unscale = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    props_.centerY = savedY - unscale(static_cast<float>(bounds_.top), sy);
    float pen = static_cast<float>(bounds_.left);
    for (char c : text_) {
        int advance = Advance(*font_, c);
        if (advance > 0) {
            int offset = static_cast<int>(pen);
            props_.centerX = savedX - unscale(static_cast<float>(offset), sx);
            font_->DrawFrame(GlyphOf(c), GetX() + offset, GetY() + bounds_.top, &props_);
        }
        pen += static_cast<float>(advance) * sx;
    }
    props_.centerX = savedX;
    props_.centerY = savedY;
}

Rect TextLabel::getPos(int index) {
    if (index < 0 || static_cast<size_t>(index) > text_.size()) throw TEXT_LABEL_GETPOS_ERROR;
    int sum = 0;
    if (font_)
        for (int i = 0; i < index; ++i) {
            char c = text_[static_cast<size_t>(i)];
            if (c == ' ') sum += static_cast<int>(5.0f * props_.scaleX);
            else sum += static_cast<int>(static_cast<float>(font_->GetFrameWidth(GlyphOf(c))) * props_.scaleX);
        }
    Rect r(bounds_.left + sum - 3, bounds_.top, bounds_.left + sum - 3, bounds_.top);
    r.Offset(GetX(), GetY());
    return r;
}
