/*
 * Shows a question or notice that slides in, takes one answer and reports only after sliding out.
 * The kind picks the texts and frame in LayoutFor and the follow-up command in OnMessage. An
 * answer stores that command in pending and turns the slide round; Tick moves the parts, and once
 * the dialog is out it sends pending and kills the dialog. A confirmed deletion happens at the
 * answer itself, before the slide.
 */
#include "game/shell/TextBoxProfile.h"

#include "engine/scene/GroupSprite.h"
#include "engine/text/LocalizedTexts.h"
#include "engine/ui/ButtonBox.h"
#include "game/shell/ListBoxUser.h"
#include "game/shell/ProfileCommand.h"
#include "game/shell/ProfileDialog.h"
#include "game/shell/TileFrame.h"

#include <vector>

using namespace profile_dialog;

namespace {

struct Layout {
    std::vector<const char*> lines;
    std::vector<const char*> answers;
    int answerDy;
    int frameDx, frameRows, frameCols;
};

Layout LayoutFor(int kind) {
    switch (kind) {
    case TextBoxProfile::KIND_DELETE:
        return {{"PROFILE_AREYOUSURE_STRING_1", "PROFILE_AREYOUSURE_STRING_2", "PROFILE_AREYOUSURE_STRING_3"},
                {"PROFILE_YES", "PROFILE_NO"},
                95,
                -232,
                4,
                16};
    case TextBoxProfile::KIND_TOO_MANY:
        return {{"PROFILE_TOOMANYUSERS"}, {"PROFILE_OK"}, 75, -145, 3, 10};
    default:
        // Serves both kinds of name clash; OnMessage tells them apart by the command that follows.
        return {{"PROFILE_USEREXISTS_STRING_1", "PROFILE_USEREXISTS_STRING_2"}, {"PROFILE_OK"}, 75, -145, 3, 10};
    }
}

constexpr int LINE_DY = 40, LINE_STEP = 20;

}  // namespace

TextBoxProfile::TextBoxProfile(ListBoxUser* list_, int kind_) : list(list_), kind(kind_) {
    Layout layout = LayoutFor(kind);
    lineCount = static_cast<int>(layout.lines.size());
    for (int i = 0; i < lineCount; ++i) InitLine(lines[i], GetLocalizedText(layout.lines[i]));
    answerBox = MakeAnswerBox(this, layout.answers, layout.answerDy);
    frame = std::make_unique<TileFrame>(layout.frameDx, 0, layout.frameRows, layout.frameCols);
    frame->SetLayer(FRAME_LAYER);
    MoveTo(START_X, START_Y);
    state = STATE_SLIDING_IN;
}

TextBoxProfile::~TextBoxProfile() {
    if (answerBox) answerBox->Kill();
    if (frame) frame->Clear();
}

void TextBoxProfile::MoveTo(float nx, float ny) {
    // The frame is moved by a difference of whole pixels, not of the floats, so it keeps step with
    // the lines and answers, which are set to truncated positions.
    int dx = static_cast<int>(nx) - static_cast<int>(x);
    int dy = static_cast<int>(ny) - static_cast<int>(y);
    x = nx;
    y = ny;
    int ix = static_cast<int>(nx), iy = static_cast<int>(ny);
    // With the dialog at y = 190, the three deletion lines stand at 230, 250 and 270, and the
    // answers at 190 + 95 = 285.
    for (int i = 0; i < lineCount; ++i) lines[i].SetPos(ix, iy + LINE_DY + LINE_STEP * i);
    if (answerBox) answerBox->GetGroupSprite()->SetPos(ix, iy + LayoutFor(kind).answerDy);
    if (frame) frame->MoveBy(dx, dy);
}

void TextBoxProfile::Tick() {
    int s = state;
    float ny = y;
    // Slide takes 1 as moving in and 2 as moving out, so the STATE_ values must match those
    // numbers.
    bool gone = Slide(s, ny);
    state = s;
    if (ny != y) MoveTo(x, ny);
    if (!gone) return;
    Notify(0, 0, pending);
    Kill();
}

int TextBoxProfile::OnMessage(int, int, int code, int value) {
    // One answer only: a second "yes" while sliding out would delete a second user.
    if (code != 4 || state == STATE_SLIDING_OUT) return 1;
    state = STATE_SLIDING_OUT;
    switch (kind) {
    case KIND_DELETE:
        if (value == 1) list ? list->DeleteSelected() : void();
        // Counted after the deletion: with two users one is left and the list returns (1006),
        // while deleting the last one leads to PROFILE_CMD_FIRST_USER (1001). Any other answer
        // returns to the list.
        pending = value == 1 && list && list->GetCount() == 0 ? PROFILE_CMD_FIRST_USER : PROFILE_CMD_SHOW_LIST;
        break;
    case KIND_TOO_MANY:
        pending = PROFILE_CMD_SHOW_LIST;
        break;
    case KIND_EXISTS_NEW:
        pending = PROFILE_CMD_NEW_USER;
        break;
    default:
        pending = PROFILE_CMD_RENAME;
        break;
    }
    return 1;
}
