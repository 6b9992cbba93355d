// The application state machine: where each report leads, what entering and leaving a state
// makes and saves, the keys it takes, and the pause cycle when the window loses the focus.
#include "engine/app/Engine.h"
#include "game/play/Game.h"
#include "game/play/LevelTimer.h"
#include "game/play/GameMessages.h"
#include "game/profile/Profile.h"
#include "game/shell/COptionsMenu.h"
#include "game/shell/CreditsScreen.h"
#include "game/shell/Dispatcher.h"
#include "game/shell/InGameMenu.h"
#include "game/shell/MainMenu.h"
#include "game/shell/Menu.h"
#include "game/shell/ToolTip.h"
#include "game/shell/Top10List.h"
#include "GameRig.h"
#include "platform/win/WinTypes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The constant exists so that the call runs at program start and registers the reset with the rig.
// The reset clears two globals that would otherwise carry over into the next test. It drops the
// pointer without destroying a game; TearDown does that.
const bool resetGame = test::AddRigReset([] {
    GameInstance = nullptr;
    GamePaused = 0;
});

// The tag is the first value of a report and tells a state which child is speaking. The same
// message can mean different things by tag: in DS_Game, MSG_MAIN_MENU leads to DS_Menu under
// TAG_MENU but to DS_Top10 under TAG_GAME.
constexpr int TAG_MENU = 1, TAG_GAME = 2, TAG_TITLE = 3, TAG_CREDITS = 5, TAG_LOGO = 7, TAG_MAIN_MENU = 9,
              TAG_OPTIONS = 10, TAG_PAUSE = 11, TAG_COMIX = 12;
// Key codes as the window gets them. The dispatcher's OnKey takes the same keys with 0x100 added:
// Escape is 0x11B there and C is 0x143.
constexpr int KEY_ESCAPE = 0x1B, KEY_C = 'C';

// One episode with two levels of 3 by 4 cells. Neither level is given a layout, and the hint tests
// below depend on that for the first one.
const char* const LEVELS =
    "[GameGlobal]\nepisodemax=1\n[episode1]\nlevelmax=2\n[level1-1]\nrows=3\ncolors=4\ntimer=0\n"
    "[level1-2]\nrows=3\ncolors=4\n";
// No session to continue, so Play goes on to DS_Advanced. The text ends inside the [User0]
// section, so a test can append another key for that user.
const char* const ONE_USER = "[User]\nCountUser=1\nLastActiveUser=0\n[User0]\nName=Ann\nGameSession=0\nLastScore=0\n";
// GameSession=1 makes Play ask first, through DS_Ask. The score is an easily recognised one that a
// test looks for in the top ten.
const char* const SAVED_GAME =
    "[User]\nCountUser=1\nLastActiveUser=0\n[User0]\nName=Ann\nGameSession=1\nLastScore=55555\nLevelSession=0\n";
// With no user the title leads to DS_Profile instead of DS_Menu.
const char* const NO_USER = "[User]\nCountUser=0\nLastActiveUser=0\n";

// Fixture for the state machine: it starts the rig on small level and user files, feeds reports,
// keys and focus changes to the dispatcher, and reads back the current state, the trace of entered
// states and the users file.
class DispatcherTest : public ::testing::Test {
protected:
    void StartWith(const std::string& users) {
        // The trace variable and both files are in place before the rig starts and before the
        // dispatcher is first asked for, so nothing runs without them.
        traceFile = rig.DataFolderPath() + "trace.txt";
        setenv("ZELL_STATE_TRACE", traceFile.c_str(), 1);
        rig.WriteLevels(LEVELS);
        rig.WriteUsers(users);
        ASSERT_TRUE(rig.Start());
        // The rig's window has the focus: nothing pauses until a test takes it away.
        GainFocus();
        d = &Dispatcher::Instance();
    }
    // Runs before the members are destroyed, so the dispatcher, the bar and the game go while the
    // rig still stands. It asks Existing, because Instance could make a dispatcher where the start
    // had failed.
    void TearDown() override {
        unsetenv("ZELL_STATE_TRACE");
        if (Dispatcher::Existing()) {
            Dispatcher::Destroy();
            Menu::Destroy();
            if (GameInstance) Game::Destroy();
        }
    }
    std::string Current() const { return d->Current() ? d->Current()->Name() : "(none)"; }
    // The trace holds a tick and a state name for each entry. The ticks are read past and dropped,
    // so tests compare the order of states and not their timing.
    std::vector<std::string> Trace() const {
        std::vector<std::string> out;
        std::ifstream in(traceFile);
        for (std::string tick, name; in >> tick >> name;) out.push_back(name);
        return out;
    }
    // Goes through the dispatcher, which hands the report to its current state. Tests that need a
    // state which is no longer current call that state's OnMessage themselves.
    void Report(int tag, int a, int code = 0) { d->OnMessage(tag, a, code, 0); }
    // The low word of WM_ACTIVATE's first parameter says whether the window gains or loses
    // activation; the high word, zero here, says it is not minimised.
    void LoseFocus() { rig.Send(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0); }
    void GainFocus() { rig.Send(WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0); }
    std::string Users() const { return rig.ReadData("zell_users.ini"); }

