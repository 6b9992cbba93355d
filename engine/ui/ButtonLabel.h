#pragma once
// A text-line button: a label in its normal colour that takes the hover colour while hovered
// or pressed. A click reports (0, 4, 0).

#include "engine/render/ColorF.h"
#include "engine/ui/AbstractButton.h"

#include <memory>
#include <string>

class Pck;
class TextLabel;

// The eight values a labelled button is made from, in the order the callers fill them.
struct ButtonLabelParams {
    Pck* font = nullptr;
    std::string text;
    int layer = 0;
    int x = 0;
    int y = 0;
    ColorF normal;
    ColorF hover;
    int alignment = 2;
};

class ButtonLabel : public AbstractButton {
public:
    explicit ButtonLabel(const ButtonLabelParams& params);
    ButtonLabel(Pck* font, const std::string& text, int layer, int x, int y, ColorF normal, ColorF hover,
                int alignment);
    ~ButtonLabel() override;

    Sprite* GetSprite() override;
    // Look 0 the normal colour, 1 and 2 the hover colour.
    void SetLook(int look) override;

    TextLabel* GetLabel() const { return label.get(); }

private:
    std::unique_ptr<TextLabel> label;
    ColorF normal;
    ColorF hover;
};
