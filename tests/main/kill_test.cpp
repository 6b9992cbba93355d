// The real program killed (SIGKILL, as a crash or a power cut ends it) at random moments of a
// scripted play-through of two won levels: the users file is always a whole file, and once a
// level has been won the file never says less. The rounds run side by side, each in its own
// data home, so the start-up before the level (the logos) is paid only once per batch.
#include "PlayScript.h"

#include "platform/win/IniFile.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace e2e;
using Clock = std::chrono::steady_clock;

// One click clears the last cover (the thrower holds colour 0, whose only move is at (0, 2)).
const std::vector<std::string> ONE_CLICK_WINS = {"00b"};
const std::vector<std::string> PLAYABLE = {"00100.....a"};
// The statistics panel's "Next level"; a click the thrower passes on (closes the level-won pop-up).
const char* const STATS_NEXT = "228 363";
const char* const PASSED_ON = "4 596";

constexpr int ROUNDS = 20;
constexpr int AT_ONCE = 10;
// The kills fall this long after level 1 is in play: past both wins (about 560 ticks later),
// before the script closes the program.
constexpr auto KILL_SPREAD = std::chrono::milliseconds(9500);
constexpr auto BATCH_DEADLINE = std::chrono::seconds(90);

// Captures mark how far a run got: "won1" is taken well after level 1 was won, "won2" after
// level 2. The close comes long after the last kill is due.
std::string Script() {
    return std::string(TO_THE_LEVEL) +
           "+100t capture {home}/playing.png\n"
           "+50t click " + Cell(0, 2) + "\n"
           "+140t capture {home}/won1.png\n"
           "+10t click " + PASSED_ON + "\n"
           "+60t click " + STATS_NEXT + "\n"
           "+150t click " + Cell(0, 2) + "\n"
           "+140t capture {home}/won2.png\n"
           "+10t click " + PASSED_ON + "\n"
           "+600t close\n";
}

// Every line a section or a key with its value, the last one ended; the player and the keys
// that say where the game stands present; a saved field of whole cells.
::testing::AssertionResult WholeUsersFile(const std::string& text) {
    if (text.empty() || text.back() != '\n') return ::testing::AssertionFailure() << "cut short";
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const bool section = line.size() > 2 && line.front() == '[' && line.back() == ']';
        const size_t eq = line.find('=');
        if (!section && (eq == std::string::npos || eq == 0))
            return ::testing::AssertionFailure() << "line \"" << line << "\"";
    }
    const test::TempFolder scratch(test::TempFolder::Mode::DataHomeOnly);
    scratch.Write("users.ini", text);
    const std::string file = scratch / "users.ini";
    auto value = [&](const char* section, const char* key) {
        char buf[65536] = {};
        GetPrivateProfileStringA(section, key, "<missing>", buf, sizeof buf, file.c_str());
        return std::string(buf);
    };
    if (value("User", "CountUser") != "1" || value("User0", "Name") != "Ann")
        return ::testing::AssertionFailure() << "the player is gone";
    for (const char* key : {"GameSession", "LevelSession", "LastEpisode", "LastLevel", "Lifes", "LastScore"})
        if (value("User0", key) == "<missing>") return ::testing::AssertionFailure() << key << " missing";
    const std::string field = value("User0", "Game_Field");
    if (field != "<missing>") {
        std::istringstream numbers(field);
        int count = 0;
        for (long n; numbers >> n;) ++count;
        if (count % 4 != 0) return ::testing::AssertionFailure() << "a field of " << count << " numbers";
    }
    return ::testing::AssertionSuccess();
}

// The levels the file counts as won: those before LastLevel, and LastLevel itself once its
// level-won pop-up or statistics were reached.
int WonLevels(const GameProcess& game) {
    if (game.UsersValue("User0", "GameSession") != "1") return 0;
    const int level = Int(game.UsersValue("User0", "LastLevel"));
    const int session = Int(game.UsersValue("User0", "LevelSession"));
    return level - 1 + (session == 2 || session == 3 ? 1 : 0);
}

struct Round {
    GameProcess game;
    int pid = -1;
    Clock::duration delay{};
    Clock::time_point killAt{};
    bool playing = false, done = false;
    Run run;
};

TEST(Kill, AKillAtAnyMomentOfTwoWonLevelsLeavesAWholeUsersFileNeverBehindTheLastWin) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> within(0.0, 1.0);
    const std::string levels = Levels({3}, Level(1, 1, ONE_CLICK_WINS, 3, "timer=30\n") +
                                               Level(1, 2, ONE_CLICK_WINS, 3, "timer=30\n") + Level(1, 3, PLAYABLE, 2));
    int afterAWin = 0;
    for (int first = 0; first < ROUNDS; first += AT_ONCE) {
        std::vector<std::unique_ptr<Round>> rounds;
        for (int i = first; i < first + AT_ONCE; ++i) {
            auto r = std::make_unique<Round>();
            // Spread over the whole stretch, one slice per round, at a random place in it.
            r->delay = std::chrono::duration_cast<Clock::duration>(KILL_SPREAD * ((i + within(random)) / ROUNDS));
            r->game.WriteData("zell_levels.ini", levels);
            r->game.WriteData("zell_users.ini", Users());
            r->pid = r->game.Spawn(Expand(Script(), r->game.Home().Path()));
            ASSERT_GT(r->pid, 0);
            rounds.push_back(std::move(r));
        }
        const Clock::time_point deadline = Clock::now() + BATCH_DEADLINE;
        for (int left = AT_ONCE; left > 0;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            for (auto& r : rounds) {
                if (r->done) continue;
                const Clock::time_point now = Clock::now();
                if (!r->playing && std::filesystem::exists(r->game.Path("playing.png"))) {
                    r->playing = true;
                    r->killAt = now + r->delay;
                }
                if ((r->playing && now >= r->killAt) || now > deadline) {
                    ::kill(r->pid, SIGKILL);
                    r->run = r->game.Wait(r->pid, 10);
                    r->done = true;
                    --left;
                }
            }
        }
        for (size_t i = 0; i < rounds.size(); ++i) {
            Round& r = *rounds[i];
            const std::string what = "round " + std::to_string(first + static_cast<int>(i)) + ", killed " +
                                     std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(r.delay).count()) +
                                     " ms into play";
            SCOPED_TRACE(what);
            ASSERT_TRUE(r.playing) << "level 1 never came";
            EXPECT_EQ(r.run.status, 128 + SIGKILL);
            const std::string users = r.game.ReadData("zell_users.ini");
            EXPECT_TRUE(WholeUsersFile(users)) << users;
            const int won = std::filesystem::exists(r.game.Path("won2.png"))   ? 2
                            : std::filesystem::exists(r.game.Path("won1.png")) ? 1
                                                                                : 0;
            EXPECT_GE(WonLevels(r.game), won) << users;
            afterAWin += won > 0;
        }
    }
    // The kills reached past the wins, or nothing above was shown.
    EXPECT_GT(afterAWin, 0);
}

}  // namespace
