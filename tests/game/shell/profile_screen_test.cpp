// The profile screen's rounds, read back from the users file: the first user, taken names
// (letter case counts), deleting, Cancel and OK, answers given twice while a dialog slides
// out, and the sound layer following the user chosen.
#include "engine/sound/Sound.h"
#include "engine/ui/ListBox.h"
#include "game/profile/Profile.h"
#include "game/shell/EditBoxProfile.h"
#include "game/shell/ListBoxUser.h"
#include "game/shell/ProfileCommand.h"
#include "game/shell/TextBoxProfile.h"
#include "game/shell/UserName.h"
#include "GameRig.h"

#include <gtest/gtest.h>

namespace {

// Runs the user screen on a rig that writes a users file, starts from it and advances frame by
// frame. Each test calls StartWith first, because that creates the owner and the screen the other
// helpers use. A test then sends panel choices, dialog answers and typed keys, and these frame
// counts let a slide finish before the next step. Results are read from the open dialog, the
// panel's list, the Profile singleton, the file text and the owner's recorded messages.
constexpr int SLIDE_IN = 22, SLIDE_OUT = 23, PANEL_SLIDE = 16;

class ProfileScreen : public ::testing::Test {
protected:
    // The users file must be written before rig.Start(). The 0 given to SetListener returns as the
    // first number of the message Ended() expects.
    void StartWith(const std::string& users) {
        rig.WriteUsers(users);
        ASSERT_TRUE(rig.Start());
        owner = new test::RecordingActor();
        screen = new UserName();
        screen->Start();
        screen->SetListener(owner, 0);
    }
    // The dialog open now, once it has slid in.
    template <typename T>
    T* Dialog() {
        rig.Frames(SLIDE_IN);
        // The cast gives null when no dialog, or one of another type, is open, so an ASSERT_NE on
        // the result checks the type as well.
        return dynamic_cast<T*>(screen->GetOpenDialog());
    }
    // A panel choice: its slide-out, then the command reaches the screen.
    void Choose(int tag) {
        screen->GetListPanel()->OnMessage(tag, 0, 4, 0);
        rig.Frames(PANEL_SLIDE + 1);
    }
    // The answer travels as the fourth number; 1 accepts, whether that adds a name, confirms a
    // delete or closes a notice.
    void Answer(Actor* dialog, int answer) {
        dialog->OnMessage(0, 0, 4, answer);
        rig.Frames(SLIDE_OUT);
    }
    // Typed keys are delivered by the next frame.
    void TypeName(const std::string& name) {
        rig.Type(name);
        rig.Frames(1);
    }
    // Compares the whole list, so it is false before the report and false again if a second one
    // arrives.
    bool Ended() const { return owner->messages == std::vector<test::RecordingActor::Message>{{0, 0, 0, 0}}; }
    std::string Users() const { return rig.ReadData("zell_users.ini"); }

    test::GameRig rig;
    test::RecordingActor* owner = nullptr;
    UserName* screen = nullptr;
};

// Ann is the last active user and starts out selected. The four volumes all differ, so the sound
// test can tell whose settings are in force.
const char* const TWO_USERS =
    "[User]\nCountUser=2\nLastActiveUser=0\n"
    "[User0]\nName=Ann\nMusicVolume=80\nSoundFXVolume=70\n"
    "[User1]\nName=Bob\nMusicVolume=20\nSoundFXVolume=10\n";

TEST_F(ProfileScreen, TheFirstUserIsTypedAndEnterAppliesAListOfThatOneUser) {
    StartWith("[User]\nCountUser=0\nLastActiveUser=0\n");
    auto* dialog = Dialog<EditBoxProfile>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(screen->GetListPanel(), nullptr);
    EXPECT_EQ(dialog->GetY(), 190);
    TypeName("Ann");
    EXPECT_EQ(dialog->GetName(), "Ann");
    // Enter arrives as the typed carriage return; the slide-out starts in the frame that
    // delivers it.
    rig.Type("\r");
    rig.Frames(SLIDE_OUT + 1);
    EXPECT_TRUE(Ended());
    Profile& p = Profile::Instance();
    EXPECT_EQ(p.CountUser, 1);
    EXPECT_EQ(p.Name, "Ann");
    EXPECT_NE(Users().find("Name=Ann"), std::string::npos);
}

TEST_F(ProfileScreen, AnEmptyFirstNameAsksAgain) {
    StartWith("[User]\nCountUser=0\nLastActiveUser=0\n");
    // Accepting with nothing typed closes the dialog, but the owner hears nothing and the name is
    // asked for again.
    Answer(Dialog<EditBoxProfile>(), 1);
    EXPECT_TRUE(owner->messages.empty());
    auto* again = Dialog<EditBoxProfile>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetState(), EditBoxProfile::STATE_SHOWN);
}

