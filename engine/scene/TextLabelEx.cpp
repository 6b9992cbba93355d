#include "engine/scene/TextLabelEx.h"

#include "engine/app/FormattedText.h"
#include "engine/render/Picture.h"
#include "engine/scene/Pck.h"

#include <algorithm>
#include <cstdint>

namespace {

// Names the blank packs TextLabel1, TextLabel2, ... over the whole run.
int labelCounter = 0;

int GlyphOf(char c) { return static_cast<unsigned char>(c); }

}  // namespace

TextLabelEx::TextLabelEx(Pck* font, std::string_view text) {
    if (!font) return;
    float sum = 0.0f;
    for (char c : text) sum += static_cast<float>(std::max(font->GetFrameWidth(GlyphOf(c)), 0));
    const int width = static_cast<int>(sum);
    const int first = text.empty() ? 0 : GlyphOf(text[0]);
    const int height = font->GetFrameRect(first, 0, 0, nullptr).GetHeight();

    ++labelCounter;
    std::string name = FormattedText("TextLabel%d", labelCounter).ToString();
    own_ = Pck::CreateBlank(name, width, height).release();

    // Each glyph brings one row more than its frame (the label is frame height + 1 high). For
    // the bottom row of a font grid that row may lie below the image: the copy is cut to the
    // image so the glyph is not lost to the copy's bounds check.
    const int64_t imageHeight = font->GetImageHeight();
    int pen = 0;
    for (char c : text) {
        const int g = GlyphOf(c);
        const int w = std::max(font->GetFrameWidth(g), 0);
        const int sy = font->GetFrameY(g);
        const int rows = static_cast<int>(std::clamp<int64_t>(imageHeight - sy, 0, font->GetFrameHeight(g) + 1));
        Gfx_CopyTextureRect(own_->GetName(), font->GetName(), pen, 0, font->GetFrameX(g), sy, w, rows);
        pen += w;
    }
    SetPck(own_, 0);
}

TextLabelEx::~TextLabelEx() {
    // The sprite lets go of its pack (and its mouse zone sees the last bounds) before the pack
    // goes, so nothing reads the pack after it was deleted.
    SetPck(nullptr, 0);
    if (own_) {
        own_->ReleaseTexture();
        DeletePck(own_);
        own_ = nullptr;
    }
}