    test::GameRig rig;
    Dispatcher* d = nullptr;
    std::string traceFile;
};

// --- Transitions ------------------------------------------------------------------------------

struct Row {
    // One line of the transition table: the users file to start from, the state to enter, the
    // report's tag and first value, and the state expected afterwards. States are given by name,
    // because the table is built before any dispatcher exists.
    const char* users;
    const char* from;
    int tag, a;
    const char* to;
};

class Transitions : public DispatcherTest, public ::testing::WithParamInterface<Row> {};

TEST_P(Transitions, EachReportLeadsWhereTheTableSays) {
    const Row& row = GetParam();
    StartWith(row.users);
    CDispatcherState* from = nullptr;
    // The casts give the list a single element type, which the loop needs since each state is a
    // class of its own.
    for (CDispatcherState* s : {static_cast<CDispatcherState*>(&d->logoFirst), static_cast<CDispatcherState*>(&d->logoSecond),
                                static_cast<CDispatcherState*>(&d->logoThird), static_cast<CDispatcherState*>(&d->title),
                                static_cast<CDispatcherState*>(&d->menu), static_cast<CDispatcherState*>(&d->game),
                                static_cast<CDispatcherState*>(&d->quit), static_cast<CDispatcherState*>(&d->comix),
                                static_cast<CDispatcherState*>(&d->profile), static_cast<CDispatcherState*>(&d->top10),
                                static_cast<CDispatcherState*>(&d->ask), static_cast<CDispatcherState*>(&d->advanced)})
        if (std::string(s->Name()) == row.from) from = s;
    // A state name misspelt in the table stops the test here instead of dereferencing null.
    ASSERT_NE(from, nullptr);
    d->SetState(*from);
    // The entered state runs one frame before its child reports.
    rig.Frames(1);
    Report(row.tag, row.a);
    EXPECT_EQ(Current(), row.to);
    rig.Frames(2);
}

// Some rows expect no move: a value DS_Ask does not know (4), a report under a tag the state does
// not listen to, and MSG_OPTIONS, which changes the screen inside DS_Menu without leaving the
// state.
INSTANTIATE_TEST_SUITE_P(
    Table, Transitions,
    ::testing::Values(Row{ONE_USER, "DS_Logo_First", TAG_LOGO, 0, "DS_Logo_Second"},
                      Row{ONE_USER, "DS_Logo_Second", TAG_LOGO, 0, "DS_Logo_Third"},
                      Row{ONE_USER, "DS_Logo_Third", TAG_LOGO, 0, "DS_Title"},
                      Row{ONE_USER, "DS_Title", TAG_TITLE, 0, "DS_Menu"},
                      Row{NO_USER, "DS_Title", TAG_TITLE, 0, "DS_Profile"},
                      Row{ONE_USER, "DS_Menu", TAG_MAIN_MENU, MSG_PLAY, "DS_Advanced"},
                      Row{SAVED_GAME, "DS_Menu", TAG_MAIN_MENU, MSG_PLAY, "DS_Ask"},
                      Row{ONE_USER, "DS_Menu", TAG_MAIN_MENU, MSG_HISCORES, "DS_Top10"},
                      Row{ONE_USER, "DS_Menu", TAG_MAIN_MENU, MSG_PROFILES, "DS_Profile"},
                      Row{ONE_USER, "DS_Menu", TAG_MAIN_MENU, MSG_EXIT, "DS_Quit"},
                      Row{ONE_USER, "DS_Menu", TAG_MAIN_MENU, MSG_OPTIONS, "DS_Menu"},
                      Row{ONE_USER, "DS_Menu", TAG_GAME, MSG_PLAY, "DS_Menu"},  // not the main menu's tag
                      Row{SAVED_GAME, "DS_Ask", 0, 1, "DS_Game"},
                      Row{SAVED_GAME, "DS_Ask", 0, 2, "DS_Advanced"},
                      Row{SAVED_GAME, "DS_Ask", 0, 3, "DS_Menu"},
                      Row{SAVED_GAME, "DS_Ask", 0, 4, "DS_Ask"},
                      Row{ONE_USER, "DS_Advanced", 0, 1, "DS_Comix"},
                      Row{ONE_USER, "DS_Comix", TAG_COMIX, 0, "DS_Game"},
                      Row{ONE_USER, "DS_Profile", 0, 0, "DS_Menu"},
                      Row{ONE_USER, "DS_Top10", 0, 0, "DS_Menu"},
                      Row{ONE_USER, "DS_Game", TAG_MENU, MSG_MAIN_MENU, "DS_Menu"},
                      Row{ONE_USER, "DS_Game", TAG_GAME, MSG_MAIN_MENU, "DS_Top10"},
                      Row{ONE_USER, "DS_Game", TAG_MENU, MSG_EXIT, "DS_Quit"},
                      Row{ONE_USER, "DS_Game", TAG_GAME, MSG_EXIT, "DS_Game"}));  // the game does not quit

