/*
 * Draws a button as a single text label, which is also the sprite that carries the mouse zone. The
 * base class decides the look, and SetLook turns it into one of two colours.
 */
#include "engine/ui/ButtonLabel.h"

#include "engine/scene/TextLabel.h"

ButtonLabel::ButtonLabel(const ButtonLabelParams& p)
    : ButtonLabel(p.font, p.text, p.layer, p.x, p.y, p.normal, p.hover, p.alignment) {}

ButtonLabel::ButtonLabel(Pck* font, const std::string& text, int layer, int x, int y, ColorF normalColor,
                         ColorF hoverColor, int alignment)
    : label(std::make_unique<TextLabel>()), normal(normalColor), hover(hoverColor) {
    label->SetPos(x, y);
    label->SetLayer(layer);
    label->SetAlign(alignment);
    label->SetFont(font);
    label->SetText(text.c_str());
    label->SetColorF(normal.r, normal.g, normal.b, normal.a);
    // Comes last: it needs the label through GetSprite, and a hover colour set here must not be
    // painted over.
    InitZone(layer);
}

ButtonLabel::~ButtonLabel() = default;

Sprite* ButtonLabel::GetSprite() { return label.get(); }

void ButtonLabel::SetLook(int look) {
    const ColorF& c = look == LOOK_NORMAL ? normal : hover;
    label->SetColorF(c.r, c.g, c.b, c.a);
}
