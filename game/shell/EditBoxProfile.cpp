/*
 * Runs the name dialog from slide-in to report. OnMessage turns Enter or a button into an answer,
 * and Decide makes the list change at once and picks the command. That command waits in pending
 * while Tick slides the dialog out, and only then is it sent.
 */
#include "game/shell/EditBoxProfile.h"

#include "engine/scene/GroupSprite.h"
#include "engine/text/LocalizedTexts.h"
#include "engine/ui/ButtonBox.h"
#include "engine/ui/EditBox.h"
#include "game/pictures/Pictures.h"
#include "game/shell/ListBoxUser.h"
#include "game/shell/ProfileCommand.h"
#include "game/shell/ProfileDialog.h"
#include "game/shell/TileFrame.h"

using namespace profile_dialog;

namespace {
constexpr int MAX_NAME = 10;
constexpr int FRAME_DX = -185, FRAME_ROWS = 5, FRAME_COLS = 13;
constexpr int TITLE_DY = 40, PROMPT_DY = 60, EDIT_DY = 80, ANSWER_DY = 110;
}  // namespace

EditBoxProfile::EditBoxProfile(ListBoxUser* list_, const std::string& title, int kind_) : list(list_), kind(kind_) {
    InitLine(titleLabel, title);
    InitLine(promptLabel, GetLocalizedText("PROFILE_ENTERNAME"));

    // Renaming starts from the selected name; the other kinds, or a missing list, start empty.
    std::string start = kind == KIND_RENAME && list ? list->GetSelectedText() : std::string();
    editBox = new EditBox(GetFont1(), start, 0, 0, LAYER, MAX_NAME, 3);
    editBox->SetListener(this, 0);

    std::vector<const char*> answers = {"PROFILE_OK"};
    // The first user gets no Cancel, as there is no list to go back to.
    if (kind != KIND_FIRST_USER) answers.push_back("PROFILE_CANCEL");
    answerBox = MakeAnswerBox(this, answers, ANSWER_DY);

    frame = std::make_unique<TileFrame>(FRAME_DX, 0, FRAME_ROWS, FRAME_COLS);
    frame->SetLayer(FRAME_LAYER);

    // Must come after the frame is made: x and y are still 0, so the first step carries the frame
    // the whole way to the start position.
    MoveTo(static_cast<int>(START_X), static_cast<int>(START_Y));
    state = STATE_SLIDING_IN;
}

EditBoxProfile::~EditBoxProfile() {
    if (editBox) editBox->Kill();
    if (answerBox) answerBox->Kill();
    if (frame) frame->Clear();
}

// Labels and boxes are placed absolutely, the frame by the difference. Positions are kept as whole
// numbers so the two cannot drift apart: from 10 to 12.6 the frame moves by 2 and y becomes 12.
void EditBoxProfile::MoveTo(int nx, int ny) {
    int dx = nx - static_cast<int>(x);
    int dy = ny - static_cast<int>(y);
    x = static_cast<float>(nx);
    y = static_cast<float>(ny);
    titleLabel.SetPos(nx, ny + TITLE_DY);
    promptLabel.SetPos(nx, ny + PROMPT_DY);
    if (editBox) editBox->GetGroupSprite()->SetPos(nx, ny + EDIT_DY);
    if (answerBox) answerBox->GetGroupSprite()->SetPos(nx, ny + ANSWER_DY);
    if (frame) frame->MoveBy(dx, dy);
}

std::string EditBoxProfile::GetName() const { return editBox ? editBox->GetText() : std::string(); }

void EditBoxProfile::Tick() {
    int s = state;
    // Slide changes copies, because MoveTo needs the old y to work out the frame's step.
    float ny = y;
    bool gone = Slide(s, ny);
    state = s;
    if (ny != y) MoveTo(static_cast<int>(x), static_cast<int>(ny));
    if (!gone) return;
    // The focus goes back before the report, so a dialog opened by the report can take it.
    if (editBox) editBox->ReleaseFocus();
    Notify(0, 0, pending);
    if (editBox) editBox->GetGroupSprite()->ClearChildren();
    Kill();
}

int EditBoxProfile::OnMessage(int, int, int code, int value) {
    int answer;
    if (code == 2)
        answer = 1;  // Enter in the edit box
    else if (code == 4)
        answer = value;
    else
        return 1;
    // One answer only: a second one while the dialog slides out would change the list again
    // (a second user added, a rename undone as "taken") or take back the command given.
    if (state == STATE_SLIDING_OUT) return 1;
    state = STATE_SLIDING_OUT;
    pending = Decide(answer);
    return 1;
}

// The order of the tests matters. Without a list nothing is changed, and GetName still gives the
// name. With an empty list and no name even Cancel asks for a first user again. Otherwise Cancel
// drops the typed text, OK without a name asks again, and a refused name gives the matching
// name-exists command.
int EditBoxProfile::Decide(int answer) {
    std::string name = GetName();
    if (!list) return name.empty() ? PROFILE_CMD_FIRST_USER : PROFILE_CMD_OK;
    if (list->GetCount() == 0 && name.empty()) return PROFILE_CMD_FIRST_USER;
    if (answer != 1) return PROFILE_CMD_SHOW_LIST;
    if (name.empty()) return kind == KIND_RENAME ? PROFILE_CMD_RENAME : PROFILE_CMD_NEW_USER;
    if (kind == KIND_RENAME) {
        return list->RenameSelected(name) ? PROFILE_CMD_SHOW_LIST : PROFILE_CMD_NAME_EXISTS_RENAME;
    }
    return list->AddUser(name) ? PROFILE_CMD_OK : PROFILE_CMD_NAME_EXISTS_NEW;
}