TEST_F(DispatcherTest, ASecondReportOfTheSameChildIsIgnored) {
    StartWith(ONE_USER);
    d->SetState(d->logoFirst);
    // Sent to the state itself and not through the dispatcher, because after the first report the
    // dispatcher would hand the repeat to the second logo.
    d->logoFirst.OnMessage(TAG_LOGO, 0, 0, 0);
    EXPECT_EQ(Current(), "DS_Logo_Second");
    d->logoFirst.OnMessage(TAG_LOGO, 0, 0, 0);  // the first logo's second report
    EXPECT_EQ(Current(), "DS_Logo_Second");
    d->SetState(d->comix);
    d->comix.OnMessage(TAG_COMIX, 0, 0, 0);
    EXPECT_EQ(Current(), "DS_Game");
    // A late repeat from the comic must not disturb the game that its first report started.
    d->comix.OnMessage(TAG_COMIX, 0, 0, 0);
    EXPECT_EQ(Current(), "DS_Game");
}

TEST_F(DispatcherTest, TheLogosAndTheTitleRunThemselvesIntoTheMainMenu) {
    StartWith(ONE_USER);
    d->SetState(d->logoFirst);
    for (int i = 0; i < 4000 && Current() != "DS_Title"; ++i) rig.Frames(1);
    ASSERT_EQ(Current(), "DS_Title");
    // The whole trace is compared, so a state skipped, entered twice or taken out of order fails.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"DS_Logo_First", "DS_Logo_Second", "DS_Logo_Third", "DS_Title"}));
    // Keys go to the title (used: no), Escape opens nothing there.
    rig.Frames(300);  // the loading bar
    rig.Key(KEY_ESCAPE);
    // The title is given up to 200 frames to close after the key. The limit keeps a title that
    // never closes from hanging the test.
    for (int i = 0; i < 200 && Current() != "DS_Menu"; ++i) rig.Frames(1);
    EXPECT_EQ(Current(), "DS_Menu");
    EXPECT_NE(d->menu.mainMenu, nullptr);
}

TEST_F(DispatcherTest, SetStateToItselfRunsExitAndEnterAndQuitRunsOnce) {
    StartWith(ONE_USER);
    d->SetState(d->menu);
    MainMenu* first = d->menu.mainMenu;
    d->SetState(d->menu);
    // The old pointer is compared and not dereferenced, as the old menu was closed when the state
    // was left.
    EXPECT_NE(d->menu.mainMenu, first) << "a new main menu, the old one closed";
    EXPECT_EQ(Trace(), (std::vector<std::string>{"DS_Menu", "DS_Menu"}));
    d->Quit();
    d->Quit();
    // The second Quit adds no entry to the trace, so the quit state's entry work, with its saving,
    // is not done twice.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"DS_Menu", "DS_Menu", "DS_Quit"}));
    EXPECT_TRUE(IsQuitRequested());
    EXPECT_NE(Users().find("LastActiveUser=0"), std::string::npos);
}

