// Every road through the real program, one short script each, from a users file that already
// holds a game saved at a level's start: a won level through the statistics into the next, the
// bonus store, lost lives to the game over and the high scores, a bonus level, the end of an
// episode and its map, a game closed in the middle of a move and continued, the pause screen,
// and the full screen. The users file, the main file, the state trace, captured frames
// (compared with the source pictures) and the sound SDL's disk driver wrote tell what happened.
#include "PlayScript.h"

#include "platform/win/IniFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace e2e;

// Generous: the test programs run side by side, each run of the program in real time.
constexpr int DEADLINE = 240;
// Timer ticks are counted 80 a second, logic ticks 68 a second.
constexpr int TIMER_TICKS_PER_SECOND = 80;
constexpr int LOGIC_TICKS_PER_SECOND = 68;

// One click clears the last cover: colour 0 has a move only at (0, 2), so the thrower holds 0.
const std::vector<std::string> ONE_CLICK_WINS = {"00b"};
// A level that goes on until its time runs out (a move for colour 0, a cover walled off).
const std::vector<std::string> PLAYABLE = {"00100.....a"};

// The statistics panel's "Next level" and "Bonus store", the store's OK, the map's OK, a click
// the thrower passes on (to close the level-won pop-up).
const char* const STATS_NEXT = "228 363";
const char* const STATS_STORE = "434 363";
const char* const STORE_OK = "345 531";
const char* const MAP_OK = "640 530";
const char* const PASSED_ON = "4 596";

std::string Click(int row, int column) { return "click " + Cell(row, column) + "\n"; }

std::string FileValue(const std::string& file, const std::string& section, const std::string& key) {
    char buf[256] = {};
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "<missing>", buf, sizeof buf, file.c_str());
    return buf;
}

// Cell i of a saved field's text ("index colour bonus plate" per cell); all -1 when missing.
struct SavedCell {
    int colour = -1, bonus = -1, plate = -1;
};
SavedCell CellOf(const std::string& field, int index) {
    std::vector<int> numbers;
    size_t at = 0;
    while (at < field.size()) {
        size_t end = field.find(' ', at);
        if (end == std::string::npos) end = field.size();
        if (end > at) numbers.push_back(std::atoi(field.substr(at, end - at).c_str()));
        at = end + 1;
    }
    for (size_t i = 0; i + 3 < numbers.size(); i += 4)
        if (numbers[i] == index) return {numbers[i + 1], numbers[i + 2], numbers[i + 3]};
    return {};
}
int SavedPlate(const std::string& field, int index) { return CellOf(field, index).plate; }

// A level of 40 pockets at half scale: three balls in a column, walled off by holes, so nothing
// outside a pocket ever reaches it (bonuses 1 to 3 reach one cell around). Pocket p's top is
// colour 1 over two of colour 0 when p is even, colour 0 over two of colour 1 when odd: the
// thrower's colour makes a group of three at its top and takes the top's colour back, the
// other colour of the next pocket. One covered ball, walled off, keeps the level from being won.
constexpr int POCKET_PITCH = 32;
std::vector<std::pair<int, int>> PocketTops() {
    std::vector<std::pair<int, int>> out;
    for (int column = 0; column <= 18; column += 2)
        for (int row = 0; row <= 12; row += 4) out.emplace_back(row, column);
    return out;
}
std::vector<std::string> PocketRows() {
    std::vector<std::string> rows(15, std::string(22, '.'));
    const auto tops = PocketTops();
    for (size_t p = 0; p < tops.size(); ++p) {
        const auto [row, column] = tops[p];
        const char top = p % 2 == 0 ? '1' : '0', below = p % 2 == 0 ? '0' : '1';
        rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = top;
        rows[static_cast<size_t>(row + 1)][static_cast<size_t>(column)] = below;
        rows[static_cast<size_t>(row + 2)][static_cast<size_t>(column)] = below;
    }
    rows[7][20] = 'a';
    return rows;
}
std::string PocketCell(int row, int column) {
    const int half = POCKET_PITCH / 2;
    return std::to_string(41 + POCKET_PITCH * column + half) + " " + std::to_string(41 + POCKET_PITCH * row + half);
}

