#include "game/shell/UserName.h"

#include "engine/sound/Sound.h"
#include "engine/text/LocalizedTexts.h"
#include "game/pictures/Pictures.h"
#include "game/profile/Profile.h"
#include "game/shell/EditBoxProfile.h"
#include "game/shell/ListBoxUser.h"
#include "game/shell/ProfileCommand.h"
#include "game/shell/TextBoxProfile.h"

namespace {
constexpr int BACKGROUND_LAYER = 99990;
constexpr int PANEL_X = 375, PANEL_Y = 30;
enum { TAG_PANEL = 4, TAG_NAME = 5, TAG_RENAME = 6, TAG_DELETE = 7, TAG_TOO_MANY = 8, TAG_EXISTS = 9 };
}  // namespace

UserName::UserName() {
    background.SetPck(GetPicMenuBkg(), 0);
    background.SetLayer(BACKGROUND_LAYER);
}

UserName::~UserName() {
    if (panel) panel->Kill();
    EndDialog();
}

void UserName::EndDialog() {
    // A dialog still open when the screen goes must neither stay on screen nor report to it.
    if (!open) return;
    open->SetListener(nullptr, 0);
    open->Kill();
    open = nullptr;
}

void UserName::Start() {
    if (Profile::Instance().CountUser != 0) {
        panel = new ListBoxUser(PANEL_X, PANEL_Y);
        panel->SetListener(this, TAG_PANEL);
        panel->SlideIn();
    } else {
        OnMessage(1, 1, 1, PROFILE_CMD_FIRST_USER);
    }
}

bool UserName::CanOpen() const { return open == nullptr && !IsDead(); }

void UserName::Open(Actor* d, int tag) {
    d->SetListener(this, tag);
    open = d;
}

int UserName::PanelCount() const { return panel ? panel->GetCount() : 0; }

int UserName::OnMessage(int senderTag, int, int, int command) {
    // A dialog reports once, just before it kills itself.
    if (open && senderTag >= TAG_NAME && senderTag <= TAG_EXISTS) open = nullptr;

    // One dialog at a time: a command that would open a second one over it is a stale one.
    switch (command) {
    case PROFILE_CMD_NEW_USER:
    case PROFILE_CMD_FIRST_USER:
    case PROFILE_CMD_RENAME:
    case PROFILE_CMD_DELETE:
    case PROFILE_CMD_NAME_EXISTS_NEW:
    case PROFILE_CMD_NAME_EXISTS_RENAME:
        if (!CanOpen()) return 1;
        break;
    default:
        break;
    }

    switch (command) {
    case PROFILE_CMD_NEW_USER:
        if (PanelCount() < PROFILE_MAX_USERS) {
            dialog = new EditBoxProfile(panel, GetLocalizedText("PROFILE_NEWUSER"), EditBoxProfile::KIND_NEW_USER);
            Open(dialog, TAG_NAME);
        } else {
            Open(new TextBoxProfile(panel, TextBoxProfile::KIND_TOO_MANY), TAG_TOO_MANY);
        }
        break;
    case PROFILE_CMD_FIRST_USER:
        dialog = new EditBoxProfile(panel, GetLocalizedText("PROFILE_NEWUSER"), EditBoxProfile::KIND_FIRST_USER);
        Open(dialog, TAG_NAME);
        break;
    case PROFILE_CMD_RENAME:
        dialog = new EditBoxProfile(panel, GetLocalizedText("PROFILE_RENAMEUSER"), EditBoxProfile::KIND_RENAME);
        Open(dialog, TAG_RENAME);
        break;
    case PROFILE_CMD_DELETE:
        Open(new TextBoxProfile(panel, TextBoxProfile::KIND_DELETE), TAG_DELETE);
        break;
    case PROFILE_CMD_CLOSE:
        End();
        break;
    case PROFILE_CMD_OK:
        Apply();
        End();
        break;
    case PROFILE_CMD_SHOW_LIST:
        if (panel) panel->SlideIn();
        break;
    case PROFILE_CMD_NAME_EXISTS_NEW:
        Open(new TextBoxProfile(panel, TextBoxProfile::KIND_EXISTS_NEW), TAG_EXISTS);
        break;
    case PROFILE_CMD_NAME_EXISTS_RENAME:
        Open(new TextBoxProfile(panel, TextBoxProfile::KIND_EXISTS_RENAME), TAG_EXISTS);
        break;
    default:
        break;
    }
    return 1;
}

void UserName::Apply() {
    Profile& profile = Profile::Instance();
    bool applied = false;
    if (panel) {
        // An empty panel (the users file could not be read again) has nothing to apply: writing
        // it would wipe every user.
        if (panel->GetCount() > 0) applied = profile.ApplyUserList(panel->GetUserList(), panel->GetSelection());
    } else if (dialog) {
        // Read while the dialog reports: it is deleted after this tick.
        applied = profile.ApplyUserList({UserEntry{dialog->GetName(), -1, 0}}, 0);
    }
    dialog = nullptr;
    if (applied) {
        // The sound layer follows the new current user; only start-up and the options panel set
        // it otherwise.
        SetMusicVolume(profile.UserRecord.MusicVolume);
        SetEffectsVolume(profile.UserRecord.SoundFXVolume);
    }
}

void UserName::End() {
    EndDialog();
    Notify(0, 0, 0);
    Kill();
}
