/*
 * Builds the user list panel and keeps two parallel views of the users: entries, a working copy
 * read from the profile, and the list box that shows the names. Adding, renaming and deleting
 * change both, so row i of the list is always entries[i]. All visible parts are children of the
 * group sprite and move with it. A button or label message starts SlideOut with a command number,
 * and the end of that slide returns through OnMessage, which passes the number on to the listener.
 */
#include "game/shell/ListBoxUser.h"

#include "engine/anim/SlideShow.h"
#include "engine/scene/GroupSprite.h"
#include "engine/scene/Pck.h"
#include "engine/text/LocalizedTexts.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonLabel.h"
#include "engine/ui/ListBox.h"
#include "game/pictures/Pictures.h"
#include "game/profile/Profile.h"

#include <algorithm>

namespace {

constexpr int PANEL_LAYER = 99999;
constexpr int PARTS_LAYER = 100000;
constexpr int LINE_SPACING = 34;
const ColorF LINE_COLOUR{1.0f, 1.0f, 0.7490196f, 1.0f};
const ColorF SELECTED_COLOUR{0.98039216f, 0.68627453f, 0.07450981f, 1.0f};

struct Offset {
    int dx, dy;
};
// Offsets are from the panel's top left corner. The names start at 76 = 42 + 34, one line spacing
// below the new user label, so the label reads as the line above the first name.
constexpr Offset NEW_USER_LABEL{65, 42};
constexpr Offset NAMES{65, 76};
// Rename, delete, OK, cancel.
constexpr Offset BUTTONS[4] = {{35, 398}, {187, 393}, {38, 451}, {187, 459}};

}  // namespace

ListBoxUser::ListBoxUser(int x, int y) : homeX(x), homeY(y) {
    picture.SetPck(GetPicListUsers(), 0);
    picture.SetLayer(PANEL_LAYER);
    picture.SetAlpha(255);

    Profile& profile = Profile::Instance();
    entries = profile.ReadUserList();

    ListBoxParams params;
    params.font = GetFont1();
    for (const UserEntry& e : entries) params.items.push_back(e.name);
    params.layer = PARTS_LAYER;
    params.normal = LINE_COLOUR;
    params.selected = SELECTED_COLOUR;
    // The current user's row: its section number, not its place, when sections were skipped.
    params.selection = 0;
    // With sections 0, 2 and 3 on file and LastActiveUser 2, row 1 is selected. If no section
    // matches, row 0 stays.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].section == profile.LastActiveUser) params.selection = static_cast<int>(i);
    params.spacing = LINE_SPACING;
    list = new ListBox(params);
    list->SetAlignment(0);

    for (int i = 0; i < 4; ++i) {
        // Created at 0, 0 because Layout gives each part its real place.
        buttons[i] = new Button(GetPicProfileButton(i), 0, 0, PARTS_LAYER);
        // Relies on the first four tags running in the order of BUTTONS: i = 2 gives tag 3,
        // TAG_OK, with the offset 38, 451.
        buttons[i]->SetListener(this, TAG_RENAME + i);
        buttons[i]->SetHoverSound("button_point");
        buttons[i]->SetClickSound("button_click");
    }

    newUserLabel = new ButtonLabel(GetFont1(), GetLocalizedText("PROFILE_NEWUSER"), PARTS_LAYER, 0, 0, LINE_COLOUR,
                                   SELECTED_COLOUR, 0);
    newUserLabel->SetListener(this, TAG_NEW_USER);
    newUserLabel->SetHoverSound("button_point");
    newUserLabel->SetClickSound("button_click");

    // A one-pixel placeholder at the resting place; Layout, called below, widens it to the size of
    // the picture.
    area.Set(x, y, x + 1, y + 1);
    if (SlideShow* show = GetGroupSlideShow()) show->SetListener(this, TAG_SLIDE);
    sprite->SetPos(x, y);
    Layout();
}

