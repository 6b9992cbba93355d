#pragma once
// A row of clickable text lines under optional centred title lines. The line under the pointer
// takes the hover colour; a release of the left button over it reports (0, 4, line + 1). The
// box passes its group's slide reports on as (0, 3, 0) and (0, 5, value).

#include "engine/render/ColorF.h"
#include "engine/scene/Actor.h"
#include "engine/ui/Group.h"

#include <memory>
#include <string>
#include <vector>

class Pck;
class TextLabel;

// The only layout the callers use: the lines side by side in one row.
inline constexpr int BUTTON_BOX_ROW = 2;
// What the callers give the lines' zones: enter, leave, left release.
inline constexpr int BUTTON_BOX_LINE_FLAGS = 0x16;

struct ButtonBoxParams {
    Pck* font = nullptr;
    Pck* framePack = nullptr;
    Pck* frameBackPack = nullptr;
    std::vector<std::string> lines;
    std::vector<std::string> titles;
    int x = 0;
    int y = 0;
    int layer = 0;
    int hoveredLine = -1;
    int layout = BUTTON_BOX_ROW;
    bool frame = false;
    int lineFlags = BUTTON_BOX_LINE_FLAGS;
    ColorF normal;
    ColorF hover;
};

class ButtonBox : public Actor, public Group {
public:
    explicit ButtonBox(const ButtonBoxParams& params);
    ~ButtonBox() override;

    int OnMouse(int event, int line) override;
    int OnMessage(int senderTag, int a, int code, int value) override;

    int GetHoveredLine() const { return hoveredLine; }
    int GetLineCount() const { return static_cast<int>(lineLabels.size()); }
    TextLabel* GetLine(int i) const;
    TextLabel* GetTitle(int k) const;

private:
    bool IsLine(int i) const { return i >= 0 && i < GetLineCount(); }
    void Colour(int line, const ColorF& c);

    int hoveredLine = -1;
    std::vector<std::unique_ptr<TextLabel>> titleLabels;
    std::vector<std::unique_ptr<TextLabel>> lineLabels;
    ColorF normal;
    ColorF hover;
};