// The share of a 64 x 64 picture's opaque pixels found in the frame at (x, y) when drawn at half
// size (each 2 x 2 block of the picture averaged, as the filtered scaling does).
double HalfScaleShare(const DecodedImage& frame, const std::string& picture, int x, int y) {
    DecodedImage pic;
    if (!Load(Picture(picture), pic)) {
        ADD_FAILURE() << picture;
        return 0;
    }
    int same = 0, compared = 0;
    for (uint32_t py = 0; py + 1 < pic.height; py += 2)
        for (uint32_t px = 0; px + 1 < pic.width; px += 2) {
            int sum[3] = {}, opaque = 0;
            for (uint32_t dy = 0; dy < 2; ++dy)
                for (uint32_t dx = 0; dx < 2; ++dx) {
                    const uint32_t p = pic.pixels[(py + dy) * pic.width + px + dx];
                    opaque += (p >> 24) >= 250;
                    for (int k = 0; k < 3; ++k) sum[k] += static_cast<int>((p >> (8 * k)) & 0xFF);
                }
            if (opaque < 4) continue;
            const int fx = x + static_cast<int>(px / 2), fy = y + static_cast<int>(py / 2);
            if (fx < 0 || fy < 0 || fx >= static_cast<int>(frame.width) || fy >= static_cast<int>(frame.height)) continue;
            const uint32_t f = frame.pixels[static_cast<size_t>(fy) * frame.width + fx];
            bool near = true;
            for (int k = 0; k < 3; ++k) near &= std::abs(sum[k] / 4 - static_cast<int>((f >> (8 * k)) & 0xFF)) <= 24;
            same += near;
            ++compared;
        }
    return compared ? static_cast<double>(same) / compared : 0;
}

// How many pixels differ between two frames over the middle of a half-scale cell's ball (its
// disc, 4 pixels in from the cell's edges): what is drawn over the ball, as a mark's sparkles
// are, and not the decorations moving behind it.
int ChangedOnBall(const DecodedImage& a, const DecodedImage& b, int row, int column) {
    int changed = 0;
    const int x0 = 41 + POCKET_PITCH * column + 4, y0 = 41 + POCKET_PITCH * row + 4;
    for (int y = y0; y < y0 + POCKET_PITCH - 8; ++y)
        for (int x = x0; x < x0 + POCKET_PITCH - 8; ++x)
            changed += a.pixels[static_cast<size_t>(y) * 800 + x] != b.pixels[static_cast<size_t>(y) * 800 + x];
    return changed;
}

// What SDL's disk driver wrote of the program's sound (44.1 kHz stereo float, at the real
// pace): the stretches, in seconds from the device's opening, where every sample was zero.
struct Stretch {
    double start = 0, length = 0;
};
constexpr int SOUND_RATE = 44100;
std::vector<Stretch> SilentStretches(const std::string& path, double atLeast = 0.2) {
    std::ifstream in(path, std::ios::binary);
    std::vector<Stretch> out;
    float frame[2];
    long at = 0, runStart = -1;
    auto close = [&] {
        if (runStart >= 0 && at - runStart >= atLeast * SOUND_RATE)
            out.push_back({double(runStart) / SOUND_RATE, double(at - runStart) / SOUND_RATE});
        runStart = -1;
    };
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) {
        if (frame[0] == 0 && frame[1] == 0) {
            if (runStart < 0) runStart = at;
        } else {
            close();
        }
        ++at;
    }
    close();
    out.push_back({double(at) / SOUND_RATE, 0});  // the end
    return out;
}

