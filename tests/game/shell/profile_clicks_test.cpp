// The profile screen driven by clicks on its real zones, at every moment of its slides: the
// panel coming back to its place after each round with one to nine players, double clicks on
// the panel's buttons while it slides, answers clicked twice, and a click that would end the
// screen behind an open question.
#include "engine/scene/GroupSprite.h"
#include "engine/scene/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonBox.h"
#include "engine/ui/ButtonLabel.h"
#include "engine/ui/ListBox.h"
#include "engine/sound/Sound.h"
#include "game/profile/Profile.h"
#include "game/shell/EditBoxProfile.h"
#include "game/shell/ListBoxUser.h"
#include "game/shell/ProfileCommand.h"
#include "game/shell/TextBoxProfile.h"
#include "game/shell/UserName.h"
#include "GameRig.h"
#include "ShellClicks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using shell_clicks::ClickNow;
using shell_clicks::Live;

constexpr int PANEL_X = 375, PANEL_Y = 30;
constexpr int PANEL_SLIDE = 16;
// Long enough for any one slide of the screen (panel 16 ticks, dialogs 22 in and 23 out) and
// the report that follows it.
constexpr int SETTLE = 60;

std::vector<std::string> Names(int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back("P" + std::to_string(i));
    return names;
}

std::string UsersFile(int n) {
    std::string text = "[User]\nCountUser=" + std::to_string(n) + "\nLastActiveUser=0\n";
    for (int i = 0; i < n; ++i) text += "[User" + std::to_string(i) + "]\nName=P" + std::to_string(i) + "\n";
    return text;
}

class ProfileClicks : public ::testing::Test {
protected:
    void StartWith(int users) { StartWith(UsersFile(users)); }
    void StartWith(const std::string& usersFile) {
        rig.WriteUsers(usersFile);
        ASSERT_TRUE(rig.Start());
        before = Users();
        owner = new test::RecordingActor();
        screen = new UserName();
        screen->Start();
        screen->SetListener(owner, 0);
    }

    ListBoxUser* Panel() const { return screen->GetListPanel(); }
    Sprite* PanelButton(int tag) const {
        if (tag == ListBoxUser::TAG_NEW_USER) return Panel()->GetNewUserLabel()->GetSprite();
        return Panel()->GetButton(tag)->GetSprite();
    }
    void ClickPanel(int tag) { ClickNow(rig, PanelButton(tag)); }
    // Answer `line` (0 for OK or yes) of the dialog open now, where it stands this tick.
    void ClickAnswer(int line) {
        Actor* open = screen->GetOpenDialog();
        ASSERT_NE(open, nullptr);
        ButtonBox* box = nullptr;
        if (auto* t = dynamic_cast<TextBoxProfile*>(open)) box = t->GetAnswerBox();
        if (auto* e = dynamic_cast<EditBoxProfile*>(open)) box = e->GetAnswerBox();
        ASSERT_NE(box, nullptr);
        ClickNow(rig, box->GetLine(line));
    }
    // Frames, noting the most dialogs that were open at once.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            rig.Frames(1);
            mostDialogs = std::max(mostDialogs, Live<TextBoxProfile>() + Live<EditBoxProfile>());
        }
    }
    bool Ended() const { return owner->messages == std::vector<test::RecordingActor::Message>{{0, 0, 0, 0}}; }
    bool PanelHome() const {
        GroupSprite* s = Panel()->GetGroupSprite();
        return s->GetX() == PANEL_X && s->GetY() == PANEL_Y && Panel()->area.top == PANEL_Y;
    }
    std::vector<std::string> StoredNames() {
        std::vector<std::string> names;
        for (const UserEntry& e : Profile::Instance().ReadUserList()) names.push_back(e.name);
        return names;
    }
    std::string Users() const { return rig.ReadData("zell_users.ini"); }

    test::GameRig rig;
    test::RecordingActor* owner = nullptr;
    UserName* screen = nullptr;
    std::string before;
    int mostDialogs = 0;
};

// --- The panel comes back to its place after every round -------------------------------------

enum class Round { DeleteYes, DeleteNo, Rename, NewUserBack };

const char* RoundName(Round r) {
    switch (r) {
    case Round::DeleteYes: return "DeleteYes";
    case Round::DeleteNo: return "DeleteNo";
    case Round::Rename: return "Rename";
    default: return "NewUserBack";
    }
}

