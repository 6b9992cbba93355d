// Every text of the data set's texts file, in the data set's font, fits the frame or the room
// it is shown in: the profile dialogs' lines and answers inside their tile frames' inner
// edges, the list panel's label and the level title within their room.
#include "engine/scene/PckSprite.h"
#include "engine/scene/TextLabel.h"
#include "engine/text/LocalizedTexts.h"
#include "engine/ui/ButtonBox.h"
#include "game/shell/EditBoxProfile.h"
#include "game/shell/TextBoxProfile.h"
#include "game/shell/TileFrame.h"
#include "ShellRig.h"

using namespace shell_test;

namespace {

constexpr int TILE = 25;

class TextsFit : public ShellRig {
public:
    void SetUp() override {
        ShellRig::SetUp();
        ASSERT_TRUE(LoadLocalizedTexts(ZELL_BINARY_DIR "/run/zell_texts.loc"));
        // As the loading bar's first group: the fonts' glyphs trimmed to their opaque columns.
        PreloadPictures(0);
    }
    // The dialog once it has slid to rest.
    template <class T>
    T* Rested(T* dialog) {
        Keep(dialog);
        for (int i = 0; i < 100 && dialog->GetState() != T::STATE_SHOWN; ++i) Tick(1);
        EXPECT_EQ(dialog->GetState(), T::STATE_SHOWN);
        return dialog;
    }
    // The label lies between the frame's left and right edge tiles.
    static void ExpectInside(TextLabel& label, TileFrame* frame, const char* key) {
        const int innerLeft = frame->Sprites()[0]->GetX() + TILE;
        const int innerRight = frame->Sprites()[1]->GetX();
        const Rect r = label.GetBounds();
        EXPECT_GT(label.GetWidth(), 0) << key << " is shown";
        EXPECT_GE(r.left, innerLeft) << key << " \"" << GetLocalizedText(key) << "\" runs over the left edge";
        EXPECT_LE(r.right, innerRight) << key << " \"" << GetLocalizedText(key) << "\" runs over the right edge";
    }
    static void ExpectAnswersInside(ButtonBox* box, TileFrame* frame, const std::vector<const char*>& keys) {
        ASSERT_EQ(box->GetLineCount(), static_cast<int>(keys.size()));
        for (int i = 0; i < box->GetLineCount(); ++i) ExpectInside(*box->GetLine(i), frame, keys[i]);
    }
};

TEST_F(TextsFit, TheMessageDialogsLinesAndAnswersStayInsideTheirFrames) {
    struct Case {
        int kind;
        std::vector<const char*> lines, answers;
    };
    const Case cases[] = {
        {TextBoxProfile::KIND_DELETE,
         {"PROFILE_AREYOUSURE_STRING_1", "PROFILE_AREYOUSURE_STRING_2", "PROFILE_AREYOUSURE_STRING_3"},
         {"PROFILE_YES", "PROFILE_NO"}},
        {TextBoxProfile::KIND_TOO_MANY, {"PROFILE_TOOMANYUSERS"}, {"PROFILE_OK"}},
        {TextBoxProfile::KIND_EXISTS_NEW, {"PROFILE_USEREXISTS_STRING_1", "PROFILE_USEREXISTS_STRING_2"}, {"PROFILE_OK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto* dialog = Rested(new TextBoxProfile(nullptr, c.kind));
        for (size_t i = 0; i < c.lines.size(); ++i) ExpectInside(dialog->GetLine(static_cast<int>(i)), dialog->GetFrame(), c.lines[i]);
        ExpectAnswersInside(dialog->GetAnswerBox(), dialog->GetFrame(), c.answers);
    }
}

TEST_F(TextsFit, TheNameDialogsTitlePromptAndAnswersStayInsideTheirFrame) {
    struct Case {
        int kind;
        const char* title;
        std::vector<const char*> answers;
    };
    const Case cases[] = {
        {EditBoxProfile::KIND_NEW_USER, "PROFILE_NEWUSER", {"PROFILE_OK", "PROFILE_CANCEL"}},
        {EditBoxProfile::KIND_RENAME, "PROFILE_RENAMEUSER", {"PROFILE_OK", "PROFILE_CANCEL"}},
        {EditBoxProfile::KIND_FIRST_USER, "PROFILE_NEWUSER", {"PROFILE_OK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto* dialog = Rested(new EditBoxProfile(nullptr, GetLocalizedText(c.title), c.kind));
        ExpectInside(dialog->GetTitleLabel(), dialog->GetFrame(), c.title);
        ExpectInside(dialog->GetPromptLabel(), dialog->GetFrame(), "PROFILE_ENTERNAME");
        ExpectAnswersInside(dialog->GetAnswerBox(), dialog->GetFrame(), c.answers);
    }
}

TEST_F(TextsFit, TheListLabelAndTheLongestLevelTitleStayWithinTheirRoom) {
    struct Case {
        const char* key;
        const char* shownAs;  // the text around it, as the game formats it
        int room;
    };
    // The list panel's clickable label; the title centred on 685 at the top, between the score
    // and the window buttons, for the data set's last episode and level.
    const Case cases[] = {{"PROFILE_NEWUSER", "%s", 260}, {"TOKEN_LEVEL", "%s 7-3", 100}};
    for (const Case& c : cases) {
        TextLabel label;
        label.SetFont(GetFont1());
        char text[128];
        std::snprintf(text, sizeof text, c.shownAs, GetLocalizedText(c.key).c_str());
        label.SetText(text);
        EXPECT_GT(label.GetWidth(), 0) << c.key;
        EXPECT_LE(label.GetWidth(), c.room) << c.key << " \"" << text << "\"";
    }
}

}  // namespace