// The window in full screen shows the 800 x 600 frame scaled to it with its shape kept, centred.
// SDL's offscreen driver keeps the GL surface at the size the window was made with (800 x 600,
// the bottom-left of the window in GL's terms): only the part of the window it holds is drawn,
// so only that part is compared. The rest reads as black.
void ExpectLetterboxed(const std::string& windowPath, const std::string& framePath) {
    DecodedImage window, frame;
    ASSERT_TRUE(Load(windowPath, window)) << windowPath;
    ASSERT_TRUE(Load(framePath, frame)) << framePath;
    ASSERT_EQ(frame.width, 800u);
    // The window took the display (SDL's offscreen display is 1024 x 768).
    const int ww = static_cast<int>(window.width), wh = static_cast<int>(window.height);
    EXPECT_GT(ww, 800);
    EXPECT_GT(wh, 600);
    const double scale = std::min(ww / 800.0, wh / 600.0);
    const int bw = static_cast<int>(800 * scale), bh = static_cast<int>(600 * scale);
    const int bx = (ww - bw) / 2, by = (wh - bh) / 2;
    int same = 0, compared = 0;
    for (int y = std::max(by, wh - 600); y < by + bh; y += 3)
        for (int x = bx; x < std::min(bx + bw, 800); x += 3) {
            const int fx = static_cast<int>((x - bx) / scale), fy = static_cast<int>((y - by) / scale);
            if (fx >= 800 || fy >= 600) continue;
            const uint32_t a = window.pixels[static_cast<size_t>(y) * window.width + x];
            const uint32_t b = frame.pixels[static_cast<size_t>(fy) * 800 + fx];
            bool near = true;
            for (int shift : {0, 8, 16})
                near &= std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) <= 24;
            same += near;
            ++compared;
        }
    ASSERT_GT(compared, 10000);
    // Scaled with filtering: edges blend, flat places match.
    EXPECT_GE(static_cast<double>(same) / compared, 0.85) << same << " of " << compared;
}

class Road : public ::testing::Test {
protected:
    void Prepare(const std::string& levels, const std::string& users) {
        game.WriteData("zell_levels.ini", levels);
        game.WriteData("zell_users.ini", users);
    }
    e2e::Run Play(const std::string& script, const std::vector<std::string>& env = {}) {
        e2e::Run run = game.Play(Expand(script, game.Home().Path()), DEADLINE, env);
        EXPECT_EQ(run.status, 0);
        return run;
    }
    std::string User(const std::string& key) const { return game.UsersValue("User0", key); }
    std::string Frame(const std::string& name) const { return game.Path(name); }

    GameProcess game;
};

TEST_F(Road, AWonLevelPaysTheTimeBonusOnceOnTheStatisticsAndTheNextLevelStarts) {
    Prepare(Levels({2}, Level(1, 1, ONE_CLICK_WINS, 3, "timer=30\n") + Level(1, 2, PLAYABLE, 2)), Users());
    const e2e::Run run = Play(std::string(TO_THE_LEVEL) +
                         "+150t click " + Cell(0, 2) + "\n"
                         "+150t click " + PASSED_ON + "\n"
                         "+60t capture {home}/stats.png\n"
                         "+1t click " + STATS_NEXT + "\n"
                         "+100t capture {home}/next.png\n"
                         "+1t close\n");
    EXPECT_EQ(run.States().back(), "DS_Quit");
    EXPECT_EQ(User("LastEpisode"), "1");
    EXPECT_EQ(User("LastLevel"), "2");
    EXPECT_EQ(User("Lifes"), "3");
    EXPECT_EQ(User("LevelSession"), "1");
    // The group of three is worth 100; the rest is the time left, one point per timer tick: at
    // most the level's 30 seconds, less what the level took, and paid once.
    const int score = Int(User("LastScore"));
    const int bonus = score - 100;
    EXPECT_LE(bonus, 30 * TIMER_TICKS_PER_SECOND) << score;
    EXPECT_GE(bonus, 30 * TIMER_TICKS_PER_SECOND - 400) << score;
    // The next level started from that score.
    EXPECT_EQ(User("LastResetScore"), User("LastScore"));

    ExpectPictureIn(Frame("stats.png"), "stats_plate.png", 0, 0, 0.6);
    // Level 1-2's balls: colours 0, 0, 1.
    ExpectPictureIn(Frame("next.png"), "field_objects/object/object00.png", 40, 40, 0.6);
    ExpectPictureIn(Frame("next.png"), "field_objects/object/object01.png", 168, 40, 0.6);
}