TEST_F(DispatcherTest, MenuStateOpensOptionsAndCreditsAndANewMainMenuAfterEither) {
    StartWith(ONE_USER);
    d->SetState(d->menu);
    rig.Frames(12);
    // Both are needed for the key checks below: while paused the dispatcher takes keys without
    // acting on them, and C would open nothing for the wrong reason.
    ASSERT_TRUE(IsAppActive());
    ASSERT_FALSE(d->IsPaused());
    Report(TAG_MAIN_MENU, MSG_OPTIONS);
    // The menu state keeps one screen up at a time: opening the options clears the main menu's
    // pointer, and closing them makes a new main menu.
    EXPECT_EQ(d->menu.mainMenu, nullptr);
    ASSERT_NE(d->menu.options, nullptr);
    rig.Frames(2);
    // C with the options up: used, nothing opens.
    rig.Key(KEY_C);
    rig.Frames(2);
    EXPECT_EQ(d->menu.mainMenu, nullptr);
    Report(TAG_OPTIONS, MSG_OPTIONS_CLOSED);
    EXPECT_EQ(d->menu.options, nullptr);
    ASSERT_NE(d->menu.mainMenu, nullptr);
    rig.Frames(12);
    // The same key that did nothing over the options opens the credits now, because the main menu
    // is up again.
    rig.Key(KEY_C);  // the credits, as from the main menu
    rig.Frames(2);
    EXPECT_EQ(d->menu.mainMenu, nullptr);
    Report(TAG_CREDITS, 0);
    EXPECT_NE(d->menu.mainMenu, nullptr);
    EXPECT_EQ(Current(), "DS_Menu");
}

TEST_F(DispatcherTest, PlayMakesTheGameAndTheBarAndLeavingSavesAndKillsThem) {
    StartWith(ONE_USER);
    d->SetState(d->game);
    ASSERT_NE(GameInstance, nullptr);
    ASSERT_NE(Menu::Existing(), nullptr);
    // The game registers itself with the profile as the one to be saved. GetSavedGame returns the
    // base class, hence the cast.
    EXPECT_EQ(Profile::Instance().GetSavedGame(), static_cast<SavedGame*>(GameInstance));
    rig.Frames(100);
    Report(TAG_MENU, MSG_MAIN_MENU);
    EXPECT_EQ(Current(), "DS_Menu");
    EXPECT_EQ(GameInstance, nullptr);
    EXPECT_EQ(Menu::Existing(), nullptr);
    // Leaving must also take the game out of the profile, or a later save would go through a
    // pointer to a destroyed game.
    EXPECT_EQ(Profile::Instance().GetSavedGame(), static_cast<SavedGame*>(nullptr));
    // The file started with GameSession=0, so the 1 can come only from the save made on leaving.
    EXPECT_NE(Users().find("GameSession=1"), std::string::npos) << Users();
    rig.Frames(2);
}

TEST_F(DispatcherTest, ANewGameAnswerEntersTheOldScoreOnceAndWritesTheSessionAtOnce) {
    StartWith(SAVED_GAME);
    d->SetState(d->ask);
    Report(0, 2);
    EXPECT_EQ(Current(), "DS_Advanced");
    // Read straight after the report, with no frame run and no quit, so the cleared session was
    // written by the answer itself.
    EXPECT_NE(Users().find("GameSession=0"), std::string::npos);
    Top10List top;
    int entered = 0;
    // The comparison adds 1 for each row that has both the score and the name, so a score entered
    // twice would give 2.
    for (const Top10Entry& row : top.Rows()) entered += row.score == 55555 && row.name == "Ann";
    EXPECT_EQ(entered, 1);
    // The comic clears the session in memory.
    Profile::Instance().UserRecord.GameSession = 1;
    d->SetState(d->comix);
    EXPECT_EQ(Profile::Instance().UserRecord.GameSession, 0);
}

TEST_F(DispatcherTest, KeysPerState) {
    StartWith(ONE_USER);
    d->SetState(d->title);
    // OnKey returns 1 when the state used the key and 0 when it did not. The title returns 0 even
    // for keys that it acts on.
    EXPECT_EQ(d->OnKey(0x11B), 0) << "the title takes every key as any key";
    EXPECT_EQ(d->OnKey('x'), 0);
    d->SetState(d->top10);
    // The top ten uses Escape and C but lets 0x141, the A key, pass.
    EXPECT_EQ(d->OnKey(0x11B), 1);
    EXPECT_EQ(d->OnKey(0x143), 1);
    EXPECT_EQ(d->OnKey(0x141), 0);
    d->SetState(d->game);
    rig.Frames(2);
    EXPECT_EQ(d->OnKey(0x143), 1) << "C in play does nothing but is used";
    EXPECT_EQ(Current(), "DS_Game");
}