TEST_F(ProfileScreen, ATakenNameIsRefusedButTheSameNameInOtherLetterCaseIsAdded) {
    StartWith(TWO_USERS);
    rig.Frames(PANEL_SLIDE + 1);
    Choose(ListBoxUser::TAG_NEW_USER);
    auto* dialog = Dialog<EditBoxProfile>();
    ASSERT_NE(dialog, nullptr);
    TypeName("Ann");
    Answer(dialog, 1);
    auto* taken = Dialog<TextBoxProfile>();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(screen->GetListPanel()->GetCount(), 2);
    Answer(taken, 1);
    auto* again = Dialog<EditBoxProfile>();
    ASSERT_NE(again, nullptr);
    TypeName("ann");
    Answer(again, 1);
    // Adding a user ends the screen by itself, with no OK on the panel.
    EXPECT_TRUE(Ended());
    EXPECT_EQ(Profile::Instance().CountUser, 3);
    EXPECT_EQ(Profile::Instance().Name, "ann");
}

TEST_F(ProfileScreen, RenamingToTheOwnUnchangedNameSaysTheNameIsTaken) {
    StartWith(TWO_USERS);
    rig.Frames(PANEL_SLIDE + 1);
    Choose(ListBoxUser::TAG_RENAME);
    auto* dialog = Dialog<EditBoxProfile>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetName(), "Ann");
    // The name check does not leave out the user being renamed, so accepting the unchanged Ann
    // counts as taken.
    Answer(dialog, 1);
    EXPECT_NE(dynamic_cast<TextBoxProfile*>(Dialog<TextBoxProfile>()), nullptr);
}

TEST_F(ProfileScreen, CancelLeavesTheUsersFileByteForByte) {
    StartWith(TWO_USERS);
    std::string before = Users();
    rig.Frames(PANEL_SLIDE + 1);
    Choose(ListBoxUser::TAG_DELETE);
    Answer(Dialog<TextBoxProfile>(), 1);
    rig.Frames(PANEL_SLIDE + 1);
    // The delete has shortened the panel's list from 2 to 1, yet after Cancel the file still holds
    // both users.
    EXPECT_EQ(screen->GetListPanel()->GetCount(), 1);
    Choose(ListBoxUser::TAG_CANCEL);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(Users(), before);
}

TEST_F(ProfileScreen, ASecondYesWhileTheQuestionSlidesOutDeletesNothingMore) {
    StartWith(TWO_USERS);
    rig.Frames(PANEL_SLIDE + 1);
    Choose(ListBoxUser::TAG_DELETE);
    auto* question = Dialog<TextBoxProfile>();
    ASSERT_NE(question, nullptr);
    question->OnMessage(0, 0, 4, 1);
    // Three frames are well inside the 23 of the slide-out, so the second answer meets a dialog
    // that is already leaving. Counted again, it would empty the list.
    rig.Frames(3);
    question->OnMessage(0, 0, 4, 1);
    rig.Frames(SLIDE_OUT);
    EXPECT_EQ(screen->GetListPanel()->GetCount(), 1);
}

TEST_F(ProfileScreen, ASecondEnterAfterAnAddAddsNoSecondUser) {
    StartWith(TWO_USERS);
    rig.Frames(PANEL_SLIDE + 1);
    Choose(ListBoxUser::TAG_NEW_USER);
    auto* dialog = Dialog<EditBoxProfile>();
    TypeName("Cy");
    // Enter is sent with 2 as the third number, where an answer by button uses 4; the fourth stays
    // 0.
    dialog->OnMessage(0, 0, 2, 0);
    rig.Frames(2);
    dialog->OnMessage(0, 0, 2, 0);
    EXPECT_EQ(dialog->GetPendingCommand(), PROFILE_CMD_OK);
    rig.Frames(SLIDE_OUT);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(Profile::Instance().CountUser, 3);
}

TEST_F(ProfileScreen, DeletingTheOnlyUserLeadsToTheFirstUserDialog) {
    StartWith("[User]\nCountUser=1\nLastActiveUser=0\n[User0]\nName=Ann\n");
    rig.Frames(PANEL_SLIDE + 1);
    Choose(ListBoxUser::TAG_DELETE);
    auto* question = Dialog<TextBoxProfile>();
    ASSERT_NE(question, nullptr);
    // Removing the last user goes straight to the name dialog instead of back to the panel. The
    // count ends at 1, with Zed in Ann's place.
    Answer(question, 1);
    auto* first = Dialog<EditBoxProfile>();
    ASSERT_NE(first, nullptr);
    TypeName("Zed");
    Answer(first, 1);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(Profile::Instance().CountUser, 1);
    EXPECT_EQ(Profile::Instance().Name, "Zed");
}

TEST_F(ProfileScreen, OkMakesTheSelectedUserCurrentAndTheSoundFollowsThem) {
    StartWith(TWO_USERS);
    // Ann's volumes are set first, so reading 20 and 10 below shows a real change to Bob's.
    SetMusicVolume(80);
    SetEffectsVolume(70);
    rig.Frames(PANEL_SLIDE + 1);
    screen->GetListPanel()->GetList()->Select(1);
    Choose(ListBoxUser::TAG_OK);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(Profile::Instance().Name, "Bob");
    if (IsSoundAvailable()) {
        EXPECT_EQ(GetMusicVolume(), 20);
        EXPECT_EQ(GetEffectsVolume(), 10);
    }
}

}  // namespace
