/*
 * Builds the title and line labels, hangs them on the inherited group sprite, and turns the lines'
 * mouse events into colour changes and click reports. Each line's zone carries its index, which
 * comes back as the second argument of OnMouse. The index in hoveredLine links the events: enter
 * sets it, leave clears it, and a release counts only on that line.
 */
#include "engine/ui/ButtonBox.h"

#include "engine/anim/SlideShow.h"
#include "engine/input/InputZone.h"
#include "engine/scene/GroupSprite.h"
#include "engine/scene/Pck.h"
#include "engine/scene/TextLabel.h"

#include <algorithm>

namespace {

constexpr int TITLE_SPACING = 28;
constexpr int ROW_GAP = 15;
constexpr int GROUP_TAG = 1;

void Paint(TextLabel& label, const ColorF& c) { label.SetColorF(c.r, c.g, c.b, c.a); }

}  // namespace

ButtonBox::ButtonBox(const ButtonBoxParams& p) : normal(p.normal), hover(p.hover) {
    int n = static_cast<int>(p.lines.size());
    // A line from the record that the box does not have highlights nothing.
    hoveredLine = p.hoveredLine >= 0 && p.hoveredLine < n ? p.hoveredLine : -1;
    // Without a font the height is 0, and all titles get the same offset.
    int h = p.font ? p.font->GetFrameHeight(0) : 0;

    int W = 0;
    for (size_t k = 0; k < p.titles.size(); ++k) {
        auto label = std::make_unique<TextLabel>();
        label->SetLayer(p.layer);
        label->SetFont(p.font);
        label->SetAlign(3);
        label->SetText(p.titles[k].c_str());
        Paint(*label, normal);
        label->SetPos(0, static_cast<int>(k) * h);
        W = std::max(W, label->GetBounds().GetWidth());
        titleLabels.push_back(std::move(label));
    }

    int rowY = TITLE_SPACING * static_cast<int>(p.titles.size());
    int Y = rowY;
    std::vector<int> xs;
    int B = 0;
    for (int i = 0; i < n; ++i) {
        auto label = std::make_unique<TextLabel>();
        label->SetLayer(p.layer);
        label->SetFont(p.font);
        label->SetText(p.lines[i].c_str());
        label->SetAlign(0);
        lineLabels.push_back(std::move(label));
    }
    if (n > 0) {
        TextLabel& first = *lineLabels[0];
        for (int i = 0; i < n; ++i) B += first.MeasureText(p.lines[i].c_str());
        B += (n - 1) * first.MeasureText(p.lines[0].c_str());
    }
    int X = 0;
    for (int i = 0; i < n; ++i) {
        TextLabel& line = *lineLabels[i];
        line.SetPos(X, Y);
        xs.push_back(X);
        if (i + 1 < n) X += line.GetBounds().GetWidth() + line.MeasureText(p.lines[i].c_str());
        else if (n >= 2) Y += static_cast<int>(1.1 * line.GetBounds().GetHeight());
    }
    W = std::max(W, B);

    for (int i = 0; i < n; ++i) {
        Paint(*lineLabels[i], i == hoveredLine ? hover : normal);
        lineLabels[i]->SetInputZoneAndRefresh(p.lineFlags, this, i);
    }

    Y += ROW_GAP;
    for (size_t k = 0; k < titleLabels.size(); ++k) sprite->AddChild(titleLabels[k].get(), 0, static_cast<int>(k) * h);
    // The xs values start at 0; taking off half of B moves the row left around the group's own x.
    // With B at 200 the first line sits at -100.
    for (int i = 0; i < n; ++i) sprite->AddChild(lineLabels[i].get(), xs[i] - B / 2, rowY);

    area = Rect(p.x, p.y, p.x + W, p.y + Y);
    // The tag lets OnMessage tell the group's slide reports from messages of other senders.
    if (SlideShow* show = GetGroupSlideShow()) show->SetListener(this, GROUP_TAG);
    sprite->SetPos(p.x, p.y);
}

ButtonBox::~ButtonBox() {
    // The labels are members and die before the Group base deletes the sprite, so the sprite must
    // let go of them first.
    if (sprite) sprite->ClearChildren();
}

TextLabel* ButtonBox::GetLine(int i) const { return IsLine(i) ? lineLabels[i].get() : nullptr; }

TextLabel* ButtonBox::GetTitle(int k) const {
    return k >= 0 && k < static_cast<int>(titleLabels.size()) ? titleLabels[k].get() : nullptr;
}

void ButtonBox::Colour(int line, const ColorF& c) {
    // An index of -1 is ignored, so OnMouse can pass hoveredLine without asking whether a line is
    // highlighted.
    if (IsLine(line)) Paint(*lineLabels[line], c);
}

int ButtonBox::OnMouse(int event, int line) {
    if (!IsLine(line)) return 1;
    switch (event) {
    case InputZoneFlags::ENTER:
        if (line != hoveredLine) {
            Colour(hoveredLine, normal);
            Colour(line, hover);
            hoveredLine = line;
        }
        break;
    case InputZoneFlags::LEAVE:
        // A quick move into the neighbouring line can deliver that line's enter before this
        // line's leave: only the line that is still highlighted gives the highlight up.
        if (line == hoveredLine) {
            Colour(hoveredLine, normal);
            hoveredLine = -1;
        }
        break;
    case InputZoneFlags::LEFT_UP:
        if (line == hoveredLine) Notify(0, 4, line + 1);
        break;
    default:
        break;
    }
    return 1;
}

int ButtonBox::OnMessage(int senderTag, int, int code, int value) {
    if (senderTag == GROUP_TAG && (code == GROUP_SLID_IN || code == GROUP_SLID_OUT)) Notify(0, code, value);
    return 1;
}