TEST_F(Road, BonusesDraggedIntoTheStoreSlotsAreSelectedAndARefilledBallOfTheNextLevelCarriesOne) {
    Prepare(Levels({2}, Level(1, 1, ONE_CLICK_WINS, 3, "timer=30\n") +
                            Level(1, 2, PocketRows(), 8, "timer=0\nscalefactor=" + std::to_string(POCKET_PITCH) + "\n")),
            Users("UserBonusesUnlocked=1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 \n"));
    // Tile i of the store lies at (133 + 83 i, 220), slot s at (265 + 88 s, 63): the first three
    // tiles (bonuses 1, 2, 3) dragged into the three slots.
    std::string drags;
    for (int i = 0; i < 3; ++i) {
        const int fromX = 173 + 83 * i, toX = 305 + 88 * i;
        drags += "+1t press " + std::to_string(fromX) + " 260\n"
                 "+5t move " + std::to_string((fromX + toX) / 2) + " 180\n"
                 "+5t move " + std::to_string(toX) + " 103\n"
                 "+5t release " + std::to_string(toX) + " 103\n"
                 "+10t move 600 300\n";
    }
    // The next level's pockets: each accepted click explodes one (three new balls); a click
    // whose colour the thrower does not hold is refused and changes nothing. Then the pointer
    // goes where the thrower's ball covers no pocket, the field settles, and two frames 12 ticks
    // apart show what moves on it.
    std::string clicks;
    for (const auto& [row, column] : PocketTops()) clicks += "+25t click " + PocketCell(row, column) + "\n";
    Play(std::string(TO_THE_LEVEL) +
         "+150t " + Click(0, 2) +
         "+150t click " + PASSED_ON + "\n"
         "+60t click " + STATS_STORE + "\n"
         "+60t capture {home}/store.png\n" +
         drags +
         "+10t capture {home}/placed.png\n"
         "+1t click " + STORE_OK + "\n"
         "+80t click " + STATS_NEXT + "\n"
         "+200t move 780 590\n" +
         clicks +
         "+1t move 780 590\n"
         "+200t capture {home}/settled.png\n"
         "+12t capture {home}/later.png\n"
         "+1t close\n");
    EXPECT_EQ(User("UserBonusSelected"), "1 2 3");
    EXPECT_EQ(User("LastLevel"), "2");
    ExpectPictureIn(Frame("store.png"), "store_plate.png", 0, 0, 0.6);
    for (int i = 0; i < 3; ++i)
        ExpectPictureIn(Frame("placed.png"), "store/bonus_shop_0" + std::to_string(i + 1) + ".png", 265 + 88 * i, 63, 0.8);

    // A level's new balls draw a slot's bonus at the latest on the 99th, and with all three
    // slots filled every draw is a store bonus: at least 99 new balls came (33 pockets), so one
    // of them carries a bonus of the three slots. The layout had none.
    const std::string field = User("Game_Field");
    std::vector<std::pair<int, int>> carried, plain;  // (row, column)
    for (const auto& [row, column] : PocketTops())
        for (int r = row; r < row + 3; ++r) {
            const SavedCell cell = CellOf(field, r * 22 + column);
            ASSERT_GE(cell.colour, 0) << "cell " << r << ", " << column << " not in the saved field";
            EXPECT_TRUE(cell.bonus >= 0 && cell.bonus <= 3) << cell.bonus;
            (cell.bonus > 0 ? carried : plain).emplace_back(r, column);
        }
    ASSERT_FALSE(carried.empty()) << field;

    // On the frames: each carried bonus shows its mark's sparkles moving over its ball, while
    // nothing moves over the plain balls away from a mark.
    DecodedImage settled, later;
    ASSERT_TRUE(Load(Frame("settled.png"), settled));
    ASSERT_TRUE(Load(Frame("later.png"), later));
    ASSERT_EQ(settled.width, 800u);
    ASSERT_EQ(later.width, 800u);
    for (const auto& [row, column] : carried) {
        const int colour = CellOf(field, row * 22 + column).colour;
        EXPECT_GE(HalfScaleShare(settled, "field_objects/object/object0" + std::to_string(colour) + ".png",
                                 41 + POCKET_PITCH * column, 41 + POCKET_PITCH * row),
                  0.8)
            << "the ball at " << row << ", " << column;
        EXPECT_GT(ChangedOnBall(settled, later, row, column), 20) << "no mark moving at " << row << ", " << column;
    }
    int stillChecked = 0;
    for (const auto& [row, column] : plain) {
        bool nearMark = false;
        for (const auto& [r, c] : carried) nearMark |= std::abs(r - row) <= 2 && std::abs(c - column) <= 2;
        if (nearMark) continue;
        ++stillChecked;
        EXPECT_EQ(ChangedOnBall(settled, later, row, column), 0) << row << ", " << column;
    }
    EXPECT_GT(stillChecked, 20);
}

