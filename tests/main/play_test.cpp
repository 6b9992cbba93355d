// The real program as `make play` starts it, played by input scripts: a first start through
// the profile screen, the options, the game options and the comic into a level and out through
// the menus; then a second start that continues the game, loses and regains the focus, meets a
// second copy of itself and is closed in play. The users file, the state trace and captured
// frames (compared with the source pictures) tell what happened.
#include "PlayScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace e2e;

// Clicks on every cell of level 1-1's five by five block, a third of a second apart: its balls
// are random, so some click makes a match whatever the thrower holds (a click while a move is
// under way does nothing).
std::string EveryCell() {
    std::string out;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) out += "+20t click " + Cell(r, c) + "\n";
    return out;
}

TEST(Play, AFirstStartThroughProfilesOptionsAndTheComicIntoALevelAndOut) {
    e2e::GameProcess game;
    const std::string script = Expand(std::string(TO_THE_TITLE) +
                                          // the first-user dialog
                                          "+100t type Ann\n"
                                          "+10t key enter\n"
                                          // the main menu, the cursor's top left at the pointer
                                          "+100t move 300 300\n"
                                          "+5t capture {home}/menu.png\n"
                                          // the profile button, a new player
                                          "+1t click 400 73\n"
                                          "+60t click 490 82\n"
                                          "+40t type Bob\n"
                                          "+10t key enter\n"
                                          // options: music down one step, OK
                                          "+60t click 175 462\n"
                                          "+60t click 406 252\n"
                                          "+10t click 456 451\n"
                                          // Play, the game options: timer and hints off, OK
                                          "+60t click 548 360\n"
                                          "+80t click 590 170\n"
                                          "+10t click 590 319\n"
                                          "+10t click 380 380\n"
                                          // the comic's three pages
                                          "+80t click 400 300\n"
                                          "+90t click 400 300\n"
                                          "+90t click 400 300\n"
                                          // the level's tip, then cells until a match scores
                                          "+200t click 400 365\n" +
                                          EveryCell() +
                                          "+60t move 600 500\n"
                                          "+5t capture {home}/play.png\n"
                                          // Escape, the in-game menu's main menu, Exit
                                          "+1t key escape\n"
                                          "+60t click 400 278\n"
                                          "+80t click 727 553\n"
                                          "+200t close\n",
                                      game.Home().Path());
    const e2e::Run run = game.Play(script, 240);
    ASSERT_EQ(run.status, 0);

    const std::vector<std::string> states = run.States();
    EXPECT_EQ(std::count(states.begin(), states.end(), "DS_Quit"), 1);
    const std::vector<std::string> expected = {"DS_Logo_First", "DS_Logo_Second", "DS_Logo_Third", "DS_Title",
                                               "DS_Profile",    "DS_Menu",        "DS_Profile",    "DS_Menu",
                                               "DS_Advanced",   "DS_Comix",       "DS_Game",       "DS_Menu",
                                               "DS_Quit"};
    EXPECT_EQ(states, expected);

    EXPECT_EQ(game.UsersValue("User", "CountUser"), "2");
    EXPECT_EQ(game.UsersValue("User", "LastActiveUser"), "1");
    EXPECT_EQ(game.UsersValue("User1", "Name"), "Bob");
    EXPECT_LT(Int(game.UsersValue("User1", "MusicVolume")), 100);
    EXPECT_EQ(game.UsersValue("User1", "TimerEnabled"), "0");
    EXPECT_EQ(game.UsersValue("User1", "ShowHints"), "0");
    EXPECT_EQ(game.UsersValue("User1", "GameSession"), "1");
    EXPECT_GT(Int(game.UsersValue("User1", "LastScore")), 0);
    EXPECT_NE(game.UsersValue("User1", "Game_Field"), "<missing>");
    EXPECT_EQ(game.UsersValue("User0", "Name"), "Ann");

    ExpectPictureIn(game.Path("title.png"), "_title.png", 0, 0, 0.6);
    ExpectPictureIn(game.Path("menu.png"), "_cursor.png", 300, 300, 0.95);
    ExpectPictureIn(game.Path("play.png"), "_cursor.png", 600, 500, 0.95);
    // Play is not the menu: most of the field differs from the menu's background.
    DecodedImage play, menuBackground;
    ASSERT_TRUE(Load(game.Path("play.png"), play));
    ASSERT_TRUE(Load(Picture("_mm_bkg.png"), menuBackground));
    EXPECT_LT(Compare(play, menuBackground, 0, 0).Share(), 0.5);
}

TEST(Play, ASecondStartContinuesPausesMeetsASecondCopyAndIsClosedInPlay) {
    e2e::GameProcess game;
    // A first start that leaves a game in progress: Ann, Play, the comic, a level, closed.
    const std::string first = Expand(std::string(TO_THE_TITLE) +
                                         "+100t type Ann\n"
                                         "+10t key enter\n"
                                         "+100t click 548 360\n"
                                         "+80t click 380 380\n"
                                         "+80t click 400 300\n"
                                         "+90t click 400 300\n"
                                         "+90t click 400 300\n"
                                         "+200t click 400 365\n"
                                         "+60t click 72 72\n"
                                         "+60t click 136 72\n"
                                         "+60t click 200 72\n"
                                         "+60t click 72 136\n"
                                         "+60t click 136 136\n"
                                         "+120t close\n",
                                     game.Home().Path());
    ASSERT_EQ(game.Play(first, 240).status, 0);
    ASSERT_EQ(game.UsersValue("User0", "GameSession"), "1");
    const std::string score = game.UsersValue("User0", "LastScore");

    // Ticks stop under the pause screen: from the focus loss to the click the script counts
    // milliseconds.
    const std::string again = Expand(std::string(TO_THE_TITLE) +
                                         // C opens the credits, Back closes them
                                         "+120t key c\n"
                                         "+80t click 400 460\n"
                                         // Play: the continue question
                                         "+80t click 548 360\n"
                                         "+80t capture {home}/ask.png\n"
                                         "+1t click 320 190\n"
                                         "+150t focus lost\n"
                                         "+3000ms capture {home}/pause.png\n"
                                         "+100ms focus gained\n"
                                         "+30t click 400 300\n"
                                         "+200t close\n",
                                     game.Home().Path());
    const int pid = game.Spawn(again);
    // A second copy with the same data home ends at once, leaving the first alone.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    e2e::GameProcess other;
    const auto started = std::chrono::steady_clock::now();
    const int otherPid = other.Spawn("+1t close\n", {"ZELL_DATA_HOME=" + game.Home().Path()});
    const e2e::Run second = other.Wait(otherPid, 20);
    EXPECT_EQ(second.status, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15));

    const e2e::Run run = game.Wait(pid, 240);
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> expected = {"DS_Logo_First", "DS_Logo_Second", "DS_Logo_Third", "DS_Title",
                                               "DS_Menu",       "DS_Ask",         "DS_Game",       "DS_Quit"};
    EXPECT_EQ(run.States(), expected);
    EXPECT_EQ(game.UsersValue("User0", "GameSession"), "1");
    EXPECT_EQ(game.UsersValue("User0", "LastScore"), score);
    ExpectPictureIn(game.Path("ask.png"), "saved.png", 0, 0, 0.9);
    ExpectPictureIn(game.Path("pause.png"), "_pause.png", 0, 0, 0.9);
}

}  // namespace
