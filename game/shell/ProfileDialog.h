#pragma once
// What the profile screen's two dialogs share: their fonts, colours and layers, the answer box
// they are answered through, and the slide from above the screen and back.

#include "engine/render/ColorF.h"

#include <string>
#include <vector>

class Actor;
class ButtonBox;
class TextLabel;

namespace profile_dialog {

inline constexpr int LAYER = 100000;
inline constexpr int FRAME_LAYER = 99999;
inline constexpr float START_X = 400;
inline constexpr float START_Y = -250;
inline constexpr float STEP = 20;
inline constexpr float REST_Y = 180;
inline constexpr ColorF LINE_COLOUR{1.0f, 1.0f, 0.7490196f, 1.0f};
inline constexpr ColorF HOVER_COLOUR{0.98039216f, 0.68627453f, 0.07450981f, 1.0f};

// The answers as one row of lines, a child of the dialog with tag 0; the keys are looked up
// in the texts.
ButtonBox* MakeAnswerBox(Actor* owner, const std::vector<const char*>& answerKeys, int y);
// A text line of the dialog, centred on its position.
void InitLine(TextLabel& label, const std::string& text);

// One tick of the slide. Returns true when a sliding-out dialog has passed its end.
// state: 1 sliding in (rests at 0 once y reaches REST_Y), 2 sliding out.
bool Slide(int& state, float& y);

}  // namespace profile_dialog