TEST_F(Road, TimeRunsOutUntilTheGameIsOverAndTheScoreEntersTheHighScoresAtItsRank) {
    // One life left: the first time-out costs it, the second ends the game.
    Prepare(Levels({1}, Level(1, 1, PLAYABLE, 2, "timer=1\n")),
            Users("LastScore=55000\nLastResetScore=55000\nLifes=1\n"));
    const e2e::Run run = Play(std::string(TO_THE_LEVEL) +
                         "+150t capture {home}/lost.png\n"
                         // the lost life's tip, closed
                         "+1t click right 400 300\n"
                         "+250t capture {home}/over.png\n"
                         "+100t click 400 300\n"
                         "+100t capture {home}/top10.png\n"
                         "+1t close\n");
    const std::vector<std::string> states = run.States();
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states[states.size() - 3], "DS_Game");
    EXPECT_EQ(states[states.size() - 2], "DS_Top10");
    EXPECT_EQ(User("Lifes"), "0");
    EXPECT_EQ(User("LastScore"), "55000");
    EXPECT_EQ(User("GameSession"), "0");
    // The default table runs from 100000 down by 10000: 55000 comes sixth.
    EXPECT_EQ(game.UsersValue("Top10", "score_4"), "60000");
    EXPECT_EQ(game.UsersValue("Top10", "score_5"), "55000");
    EXPECT_EQ(game.UsersValue("Top10", "name_5"), "Ann");
    EXPECT_EQ(game.UsersValue("Top10", "score_6"), "50000");

    ExpectPictureIn(Frame("over.png"), "scr_lost.png", 0, 0, 0.7);
}

TEST_F(Road, ABonusLevelCountsDownTurnsTheBallsFindsThemForPointsAndEndsAtTheSpecialBall) {
    Prepare(Levels({2}, Level(1, 1, {"010S"}, 2, "timer=0\nisbonuslvl=1\n") + Level(1, 2, PLAYABLE, 2)),
            Users("TimerEnabled=0\n"));
    Play(std::string(TO_THE_LEVEL) +
         // a click during the countdown finds nothing
         "+100t " + Click(0, 0) +
         "+60t capture {home}/countdown.png\n"
         "+200t capture {home}/turned.png\n"
         "+1t " + Click(0, 0) +
         "+10t " + Click(0, 1) +
         // found already: nothing
         "+10t " + Click(0, 0) +
         "+40t capture {home}/found.png\n"
         "+1t " + Click(0, 3) +
         "+200t close\n");
    // Two balls found; the special ball ended the level, which counts as done.
    EXPECT_EQ(User("LastScore"), "200");
    EXPECT_EQ(User("LevelSession"), "2");

    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        EXPECT_LT(ShareIn(Frame("countdown.png"), "_bonusgamemarker.png", 40 + 64 * c, 40), 0.5);
        ExpectPictureIn(Frame("turned.png"), "_bonusgamemarker.png", 40 + 64 * c, 40, 0.6);
    }
    ExpectPictureIn(Frame("found.png"), "field_objects/object/object00.png", 40, 40, 0.6);
    ExpectPictureIn(Frame("found.png"), "field_objects/object/object01.png", 104, 40, 0.6);
    ExpectPictureIn(Frame("found.png"), "_bonusgamemarker.png", 168, 40, 0.6);
    ExpectPictureIn(Frame("found.png"), "_bonusgamemarker.png", 232, 40, 0.6);
}