ListBoxUser::~ListBoxUser() {
    // The group sprite must let go of the parts before they go.
    if (sprite) sprite->ClearChildren();
    // The parts made with new are killed here, while picture is a member and is destroyed after
    // this body.
    for (Button* b : buttons)
        if (b) b->Kill();
    if (newUserLabel) newUserLabel->Kill();
    if (list) list->Kill();
}

void ListBoxUser::Layout() {
    // Layout runs again after each added or deleted name, so the old children are dropped first;
    // otherwise every part would be attached twice.
    sprite->ClearChildren();
    sprite->AddChild(&picture, 0, 0);
    sprite->AddChild(newUserLabel->GetSprite(), NEW_USER_LABEL.dx, NEW_USER_LABEL.dy);
    sprite->AddChild(list->GetGroupSprite(), NAMES.dx, NAMES.dy);
    for (int i = 0; i < 4; ++i) sprite->AddChild(buttons[i]->GetSprite(), BUTTONS[i].dx, BUTTONS[i].dy);
    // Only the size is taken from the picture. The corner comes from homeX and homeY, which do not
    // change while the panel slides.
    Rect bounds = picture.GetBounds();
    area.Set(homeX, homeY, homeX + (bounds.right - bounds.left), homeY + (bounds.bottom - bounds.top));
}

// Rename, delete and new user wait for code 4, while OK and cancel react to any code from their
// buttons. None of them changes entries: they only start the slide with a command.
int ListBoxUser::OnMessage(int senderTag, int a, int code, int value) {
    switch (senderTag) {
    case TAG_RENAME:
        if (code == 4) SlideOut(1002);
        break;
    case TAG_DELETE:
        if (code == 4) SlideOut(1003);
        break;
    case TAG_OK:
        SlideOut(1005);
        break;
    case TAG_CANCEL:
        SlideOut(1004);
        break;
    case TAG_NEW_USER:
        if (code == 4) SlideOut(1000);
        break;
    case TAG_SLIDE:
        // A delete click, for example, calls SlideOut(1003), and 1003 comes back here as value
        // when the slide has ended.
        if (code == GROUP_SLID_OUT) Notify(0, 0, value);
        break;
    default:
        break;
    }
    return 1;
}

bool ListBoxUser::HasName(const std::string& name) const {
    return std::any_of(entries.begin(), entries.end(), [&](const UserEntry& e) { return e.name == name; });
}

// The name goes to the end of both the list box and entries, which keeps their rows in step.
// Layout then attaches the changed list again.
bool ListBoxUser::AddUser(const std::string& name) {
    if (HasName(name)) return false;
    list->AddItem(name, PARTS_LAYER);
    list->SetAlignment(0);
    Layout();
    entries.push_back(UserEntry{name, -1, 0});
    return true;
}

bool ListBoxUser::RenameSelected(const std::string& name) {
    if (HasName(name)) return false;
    int s = list->GetSelection();
    // With no line selected (an empty list) there is nothing to rename.
    if (s < 0 || s >= static_cast<int>(entries.size())) return true;
    list->SetSelectedText(name);
    // The same index serves the list box and entries, so the shown name and the stored one change
    // together. The entry keeps its section.
    entries[s].name = name;
    return true;
}

void ListBoxUser::DeleteSelected() {
    // The index is read before anything is removed, so both removals hit the same row. With no
    // valid selection nothing changes.
    int s = list->GetSelection();
    if (s < 0 || s >= static_cast<int>(entries.size())) return;
    entries.erase(entries.begin() + s);
    list->RemoveSelected();
    Layout();
}

int ListBoxUser::GetCount() const { return list->GetCount(); }
int ListBoxUser::GetSelection() const { return list->GetSelection(); }
std::string ListBoxUser::GetSelectedText() const { return list->GetSelectedText(); }
// Tags 1 to 4 map to slots 0 to 3. Any other tag gives null, TAG_NEW_USER included, because that
// part is a label and not one of the buttons.
Button* ListBoxUser::GetButton(int tag) const { return tag >= 1 && tag <= 4 ? buttons[tag - 1] : nullptr; }