class PanelReturns : public ProfileClicks, public ::testing::WithParamInterface<std::tuple<int, Round>> {
protected:
    // One round from the panel at rest to the panel at rest again; `names` follows the edit.
    void Play(Round round, std::vector<std::string>& names) {
        switch (round) {
        case Round::DeleteYes:
        case Round::DeleteNo:
            ClickPanel(ListBoxUser::TAG_DELETE);
            Run(SETTLE);
            ClickAnswer(round == Round::DeleteYes ? 0 : 1);
            if (round == Round::DeleteYes) names.erase(names.begin());
            break;
        case Round::Rename:
            ClickPanel(ListBoxUser::TAG_RENAME);
            Run(SETTLE);
            rig.Type("x");
            Run(1);
            ClickAnswer(0);
            names[0] += "x";
            break;
        case Round::NewUserBack:
            // Cancel on the name dialog; with nine players the too-many message's only answer.
            ClickPanel(ListBoxUser::TAG_NEW_USER);
            Run(SETTLE);
            ClickAnswer(names.size() < 9 ? 1 : 0);
            break;
        }
        Run(SETTLE);
    }
};

TEST_P(PanelReturns, AfterEachRoundTwiceThePanelIsBackAndItsOkOrCancelEndsTheScreen) {
    const auto [users, round] = GetParam();
    StartWith(users);
    Run(PANEL_SLIDE + 1);
    ASSERT_TRUE(PanelHome());
    std::vector<std::string> names = Names(users);
    // Deleting every player would lead to the first-player dialog instead of the panel.
    const int rounds = round == Round::DeleteYes ? std::min(2, users - 1) : 2;
    for (int i = 0; i < rounds; ++i) {
        Play(round, names);
        ASSERT_TRUE(owner->messages.empty()) << "round " << i;
        ASSERT_TRUE(PanelHome()) << "round " << i << ": panel at " << Panel()->GetGroupSprite()->GetX() << ", "
                                 << Panel()->GetGroupSprite()->GetY();
        EXPECT_EQ(Panel()->GetCount(), static_cast<int>(names.size()));
    }
    const bool ok = users % 2 == 1;
    ClickPanel(ok ? ListBoxUser::TAG_OK : ListBoxUser::TAG_CANCEL);
    Run(PANEL_SLIDE + 1);
    ASSERT_TRUE(Ended());
    if (ok)
        EXPECT_EQ(StoredNames(), names);
    else
        EXPECT_EQ(Users(), before);
    EXPECT_EQ(mostDialogs, 1);
}

std::vector<std::tuple<int, Round>> EveryRound() {
    std::vector<std::tuple<int, Round>> out;
    for (int users = 1; users <= 9; ++users)
        for (Round r : {Round::DeleteYes, Round::DeleteNo, Round::Rename, Round::NewUserBack})
            // Deleting the only player leads to the first-player dialog (its own test below).
            if (r != Round::DeleteYes || users > 1) out.emplace_back(users, r);
    return out;
}

INSTANTIATE_TEST_SUITE_P(OneToNinePlayers, PanelReturns, ::testing::ValuesIn(EveryRound()),
                         [](const auto& info) {
                             return std::string(RoundName(std::get<1>(info.param))) + "_" +
                                    std::to_string(std::get<0>(info.param));
                         });

// --- One command per slide --------------------------------------------------------------------

struct Timing {
    int firstAt;  // ticks after the panel began to slide in
    int gap;      // ticks from the first click to the second
};

class DoubleClicks : public ProfileClicks, public ::testing::WithParamInterface<Timing> {};