TEST_F(Road, TheLastLevelOfAnEpisodeShowsTheMapWithTheNextFlagThenTheNextEpisodeStarts) {
    Prepare(Levels({1, 1}, Level(1, 1, ONE_CLICK_WINS, 3) + Level(2, 1, PLAYABLE, 2)), Users("TimerEnabled=0\n"));
    Play(std::string(TO_THE_LEVEL) +
         "+150t " + Click(0, 2) +
         "+150t click " + PASSED_ON + "\n"
         "+60t click " + STATS_NEXT + "\n"
         "+5t move 700 300\n"
         "+55t capture {home}/map.png\n"
         "+1t click " + MAP_OK + "\n"
         "+100t capture {home}/next.png\n"
         "+1t close\n");
    EXPECT_EQ(User("LastEpisode"), "2");
    EXPECT_EQ(User("LastLevel"), "1");
    EXPECT_EQ(User("LevelSession"), "1");
    // The winning group's 100, and another 100 for any group the refill makes before the end.
    EXPECT_GE(Int(User("LastScore")), 100);
    EXPECT_EQ(Int(User("LastScore")) % 100, 0);

    // The flags of the program folder's map file: the first episode done, the second next.
    ExpectPictureIn(Frame("map.png"), "map.png", 0, 0, 0.6);
    ExpectPictureIn(Frame("map.png"), "map_p_green.png", 110 - 16, 470 - 24, 0.85);
    ExpectPictureIn(Frame("map.png"), "map_p_pos.png", 240 - 16, 390 - 24, 0.85);
    ExpectPictureIn(Frame("map.png"), "map_p_red.png", 190 - 16, 250 - 24, 0.85);
    // Episode 2's level.
    ExpectPictureIn(Frame("next.png"), "field_objects/object/object00.png", 40, 40, 0.6);
}

// Three moves, each worth one group of three (100) whatever the new balls are: the balls above
// a group differ from its colour and from each other, and holes keep the new ones apart, so
// nothing explodes after it. The first wants colour 0 (its target is 1), the second colour 1
// (target 0), the third colour 0 again; colour 2 has no move at the start; a walled-off cover
// keeps the level from being won.
const std::vector<std::string> THREE_MOVES = {
    "0.0.1.1.a",
    "1.2.0.2..",
    "00b.11a..",
    ".........",
    "0.0",
    "1.2",
    "00b",
};
constexpr int FIRST_TARGET = 2 * 22 + 2;
constexpr int THIRD_TARGET = 6 * 22 + 2;

TEST_F(Road, AGameClosedInTheMiddleOfAMoveContinuesFromTheLastRestWithNothingCountedTwice) {
    Prepare(Levels({1}, Level(1, 1, THREE_MOVES, 3, "timer=100\n")), Users("LastScore=1000\nLastResetScore=1000\n"));
    // The thrower starts with either colour: the first move is refused for colour 1, the
    // second is played either way and leaves colour 0 in the thrower; the third has just
    // started (the thrower's ball swinging to its cell) when the window closes. Under load a
    // frame may run several ticks, so the close follows the click closely.
    Play(std::string(TO_THE_LEVEL) +
         "+100t " + Click(2, 2) +
         "+60t " + Click(2, 6) +
         "+80t " + Click(6, 2) +
         "+2t close\n");
    EXPECT_EQ(User("LevelSession"), "1");
    const std::string field = User("Game_Field");
    const bool firstPlayed = SavedPlate(field, FIRST_TARGET) == 1;
    const int restScore = 1000 + 100 * (firstPlayed ? 2 : 1);
    EXPECT_EQ(Int(User("LastScore")), restScore) << field;
    EXPECT_EQ(SavedPlate(field, THIRD_TARGET), 2) << "the move under way was saved";
    EXPECT_EQ(User("Game_balltoshoot_c"), "0");
    const int timer = Int(User("Game_lvTimer"));
    EXPECT_LT(timer, 100 * TIMER_TICKS_PER_SECOND);
    EXPECT_GT(timer, 100 * TIMER_TICKS_PER_SECOND - 600);

    // Continued: the field as it was (the third target still covered, a 1 over its 0 0), and the
    // thrower's colour 0 plays the third move, once.
    Play(std::string(TO_THE_LEVEL) +
         "+100t capture {home}/resumed.png\n"
         "+1t " + Click(6, 2) +
         "+100t close\n");
    EXPECT_EQ(Int(User("LastScore")), restScore + 100);
    EXPECT_EQ(SavedPlate(User("Game_Field"), THIRD_TARGET), 1);
    const int later = Int(User("Game_lvTimer"));
    EXPECT_LT(later, timer);
    EXPECT_GT(later, timer - 400);
    ExpectPictureIn(Frame("resumed.png"), "field_objects/object/object00.png", 40, 40 + 64 * 6, 0.6);
    ExpectPictureIn(Frame("resumed.png"), "field_objects/object/object01.png", 40, 40 + 64 * 5, 0.6);
    ExpectPictureIn(Frame("resumed.png"), "field_objects/object/object01.png", 168, 40 + 64 * 6, 0.6);
}

