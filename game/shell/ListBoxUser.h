#pragma once
// The profile screen's list panel: the users' names, a "new player" label and the rename,
// delete, OK and cancel buttons, sliding in and out as one group. It holds the edited list of
// users; nothing is written until the screen applies the list as a whole. Every choice first
// slides the panel away and reports its command, (0, 0, command), once the slide has ended.

#include "engine/scene/Actor.h"
#include "engine/scene/PckSprite.h"
#include "engine/ui/Group.h"
#include "game/profile/UserEntry.h"

#include <string>
#include <vector>

class Button;
class ButtonLabel;
class ListBox;

class ListBoxUser : public Actor, public Group {
public:
    enum Tag { TAG_RENAME = 1, TAG_DELETE = 2, TAG_OK = 3, TAG_CANCEL = 4, TAG_NEW_USER = 5, TAG_SLIDE = 6 };

    ListBoxUser(int x, int y);
    ~ListBoxUser() override;

    int OnMessage(int senderTag, int a, int code, int value) override;

    // Re-attaches every part at its offset from the group sprite, wherever that now stands;
    // the area stays at the panel's own place, so the next slide-in ends there even when the
    // list changed while the panel was slid off.
    void Layout();
    // False when an entry already has exactly this name (letter case counts).
    bool AddUser(const std::string& name);
    // False when an entry already has exactly this name, the selected user's own included.
    bool RenameSelected(const std::string& name);
    void DeleteSelected();
    std::vector<UserEntry> GetUserList() const { return entries; }

    ListBox* GetList() const { return list; }
    int GetCount() const;
    int GetSelection() const;
    std::string GetSelectedText() const;
    Button* GetButton(int tag) const;
    ButtonLabel* GetNewUserLabel() const { return newUserLabel; }

private:
    bool HasName(const std::string& name) const;

    // Where the panel rests when shown.
    int homeX, homeY;
    PckSprite picture;
    std::vector<UserEntry> entries;
    ListBox* list = nullptr;
    ButtonLabel* newUserLabel = nullptr;
    Button* buttons[4] = {};
};