// --- The pause cycle -------------------------------------------------------------------------

TEST_F(DispatcherTest, NoPauseDuringLogosTitleOrQuit) {
    StartWith(ONE_USER);
    for (CDispatcherState* s : {static_cast<CDispatcherState*>(&d->logoFirst), static_cast<CDispatcherState*>(&d->title)}) {
        d->SetState(*s);
        LoseFocus();
        // In the menu state a single frame without focus is enough to pause, so three frames leave
        // ample room for a wrong pause to show.
        rig.Frames(3);
        EXPECT_FALSE(d->IsPaused()) << s->Name();
        GainFocus();
        rig.Frames(1);
    }
}

TEST_F(DispatcherTest, FocusLostPausesShowsThePauseScreenAndSuspendsUntilClickedAway) {
    StartWith(ONE_USER);
    d->SetState(d->menu);
    rig.Frames(12);
    LoseFocus();
    rig.Frames(1);
    EXPECT_TRUE(d->IsPaused());
    // The pause comes in steps: paused as soon as the focus loss is seen, frozen once the pause
    // screen is fully shown, and suspended a frame later if the window is still inactive.
    EXPECT_FALSE(d->IsFrozen());
    for (int i = 0; i < 100 && !d->IsFrozen(); ++i) rig.Frames(1);
    EXPECT_TRUE(d->IsFrozen());
    rig.Frames(1);
    EXPECT_TRUE(IsSuspended());
    // Keys act on nothing while paused: the C key opens no credits under the pause screen.
    GainFocus();
    rig.Frames(1);
    EXPECT_FALSE(IsSuspended());
    // The key counts as used, so it goes no further, yet the main menu stays up and no credits
    // open.
    EXPECT_EQ(d->OnKey(0x143), 1);
    EXPECT_NE(d->menu.mainMenu, nullptr);
    EXPECT_TRUE(d->IsPaused()) << "the pause screen stays until clicked";
    rig.Click(400, 300);
    for (int i = 0; i < 100 && d->IsPaused(); ++i) rig.Frames(1);
    EXPECT_FALSE(d->IsPaused());
    EXPECT_FALSE(d->IsFrozen());
}

TEST_F(DispatcherTest, FocusBackBeforeThePauseScreenIsShownDoesNotSuspend) {
    StartWith(ONE_USER);
    d->SetState(d->menu);
    LoseFocus();
    rig.Frames(2);
    GainFocus();
    // The pause screen finishes its fade-in within these frames. Frozen then holds without
    // suspended, because suspending also needs an inactive window.
    rig.Frames(100);
    EXPECT_FALSE(IsSuspended());
    EXPECT_TRUE(d->IsPaused());
    EXPECT_TRUE(d->IsFrozen()) << "fully shown after all, but the window is active";
}

TEST_F(DispatcherTest, AGamePausedByItsMenuStaysPausedAfterThePauseScreen) {
    StartWith(ONE_USER);
    d->SetState(d->game);
    // Waits until the level's opening is over and the game is unpaused in its selecting state.
    // Before that GamePaused may be set by the level flow, and the checks below could not tell who
    // set it.
    for (int i = 0; i < 600 && (GamePaused != 0 || GameInstance->GetState() != &GameInstance->selecting); ++i)
        rig.Frames(1);
    ASSERT_EQ(GamePaused, 0) << "the level is in play by now";
    Report(TAG_MENU, MSG_OPEN_GAME_MENU);
    ASSERT_NE(GamePaused, 0);
    LoseFocus();
    rig.Frames(1);
    // The flag records whether the focus loss was what paused the game. It stays false here
    // because the in-game menu had already done so, and the end of the pause screen must then
    // leave GamePaused alone.
    EXPECT_FALSE(d->game.pausedTheGame);
    rig.Frames(60);
    GainFocus();
    rig.Frames(1);
    // Escape under the pause screen opens or closes nothing.
    InGameMenu* open = Menu::Existing()->GetInGameMenu();
    rig.Key(KEY_ESCAPE);
    rig.Frames(1);
    EXPECT_EQ(Menu::Existing()->GetInGameMenu(), open);
    rig.Click(10, 590);
    for (int i = 0; i < 100 && d->IsPaused(); ++i) rig.Frames(1);
    EXPECT_FALSE(d->IsPaused());
    EXPECT_NE(GamePaused, 0) << "the in-game menu still holds the game";
}

