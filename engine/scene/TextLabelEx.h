#pragma once
// A text rendered once into a blank texture of its own and then shown as a plain picture at
// the sprite's position (top-left, no alignment). Changing the text means making a new label.

#include "engine/scene/PckSprite.h"

#include <string_view>

class TextLabelEx : public PckSprite {
public:
    // Without a font: an empty picture sprite.
    TextLabelEx(Pck* font, std::string_view text);
    ~TextLabelEx() override;

    Pck* GetOwnPck() const { return own_; }

private:
    Pck* own_ = nullptr;
};