TEST_P(DoubleClicks, DeleteClickedTwiceAsksOnceAndYesClickedTwiceDeletesOnePlayer) {
    const Timing t = GetParam();
    StartWith(3);
    Run(t.firstAt);
    ClickPanel(ListBoxUser::TAG_DELETE);
    Run(t.gap);
    ClickPanel(ListBoxUser::TAG_DELETE);
    Run(SETTLE);
    ASSERT_NE(dynamic_cast<TextBoxProfile*>(screen->GetOpenDialog()), nullptr);
    ClickAnswer(0);
    Run(t.gap);
    // The question slides off 20 pixels a tick; the second yes is clicked where it is now.
    if (auto* q = dynamic_cast<TextBoxProfile*>(screen->GetOpenDialog())) {
        ClickNow(rig, q->GetAnswerBox()->GetLine(0));
    }
    Run(SETTLE);
    ASSERT_TRUE(owner->messages.empty());
    EXPECT_EQ(mostDialogs, 1) << "one question at a time";
    EXPECT_EQ(Live<TextBoxProfile>(), 0);
    ASSERT_TRUE(PanelHome());
    EXPECT_EQ(Panel()->GetCount(), 2);
    ClickPanel(ListBoxUser::TAG_OK);
    Run(PANEL_SLIDE + 1);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"P1", "P2"}));
}

std::vector<Timing> EveryTick() {
    std::vector<Timing> out;
    // The first click while the panel slides in, and once it rests; the second at each tick of
    // the slide that follows.
    for (int firstAt : {4, PANEL_SLIDE + 1})
        for (int gap = 0; gap <= PANEL_SLIDE + 1; ++gap) out.push_back({firstAt, gap});
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryTickOfTheSlide, DoubleClicks, ::testing::ValuesIn(EveryTick()),
                         [](const auto& info) {
                             return "first" + std::to_string(info.param.firstAt) + "_gap" +
                                    std::to_string(info.param.gap);
                         });

class DeleteDeleteCancel : public ProfileClicks, public ::testing::WithParamInterface<int> {};

TEST_P(DeleteDeleteCancel, TheQuestionAsksAndCancelWaitsForThePanelToComeBack) {
    const int gap = GetParam();
    StartWith(2);
    Run(PANEL_SLIDE + 1);
    ClickPanel(ListBoxUser::TAG_DELETE);
    Run(gap / 2);
    ClickPanel(ListBoxUser::TAG_DELETE);
    Run(gap - gap / 2);
    ClickPanel(ListBoxUser::TAG_CANCEL);
    Run(SETTLE);
    // The screen must still be there: the question is over it.
    ASSERT_TRUE(owner->messages.empty()) << "the screen ended behind its question";
    ASSERT_NE(dynamic_cast<TextBoxProfile*>(screen->GetOpenDialog()), nullptr);
    ClickAnswer(1);
    Run(SETTLE);
    ASSERT_TRUE(PanelHome());
    ClickPanel(ListBoxUser::TAG_CANCEL);
    Run(PANEL_SLIDE + 1);
    ASSERT_TRUE(Ended());
    Run(1);
    EXPECT_EQ(Live<TextBoxProfile>() + Live<EditBoxProfile>(), 0) << "no dialog outlives the screen";
    EXPECT_EQ(mostDialogs, 1);
    EXPECT_EQ(Users(), before);
}

INSTANTIATE_TEST_SUITE_P(EveryTickOfTheSlide, DeleteDeleteCancel, ::testing::Range(0, PANEL_SLIDE + 1));

// --- The dialogs, answered by clicks ------------------------------------------------------------

// A name dialog takes its first answer; an answer clicked while it slides out changes nothing.
TEST_F(ProfileClicks, ANameDialogTakesItsFirstAnswerOnly) {
    StartWith(2);
    Run(PANEL_SLIDE + 1);
    ClickPanel(ListBoxUser::TAG_NEW_USER);
    Run(SETTLE);
    auto* dialog = dynamic_cast<EditBoxProfile*>(screen->GetOpenDialog());
    ASSERT_NE(dialog, nullptr);
    rig.Type("P1");  // taken
    Run(1);
    ClickAnswer(0);
    for (int gap = 0; gap < 3; ++gap) {
        Run(1);
        ClickNow(rig, dialog->GetAnswerBox()->GetLine(1));  // Cancel, too late
    }
    EXPECT_EQ(dialog->GetPendingCommand(), PROFILE_CMD_NAME_EXISTS_NEW);
    Run(SETTLE);
    // The name is taken: the message, then the name dialog again.
    auto* taken = dynamic_cast<TextBoxProfile*>(screen->GetOpenDialog());
    ASSERT_NE(taken, nullptr);
    ClickAnswer(0);
    Run(SETTLE);
    auto* again = dynamic_cast<EditBoxProfile*>(screen->GetOpenDialog());
    ASSERT_NE(again, nullptr);
    rig.Type("p1");  // the same name in other letter case is another player
    Run(1);
    ClickAnswer(0);
    Run(SETTLE);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"P0", "P1", "p1"}));
    EXPECT_EQ(mostDialogs, 1);
}