TEST_F(DispatcherTest, AGameRunningWhenFocusIsLostResumesAfterThePauseScreen) {
    StartWith(ONE_USER);
    d->SetState(d->game);
    for (int i = 0; i < 600 && (GamePaused != 0 || GameInstance->GetState() != &GameInstance->selecting); ++i)
        rig.Frames(1);
    const uint8_t before = GamePaused;
    ASSERT_EQ(before, 0) << "the level is in play by now";
    LoseFocus();
    rig.Frames(1);
    // This time the game was running, so the pause is the dispatcher's own and it has to undo it.
    // Once it has, the flag is false again, ready for the next loss of focus.
    EXPECT_TRUE(d->game.pausedTheGame);
    EXPECT_NE(GamePaused, 0);
    rig.Frames(60);
    GainFocus();
    rig.Frames(1);
    rig.Click(10, 590);
    for (int i = 0; i < 100 && d->IsPaused(); ++i) rig.Frames(1);
    EXPECT_EQ(GamePaused, before);
    EXPECT_FALSE(d->game.pausedTheGame);
}

// With hints on and off: the first level has no layout, and its block of covered cells asks
// for a tip as soon as play starts.
class PauseOverALevelStart : public DispatcherTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PauseOverALevelStart, PlayRunsOnAfterThePauseScreenUnlessATipOpenedBeneathIt) {
    const bool hints = GetParam();
    // The hint setting is appended to the one-user text and falls into its last section, that of
    // the user.
    StartWith(std::string(ONE_USER) + "ShowHints=" + (hints ? "1" : "0") + "\n");
    d->SetState(d->game);
    Game& game = *GameInstance;
    ASSERT_EQ(game.GetState(), &game.levelStart);
    // The focus goes and comes back at the level start: the pause screen stays up until
    // it is clicked, and the level flow runs on beneath it into play.
    LoseFocus();
    rig.Frames(1);
    ASSERT_TRUE(d->IsPaused());
    GainFocus();
    for (int i = 0; i < 200 && game.GetState() != &game.selecting; ++i) rig.Frames(1);
    ASSERT_EQ(game.GetState(), &game.selecting);
    rig.Frames(5);
    // The tip must be open exactly when hints are on. Otherwise the two runs would not test the
    // two cases.
    ASSERT_EQ(Menu::Existing()->GetTip() != nullptr, hints);
    rig.Click(10, 590);
    for (int i = 0; i < 100 && d->IsPaused(); ++i) rig.Frames(1);
    ASSERT_FALSE(d->IsPaused());
    if (hints) {
        // Closing the pause screen must not release a game that a tip is holding: the pause flag
        // stays set and the level timer stands still until the tip has gone.
        EXPECT_NE(GamePaused, 0) << "the tip still holds the game";
        EXPECT_FALSE(game.Timer().IsRunning());
        // The tip closes by a right click on its frame; then play runs.
        ToolTip* tip = Menu::Existing()->GetTip();
        ASSERT_NE(tip, nullptr);
        // The tip is given its whole fade-in before the click, which then lands 20 pixels inside
        // its top left corner.
        rig.Frames(ToolTip::FADE_IN_TICKS);
        rig.RightClick(tip->GetLeft() + 20, tip->GetTop() + 20);
        for (int i = 0; i < 100 && Menu::Existing()->GetTip(); ++i) rig.Frames(1);
        EXPECT_EQ(Menu::Existing()->GetTip(), nullptr);
    }
    // Both runs end in the same place, with the game unpaused, the timer running and cells to
    // select: at once without a tip, and after the tip has closed with one.
    EXPECT_EQ(GamePaused, 0);
    EXPECT_TRUE(game.Timer().IsRunning());
    EXPECT_EQ(game.GetState(), &game.selecting);
}

INSTANTIATE_TEST_SUITE_P(Hints, PauseOverALevelStart, ::testing::Bool());

}  // namespace
