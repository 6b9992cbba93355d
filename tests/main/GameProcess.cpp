/*
 * Starts the program as a child process with a built environment and reports how it ended and
 * which states it went through. Spawn writes the script into the home folder, picks the trace
 * file's name and launches the child; Wait polls until it ends or the time is up, then reads the
 * trace. Both derive the file names from the run counter, so a run has to be waited for before the
 * same object spawns the next one.
 */
#include "GameProcess.h"

#include "platform/win/IniFile.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <thread>

extern char** environ;

namespace e2e {

namespace {

// What the program is given of the test's own environment: the rest is the run's.
bool Passed(const std::string& v) {
    // Entries ending in '=' match one variable exactly; the others match a whole family, such as
    // any name starting with MESA_.
    for (const char* prefix : {"HOME=", "PATH=", "XDG_RUNTIME_DIR=", "LIBGL_", "MESA_", "GALLIUM_", "LP_NUM_THREADS=",
                               "ASAN_", "UBSAN_", "LSAN_"})
        if (v.rfind(prefix, 0) == 0) return true;
    return false;
}

}  // namespace

std::vector<std::string> Run::States() const {
    std::vector<std::string> out;
    for (const std::string& line : trace) {
        // "500 DS_Title" gives "DS_Title"; a line without a space is kept whole.
        size_t space = line.find(' ');
        out.push_back(space == std::string::npos ? line : line.substr(space + 1));
    }
    return out;
}

GameProcess::GameProcess() : home_(test::TempFolder::Mode::DataHomeOnly) {}

std::string GameProcess::DataFolder() const { return home_ / "Kestrelworks/Zell_Game"; }

void GameProcess::WriteData(const std::string& name, const std::string& text) const {
    home_.Write("Kestrelworks/Zell_Game/" + name, text);
}

std::string GameProcess::ReadData(const std::string& name) const {
    return home_.Read("Kestrelworks/Zell_Game/" + name);
}

std::string GameProcess::UsersValue(const std::string& section, const std::string& key) const {
    char buf[4096] = {};
    const std::string file = DataFolder() + "/zell_users.ini";
    // The default text lets a test tell an absent key from one that is present but empty.
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "<missing>", buf, sizeof buf, file.c_str());
    return buf;
}

int GameProcess::Spawn(const std::string& script, const std::vector<std::string>& extraEnv) {
    // Counted up before use, so the first run's files are run1.script and run1.trace.
    const int run = ++runs_;
    const std::string scriptFile = home_ / ("run" + std::to_string(run) + ".script");
    const std::string traceFile = home_ / ("run" + std::to_string(run) + ".trace");
    home_.Write("run" + std::to_string(run) + ".script", script);
    std::vector<std::string> env = {
        "SDL_VIDEODRIVER=offscreen",
        "SDL_AUDIODRIVER=dummy",
        "ZELL_DATA_HOME=" + home_.Path(),
        "ZELL_INPUT_SCRIPT=" + scriptFile,
        "ZELL_STATE_TRACE=" + traceFile,
    };
    for (char** e = environ; *e; ++e)
        if (Passed(*e)) env.emplace_back(*e);
    for (const std::string& e : extraEnv) {
        // The '=' stays in the name, so replacing "A=" leaves "AB=" alone. Erasing first leaves a
        // single entry per name, with the caller's value winning over the ones above.
        const std::string name = e.substr(0, e.find('=') + 1);
        std::erase_if(env, [&](const std::string& v) { return v.rfind(name, 0) == 0; });
        env.push_back(e);
    }

    const std::string program = ZELL_BINARY_DIR "/zell";
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), nullptr};
    std::vector<char*> envp;
    // These pointers refer to the strings inside env, which must not change until posix_spawn has
    // returned.
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);

    // The program reads its data from the current folder, as `make play` starts it.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The folder changes in the child only; the test keeps its own.
    posix_spawn_file_actions_addchdir_np(&actions, ZELL_BINARY_DIR "/run");
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        ADD_FAILURE() << "could not start " << program;
        return -1;
    }
    return pid;
}

Run GameProcess::Wait(int pid, int seconds) {
    Run out;
    // A failed Spawn gives -1, which waitpid and kill would take to mean many processes; the
    // result keeps status -1 and an empty trace.
    if (pid <= 0) return out;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        int status = 0;
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            // Exit code 3 gives 3; death by signal 11 gives 139.
            out.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            out.status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Read only once the child is gone, and also after a timeout, so a stopped run still shows how
    // far it came.
    std::istringstream in(home_.Read("run" + std::to_string(runs_) + ".trace"));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.trace.push_back(line);
    return out;
}

Run GameProcess::Play(const std::string& script, int seconds, const std::vector<std::string>& extraEnv) {
    return Wait(Spawn(script, extraEnv), seconds);
}

}  // namespace e2e