TEST_F(Road, FocusLostInPlayPausesTicksAndSoundAndAClickAfterItsReturnPlaysOn) {
    Prepare(Levels({1}, Level(1, 1, THREE_MOVES, 3, "timer=100\n")), Users("LastScore=1000\nLastResetScore=1000\n"));
    // Under the pause screen no tick runs: the script counts milliseconds there.
    const e2e::Run run = Play(std::string(TO_THE_LEVEL) +
                         "+100t focus lost\n"
                         "+3000ms capture {home}/pause.png\n"
                         "+100ms focus gained\n"
                         "+30t click 400 300\n"
                         "+30t capture {home}/back.png\n"
                         "+1t " + Click(2, 2) +
                         "+1t " + Click(2, 6) +
                         "+100t close\n",
                         {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + Frame("sound.raw")});
    const int inGame = TickOf(run, "DS_Game"), quit = TickOf(run, "DS_Quit");
    ASSERT_GT(inGame, 0);
    // The script's own ticks in the level are 262; three seconds of ticks would be 204 more.
    EXPECT_LT(quit - inGame, 262 + 100);
    // Nor did the level's clock run while paused.
    const int used = 100 * TIMER_TICKS_PER_SECOND - Int(User("Game_lvTimer"));
    EXPECT_GT(used, 0);
    EXPECT_LE(used, (quit - inGame) * TIMER_TICKS_PER_SECOND / LOGIC_TICKS_PER_SECOND + 20);
    // Play went on: a move scored after the pause.
    EXPECT_GT(Int(User("LastScore")), 1000);

    ExpectPictureIn(Frame("pause.png"), "_pause.png", 0, 0, 0.9);
    EXPECT_LT(ShareIn(Frame("back.png"), "_pause.png", 0, 0), 0.5);

    // The sound stood still for the pause only: the music plays from the title on, and the one
    // long silence of the run is the 3.1 s under the pause screen, with sound after it again.
    // The disk driver writes at most at the real pace (less when its thread wakes late).
    const std::vector<Stretch> silences = SilentStretches(Frame("sound.raw"), 1.0);
    ASSERT_EQ(silences.size(), 2u) << "one silence and the end";
    const Stretch pause = silences[0], end = silences[1];
    EXPECT_GE(pause.length, 2.0);
    EXPECT_LE(pause.length, 4.5);
    EXPECT_GT(pause.start, 5.0);
    EXPECT_GT(end.start - (pause.start + pause.length), 1.0);
}

TEST_F(Road, TheFullScreenBoxIsKeptInTheMainFileAndClicksStillLandOnTheirCells) {
    Prepare(Levels({1}, Level(1, 1, {"00b.....a"}, 3, "timer=0\n")), Users());
    const std::string mainFile = game.DataFolder() + "/zell_game.ini";
    // The main menu's Options, the full-screen box, OK; then play a cell.
    Play(std::string("560t click 400 573\n"
                     "+100t click 175 462\n"
                     "+60t click 636 300\n"
                     "+10t click 456 451\n"
                     "+60t capture {home}/menu.png\n"
                     "+0t capture window {home}/window.png\n"
                     "+1t click 548 360\n"
                     "+80t click 320 190\n"
                     "+150t ") +
         Click(0, 2) +
         "+100t close\n");
    EXPECT_EQ(FileValue(mainFile, "Game", "Fullscreen"), "1");
    // The click's group scores 100; the random refill after it may make another group.
    const int score = Int(User("LastScore"));
    EXPECT_GE(score, 100);
    EXPECT_EQ(score % 100, 0);
    ExpectPictureIn(Frame("menu.png"), "_mm_bkg.png", 0, 0, 0.5);
    ExpectLetterboxed(Frame("window.png"), Frame("menu.png"));

    // The next start is in full screen; the box again and back to the window.
    Play("560t click 400 573\n"
         "+100t click 175 462\n"
         "+60t click 636 300\n"
         "+10t click 456 451\n"
         "+60t close\n");
    EXPECT_EQ(FileValue(mainFile, "Game", "Fullscreen"), "0");
}

}  // namespace