TEST_F(ProfileClicks, DeletingTheOnlyPlayerLeadsToTheFirstPlayerDialog) {
    StartWith(1);
    Run(PANEL_SLIDE + 1);
    ClickPanel(ListBoxUser::TAG_DELETE);
    Run(SETTLE);
    ClickAnswer(0);
    Run(SETTLE);
    auto* first = dynamic_cast<EditBoxProfile*>(screen->GetOpenDialog());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetAnswerBox()->GetLineCount(), 1) << "OK only";
    rig.Type("Zed");
    Run(1);
    ClickAnswer(0);
    Run(SETTLE);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Zed"}));
    EXPECT_EQ(mostDialogs, 1);
}

// The first player's dialog when the screen starts without players: an empty OK asks again,
// a typed name and OK applies a list of that one player.
TEST_F(ProfileClicks, TheFirstPlayerIsTypedAndOkIsClicked) {
    StartWith(0);
    Run(SETTLE);
    ClickAnswer(0);
    Run(SETTLE);
    ASSERT_TRUE(owner->messages.empty());
    ASSERT_NE(dynamic_cast<EditBoxProfile*>(screen->GetOpenDialog()), nullptr);
    rig.Type("Ann");
    Run(1);
    ClickAnswer(0);
    Run(SETTLE);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Ann"}));
}

TEST_F(ProfileClicks, RenamingToTheOwnNameSaysItIsTakenAndAsksAgain) {
    StartWith(2);
    Run(PANEL_SLIDE + 1);
    ClickPanel(ListBoxUser::TAG_RENAME);
    Run(SETTLE);
    auto* rename = dynamic_cast<EditBoxProfile*>(screen->GetOpenDialog());
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(rename->GetName(), "P0");
    ClickAnswer(0);
    Run(SETTLE);
    ASSERT_NE(dynamic_cast<TextBoxProfile*>(screen->GetOpenDialog()), nullptr);
    ClickAnswer(0);
    Run(SETTLE);
    auto* again = dynamic_cast<EditBoxProfile*>(screen->GetOpenDialog());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetName(), "P0");
    ClickAnswer(1);  // Cancel
    Run(SETTLE);
    ASSERT_TRUE(PanelHome());
    EXPECT_EQ(Panel()->GetSelectedText(), "P0");
}

// Enter typed twice, the second while the dialog slides out: one player added.
class EnterTwice : public ProfileClicks, public ::testing::WithParamInterface<int> {};

TEST_P(EnterTwice, AddsOnePlayer) {
    StartWith(2);
    Run(PANEL_SLIDE + 1);
    ClickPanel(ListBoxUser::TAG_NEW_USER);
    Run(SETTLE);
    rig.Type("Cy\r");
    Run(1 + GetParam());
    rig.Type("\r");
    Run(SETTLE);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"P0", "P1", "Cy"}));
}

INSTANTIATE_TEST_SUITE_P(EveryEarlyTick, EnterTwice, ::testing::Range(0, 4));

// A player clicked in the list and OK: that player is current and the sound follows them.
TEST_F(ProfileClicks, APlayerClickedInTheListAndOkBecomesCurrent) {
    StartWith("[User]\nCountUser=2\nLastActiveUser=0\n"
              "[User0]\nName=Ann\nMusicVolume=80\nSoundFXVolume=70\n"
              "[User1]\nName=Bob\nMusicVolume=20\nSoundFXVolume=10\n");
    SetMusicVolume(80);
    SetEffectsVolume(70);
    Run(PANEL_SLIDE + 1);
    ClickNow(rig, Panel()->GetList()->GetItemLabel(1));
    EXPECT_EQ(Panel()->GetSelection(), 1);
    ClickPanel(ListBoxUser::TAG_OK);
    Run(PANEL_SLIDE + 1);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Profile::Instance().Name, "Bob");
    if (IsSoundAvailable()) {
        EXPECT_EQ(GetMusicVolume(), 20);
        EXPECT_EQ(GetEffectsVolume(), 10);
    }
}

}  // namespace
