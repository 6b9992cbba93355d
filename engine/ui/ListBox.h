#pragma once
// A vertical list of selectable text lines under an optional title. A click on an item selects
// it (the selected item takes the selected colour); the owner hears nothing and reads the
// selection when it needs it.

#include "engine/render/ColorF.h"
#include "engine/scene/Actor.h"
#include "engine/ui/Group.h"

#include <memory>
#include <string>
#include <vector>

class Pck;
class TextLabel;

inline constexpr int LIST_BOX_DEFAULT_SPACING = 18;
inline constexpr int LIST_BOX_TITLE_HEIGHT = 30;
// Items take left releases only.
inline constexpr int LIST_BOX_ITEM_FLAGS = 0x10;

struct ListBoxParams {
    Pck* font = nullptr;
    std::vector<std::string> items;
    int layer = 0;
    int x = 0;
    int y = 0;
    ColorF normal;
    ColorF selected;
    int selection = -1;
    std::string title;
    bool frame = false;
    int spacing = 0;
};

struct ListBoxItem {
    std::unique_ptr<TextLabel> label;
    // The text the item was made with; SetSelectedText changes only the label.
    std::string text;
};

class ListBox : public Actor, public Group {
public:
    explicit ListBox(const ListBoxParams& params);
    ~ListBox() override;

    int OnMouse(int event, int index) override;

    void AddItem(const std::string& text, int layer);
    void RemoveSelected();
    void Select(int index);
    int GetCount() const { return static_cast<int>(items.size()); }
    // "" while no item is selected.
    std::string GetSelectedText() const;
    void SetSelectedText(const std::string& text);
    void SetAlignment(int alignment);
    void Layout();

    int GetSelection() const { return selection; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    TextLabel* GetItemLabel(int i) const;
    TextLabel* GetTitleLabel() const { return title.get(); }

    int selection = -1;

private:
    bool IsItem(int i) const { return i >= 0 && i < GetCount(); }
    void Paint(int i);
    std::unique_ptr<TextLabel> MakeLabel(const std::string& text, int layer) const;

    std::unique_ptr<TextLabel> title;
    std::vector<ListBoxItem> items;
    ColorF normal;
    ColorF selectedColour;
    Pck* font;
    int spacing;
    int x;
    int y;
    int width = 0;
    int height = 0;
};
