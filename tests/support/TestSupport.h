#pragma once
// Helpers shared by the tests: a scratch data folder, a hand-driven clock, a recording
// listener actor, a message-box catcher, and the reset of the engine's global state that runs
// before every test.

#include "engine/scene/Actor.h"
#include "platform/win/MessageBox.h"
#include "platform/win/WinTypes.h"

#include <string>
#include <vector>

namespace test {

// A fresh folder under the system's temporary folder, removed at the end of the test. It is
// also the program folder (current folder) and the application-data root (ZELL_DATA_HOME)
// while it lives, so no test touches a real home or the source tree.
//
// With DataHomeOnly it is only the application-data root: the current folder stays where it
// is (the game rig keeps the generated data set as its program folder).
class TempFolder {
public:
    enum class Mode { ProgramAndData, DataHomeOnly };
    explicit TempFolder(Mode mode = Mode::ProgramAndData);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    void Write(const std::string& name, const std::string& content) const;
    std::string Read(const std::string& name) const;
    bool Exists(const std::string& name) const;

private:
    std::string path_;
    std::string oldCwd_;
};

// Replaces timeGetTime and Sleep while it lives; Sleep advances the clock.
class ManualClock {
public:
    explicit ManualClock(uint32_t start = 1000);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void Advance(uint32_t ms);
    void Set(uint32_t now);
    uint32_t Now() const;
    // Total milliseconds passed to Sleep.
    uint32_t Slept() const;
};

// Keeps every message it receives, in order.
class RecordingActor : public Actor {
public:
    struct Message {
        int tag, a, code, value;
        bool operator==(const Message&) const = default;
    };
    struct Mouse {
        int code, value;
        bool operator==(const Mouse&) const = default;
    };

    int OnMessage(int senderTag, int a, int code, int value) override;
    int OnMouse(int code, int value) override;
    int OnKey(int key) override;
    void Tick() override { ++ticks; }

    // The messages from children with this tag, in order.
    std::vector<Message> From(int tag) const;

    std::vector<Message> messages;
    std::vector<Mouse> mouse;
    std::vector<int> keys;
    int ticks = 0;
    int keyResult = 1;
};

// Catches every message box while it lives.
class MessageBoxCatcher {
public:
    MessageBoxCatcher();
    ~MessageBoxCatcher();
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

    std::vector<platform::MessageBoxRecord> boxes;
    std::vector<std::string> Texts() const;
};

// Puts the engine's process-wide state back to how the program started, so a test program run
// whole, in one process, behaves as each test does alone: no actor, zone, queued event, focus,
// keyboard handler, application, queued window message, loaded text or sound id left by an
// earlier test; no forced failure; the callback lists as static initialisation made them.
// Leftover actors and zones are forgotten, not deleted (they may point at an earlier test's
// destroyed locals).
void ResetEngineState();

// Kills and deletes every actor still alive, as at the program's end. Oldest first with a sweep
// after each, so every owner takes down what it owns: one sweep over all of them could delete a
// part (a dual's commands, made before the dual) ahead of the owner whose destructor kills it.
void EndAllActors();

// A captioned window (800x600 unless told) of a class of its own (registered once), for device
// tests.
HWND MakeDeviceWindow(const char* className, int width = 800, int height = 600);

// Makes ResetEngineState run before every test (the test programs' main calls it).
void ResetEngineStateBeforeEachTest();

}  // namespace test
