/*
 * Supplies what the dialogs have in common: an answer row that reports to its owner, text lines in
 * one style, and a slide that moves one step per call.
 */
#include "game/shell/ProfileDialog.h"

#include "engine/scene/TextLabel.h"
#include "engine/text/LocalizedTexts.h"
#include "engine/ui/ButtonBox.h"
#include "game/pictures/Pictures.h"

namespace profile_dialog {

ButtonBox* MakeAnswerBox(Actor* owner, const std::vector<const char*>& answerKeys, int y) {
    ButtonBoxParams p;
    p.font = GetFont1();
    p.framePack = GetPicSmallRamka();
    p.frameBackPack = GetPicTransparent();
    for (const char* key : answerKeys) p.lines.push_back(GetLocalizedText(key));
    p.x = 0;
    p.y = y;
    p.layer = LAYER;
    p.layout = BUTTON_BOX_ROW;
    p.lineFlags = BUTTON_BOX_LINE_FLAGS;
    p.normal = LINE_COLOUR;
    p.hover = HOVER_COLOUR;
    auto* box = new ButtonBox(p);
    box->SetListener(owner, 0);
    return box;
}

void InitLine(TextLabel& label, const std::string& text) {
    label.SetLayer(LAYER);
    label.SetFont(GetFont1());
    label.SetText(text);
    label.SetColorF(LINE_COLOUR.r, LINE_COLOUR.g, LINE_COLOUR.b, LINE_COLOUR.a);
}

bool Slide(int& state, float& y) {
    if (state == 1) {
        y += STEP;
        // y is not clamped: from -250, steps of 20 reach 170 and then 190, so the dialog rests at
        // 190 after 22 ticks.
        if (y >= REST_Y) state = 0;
    } else if (state == 2) {
        y -= STEP;
        // Strictly below: from 190 the 22nd tick lands on -250 exactly, and the 23rd ends the
        // slide.
        return y < START_Y;
    }
    return false;
}

}  // namespace profile_dialog
