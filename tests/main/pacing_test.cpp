// The real program, started as `make play` starts it (from its program folder), headless, under
// an input script that moves and clicks while it runs: with the message pump waiting between
// ticks, no tick may be lost (frames keep coming every 15 ms, the interval of 68 ticks a
// second) nor doubled (no two frames closer than that), and every tick is drawn.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// A sanitized build runs several times slower, and frames that take long lose ticks.
constexpr double LOSS_ALLOWED = 0.15;
#else
constexpr double LOSS_ALLOWED = 0.05;
#endif

// The numbers of the line that ZELL_RUN_STATS asks for, by name.
std::map<std::string, double> ParseStats(const std::string& text) {
    std::map<std::string, double> out;
    const size_t at = text.rfind("zell run:");
    if (at == std::string::npos) return out;
    std::istringstream in(text.substr(at + 9, text.find('\n', at) - at - 9));
    std::string name;
    double value = 0;
    while (in >> name >> value) out[name] = value;
    return out;
}

// Runs the program with the script; its exit status (-1 when it had to be stopped).
int RunProgram(const test::TempFolder& folder, const std::string& script, std::string& errors,
               const std::vector<std::string>& extra = {}) {
    folder.Write("pacing.script", script);
    const std::string errFile = folder / "stderr.txt";
    std::vector<std::string> env = {
        "SDL_VIDEODRIVER=offscreen",      "SDL_AUDIODRIVER=dummy",
        "ZELL_DATA_HOME=" + folder.Path(), "ZELL_INPUT_SCRIPT=" + (folder / "pacing.script"),
        "ZELL_RUN_STATS=1",               "ZELL_RUN_STATS_AFTER_MS=2500",
    };
    env.insert(env.end(), extra.begin(), extra.end());
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (v.rfind("HOME=", 0) == 0 || v.rfind("PATH=", 0) == 0 || v.rfind("XDG_RUNTIME_DIR=", 0) == 0 ||
            v.rfind("LIBGL_", 0) == 0 || v.rfind("MESA_", 0) == 0 || v.rfind("LP_", 0) == 0 ||
            v.rfind("ASAN_", 0) == 0 || v.rfind("UBSAN_", 0) == 0)
            env.push_back(v);
    }
    const std::string program = std::string(ZELL_BINARY_DIR) + "/zell";
    const std::string run = std::string(ZELL_BINARY_DIR) + "/run";
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), nullptr};
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, run.c_str());
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -2;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    int result = -1;
    for (;;) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    errors = folder.Read("stderr.txt");
    return result;
}

}  // namespace

TEST(ProgramPacing, TheWaitingLoopNeitherLosesNorDoublesTicks) {
    const std::string program = std::string(ZELL_BINARY_DIR) + "/zell";
    ASSERT_TRUE(std::filesystem::exists(program)) << program << " is not built";
    test::TempFolder folder;
    // Moves and clicks in an empty corner of every screen while it runs, then closes.
    std::string script;
    for (int i = 0; i < 12; ++i)
        script += "+20t move " + std::to_string(5 + i) + " 590\n+3t click left " + std::to_string(5 + i) + " 590\n";
    script += "+40t close\n";
    std::string errors;
    ASSERT_EQ(RunProgram(folder, script, errors), 0) << errors;
    const std::map<std::string, double> stats = ParseStats(errors);
    ASSERT_FALSE(stats.empty()) << "no statistics line in:\n" << errors;
    const double counted = stats.at("at-gap") + stats.at("shorter") + stats.at("longer");
    ASSERT_GT(counted, 60) << errors;
    // Frames come with ticks, 15 ms apart: the tick gate's interval at 68 ticks a second.
    EXPECT_EQ(stats.at("gap-ms"), 15) << errors;
    // No more ticks than the gate allows (a doubled tick)...
    constexpr double RATE = 1000.0 / 15.0;
    EXPECT_LE(stats.at("ticks/s"), RATE * 1.01) << errors;
    // A frame shown late makes one gap longer and the next shorter; a tick of its own (doubled)
    // would come with no longer gap before it.
    EXPECT_LE(stats.at("shorter"), stats.at("longer") + 2) << errors;
    // Every tick drawn (a few frames more for the window's own redraws).
    EXPECT_GE(stats.at("presents"), stats.at("ticks")) << errors;
    EXPECT_LE(stats.at("presents"), stats.at("ticks") + 5) << errors;

    // ...and hardly fewer: waking late would lose the millisecond for good. A machine busy with
    // other work delays frames whatever the loop does; then the same run with the loop
    // spinning, as it did before it waited, tells what this machine allows at the moment (a
    // sleeper is woken later there than a spinner is let run, so a little more is allowed).
    if (stats.at("ticks/s") >= RATE * (1.0 - LOSS_ALLOWED)) return;
    std::string spinning;
    ASSERT_EQ(RunProgram(folder, script, spinning, {"ZELL_IDLE_WAIT=0"}), 0) << spinning;
    const std::map<std::string, double> busy = ParseStats(spinning);
    ASSERT_FALSE(busy.empty()) << spinning;
    EXPECT_GE(stats.at("ticks/s"), busy.at("ticks/s") * (1.0 - 2 * LOSS_ALLOWED))
        << "waiting:\n" << errors << "\nspinning:\n" << spinning;
}
