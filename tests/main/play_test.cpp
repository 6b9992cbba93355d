// The real program as `make play` starts it, played by input scripts: a first start through
// the profile screen, the options, the game options and the comic into a level and out through
// the menus; then a second start that continues the game, loses and regains the focus, meets a
// second copy of itself and is closed in play. The users file, the state trace and captured
// frames (compared with the source pictures) tell what happened.
#include "GameProcess.h"

#include "platform/gfx/ImageCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::gfx::DecodedImage;

bool Load(const std::string& path, DecodedImage& out) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return !bytes.empty() &&
           platform::gfx::DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), path, out);
}

std::string Picture(const std::string& name) { return std::string(ZELL_BINARY_DIR) + "/run/pic/" + name; }

// How many of the picture's opaque pixels stand in the frame at (x, y), each channel within
// `tolerance`, out of how many were compared (pixels off the frame are not compared).
struct Match {
    int same = 0, compared = 0;
    double Share() const { return compared ? static_cast<double>(same) / compared : 0; }
};

Match Compare(const DecodedImage& frame, const DecodedImage& picture, int x, int y, int tolerance = 16) {
    Match m;
    for (uint32_t py = 0; py < picture.height; ++py)
        for (uint32_t px = 0; px < picture.width; ++px) {
            const uint32_t p = picture.pixels[py * picture.width + px];
            if ((p >> 24) < 250) continue;
            const int fx = x + static_cast<int>(px), fy = y + static_cast<int>(py);
            if (fx < 0 || fy < 0 || fx >= static_cast<int>(frame.width) || fy >= static_cast<int>(frame.height)) continue;
            const uint32_t f = frame.pixels[static_cast<size_t>(fy) * frame.width + fx];
            bool same = true;
            for (int shift : {0, 8, 16})
                same &= std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((f >> shift) & 0xFF)) <= tolerance;
            ++m.compared;
            m.same += same;
        }
    return m;
}

// The picture's opaque pixels are on the captured frame at (x, y), but for `misses` of them
// (other things drawn over a part of a full-screen picture).
void ExpectPictureIn(const std::string& framePath, const std::string& picture, int x, int y, double atLeast) {
    DecodedImage frame, pic;
    ASSERT_TRUE(Load(framePath, frame)) << framePath << " was not captured";
    ASSERT_TRUE(Load(Picture(picture), pic)) << picture;
    ASSERT_EQ(frame.width, 800u);
    const Match m = Compare(frame, pic, x, y);
    EXPECT_GT(m.compared, 0) << picture;
    EXPECT_GE(m.Share(), atLeast) << picture << " in " << framePath << ": " << m.same << " of " << m.compared;
}

int Int(const std::string& s) { return std::atoi(s.c_str()); }

// Title loaded (the loading bar takes about 110 ticks from its start at tick 390), then
// "Click here to start".
const char* const TO_THE_TITLE =
    "500t capture {home}/title.png\n"
    "560t click 400 573\n";

std::string Expand(std::string script, const std::string& home) {
    for (size_t at; (at = script.find("{home}")) != std::string::npos;) script.replace(at, 6, home);
    return script;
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
                                          "+200t click 400 365\n"
                                          "+60t click 72 72\n"
                                          "+60t click 136 72\n"
                                          "+60t click 200 72\n"
                                          "+60t click 264 72\n"
                                          "+60t click 72 136\n"
                                          "+60t click 136 136\n"
                                          "+60t click 200 136\n"
                                          "+60t click 264 136\n"
                                          "+60t move 600 500\n"
                                          "+5t capture {home}/play.png\n"
                                          // Escape, the in-game menu's main menu, Exit
                                          "+1t key escape\n"
                                          "+60t click 400 278\n"
                                          "+80t click 727 553\n"
                                          "+200t close\n",
                                      game.Home().Path());
    const e2e::Run run = game.Play(script, 120);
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
    ASSERT_EQ(game.Play(first, 120).status, 0);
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

    const e2e::Run run = game.Wait(pid, 120);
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
