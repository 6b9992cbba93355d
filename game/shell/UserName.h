#pragma once
// The profile screen's controller: the background, the list panel and the dialogs, and the
// handler of every profile-screen command. Nothing reaches the users file until the edited
// list is applied as a whole; the screen reports (0, 0, 0) to its owner when it ends and then
// kills itself.

#include "engine/scene/Actor.h"
#include "engine/scene/PckSprite.h"

class EditBoxProfile;
class ListBoxUser;

class UserName : public Actor {
public:
    UserName();
    ~UserName() override;

    // Called by the owner right after construction: the list panel slides in, or, without any
    // user, the first-user dialog opens at once.
    void Start();
    int OnMessage(int senderTag, int a, int code, int command) override;

    ListBoxUser* GetListPanel() const { return panel; }
    // The dialog or message that is open now, or null.
    Actor* GetOpenDialog() const { return open; }

private:
    bool CanOpen() const;
    void Open(Actor* dialog, int tag);
    void EndDialog();
    int PanelCount() const;
    void Apply();
    void End();

    PckSprite background;
    ListBoxUser* panel = nullptr;
    EditBoxProfile* dialog = nullptr;
    Actor* open = nullptr;
};
