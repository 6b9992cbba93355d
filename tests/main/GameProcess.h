#pragma once
// Runs the real program the way `make play` starts it: build/zell from its program folder
// (build/run), headless on offscreen GL, with a data home of the test's own, an input script,
// and the state trace. What it leaves behind (the users file, captured frames, the trace) is
// read afterwards.

#include "TestSupport.h"

#include <string>
#include <vector>

namespace e2e {

struct Run {
    int status = -1;  // exit status; -1 when it had to be stopped; 128 + n for a signal
    std::vector<std::string> trace;  // "tick name" lines of the state trace
    // The state names of the trace, in order.
    std::vector<std::string> States() const;
};

class GameProcess {
public:
    GameProcess();

    // The data home the program keeps its files in; the same for every run of this object.
    const test::TempFolder& Home() const { return home_; }
    std::string DataFolder() const;  // <home>/Kestrelworks/Zell_Game
    void WriteData(const std::string& name, const std::string& text) const;
    std::string ReadData(const std::string& name) const;
    // A value of the users file, as written.
    std::string UsersValue(const std::string& section, const std::string& key) const;

    // Starts the program with this input script and waits for it to end (at most `seconds`).
    // Extra environment entries ("NAME=value") are added to the run's own.
    Run Play(const std::string& script, int seconds = 60, const std::vector<std::string>& extraEnv = {});
    // Starts the program without waiting; Wait collects it.
    int Spawn(const std::string& script, const std::vector<std::string>& extraEnv = {});
    Run Wait(int pid, int seconds);

    // A file of the home folder (captured frames are written there).
    std::string Path(const std::string& name) const { return home_ / name; }

private:
    test::TempFolder home_;
    int runs_ = 0;
};

}  // namespace e2e
