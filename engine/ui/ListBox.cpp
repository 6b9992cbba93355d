/*
 * Keeps a column of text labels under an optional title, with at most one item selected and
 * painted in its own colour. Each label's input zone carries the item's index, which comes back
 * through OnMouse to Select. Adding or removing an item ends in Layout, which rebuilds the group's
 * children, colours, zones and size, so indices in the zones keep matching the vector.
 */
#include "engine/ui/ListBox.h"

#include "engine/anim/SlideShow.h"
#include "engine/app/Application.h"
#include "engine/input/InputZone.h"
#include "engine/scene/GroupSprite.h"
#include "engine/scene/TextLabel.h"
#include "platform/win/MessageBox.h"

#include <algorithm>

namespace {

void ReportBadIndex() {
    MessageBoxA(CurrentApplication ? CurrentApplication->window : nullptr, "current num > list size", "Error", MB_OK);
}

}  // namespace

ListBox::ListBox(const ListBoxParams& p)
    : normal(p.normal), selectedColour(p.selected), font(p.font), spacing(p.spacing), x(p.x), y(p.y) {
    if (!p.title.empty()) {
        title = std::make_unique<TextLabel>();
        title->SetLayer(p.layer);
        title->SetFont(font);
        title->SetText(p.title.c_str());
        title->SetColorF(normal.r, normal.g, normal.b, normal.a);
    }
    for (const std::string& text : p.items) items.push_back(ListBoxItem{MakeLabel(text, p.layer), text});
    // A selection read from a users file may name no item at all: then nothing is selected.
    selection = IsItem(p.selection) ? p.selection : -1;
    for (int i = 0; i < GetCount(); ++i) Paint(i);
    sprite->SetPos(x, y);
    Layout();
}

ListBox::~ListBox() {
    if (sprite) sprite->ClearChildren();
}

std::unique_ptr<TextLabel> ListBox::MakeLabel(const std::string& text, int layer) const {
    auto label = std::make_unique<TextLabel>();
    label->SetLayer(layer);
    label->SetFont(font);
    label->SetText(text.c_str());
    return label;
}

TextLabel* ListBox::GetItemLabel(int i) const { return IsItem(i) ? items[i].label.get() : nullptr; }

// Indices that name no item are skipped, so callers may pass a selection of -1.
void ListBox::Paint(int i) {
    if (!IsItem(i)) return;
    const ColorF& c = i == selection ? selectedColour : normal;
    items[i].label->SetColorF(c.r, c.g, c.b, c.a);
}

int ListBox::OnMouse(int event, int index) {
    if (event == InputZoneFlags::LEFT_UP && takesClicks) Select(index);
    return 1;
}

void ListBox::Select(int index) {
    if (!IsItem(index)) {
        ReportBadIndex();
        return;
    }
    if (index == selection) return;
    int old = selection;
    // Set before painting, since Paint compares against it to choose the colour; the old item then
    // goes back to normal.
    selection = index;
    Paint(old);
    Paint(index);
}

void ListBox::AddItem(const std::string& text, int layer) {
    items.push_back(ListBoxItem{MakeLabel(text, layer), text});
    // The new item becomes the selected one; Layout repaints the previous one.
    selection = GetCount() - 1;
    Layout();
}

void ListBox::RemoveSelected() {
    if (!IsItem(selection)) {
        ReportBadIndex();
        return;
    }
    items.erase(items.begin() + selection);
    // The following item moves into the freed index and becomes selected. Removing the last of
    // three leaves selection 2 with count 2, so it drops to 1; removing the only item gives -1.
    if (selection >= GetCount()) --selection;
    Layout();
}

std::string ListBox::GetSelectedText() const {
    // Read from the label, so it includes a change made by SetSelectedText.
    return IsItem(selection) ? items[selection].label->GetText() : std::string();
}

void ListBox::SetSelectedText(const std::string& text) {
    if (IsItem(selection)) items[selection].label->SetText(text.c_str());
}

void ListBox::SetAlignment(int alignment) {
    for (ListBoxItem& item : items) item.label->SetAlign(alignment);
}

void ListBox::Layout() {
    sprite->ClearChildren();
    int Y = 0;
    if (title) {
        sprite->AddChild(title.get(), 0, 0);
        Y = LIST_BOX_TITLE_HEIGHT;
    }
    int W = 0;
    for (int i = 0; i < GetCount(); ++i) {
        TextLabel& label = *items[i].label;
        sprite->AddChild(&label, 0, Y);
        W = std::max(W, label.GetWidth());
        Paint(i);
        label.SetInputZone(LIST_BOX_ITEM_FLAGS, this, i);
        // A spacing of 0 means the default. With a spacing of 20 and no title, three items sit at
        // 0, 20 and 40, and the height ends at 60.
        Y += spacing ? spacing : LIST_BOX_DEFAULT_SPACING;
    }
    width = W;
    height = Y;
    // The slides take their distance and resting place from this area, so it must follow each
    // change in the number of items.
    area = Rect(x, y, x + W, y + Y);
    if (SlideShow* show = GetGroupSlideShow()) show->SetListener(this, 0);
    sprite->SetPos(sprite->GetX(), sprite->GetY());
}
