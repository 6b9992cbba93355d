/*
 * Gives engine tests a controlled world: a process-wide reset before each test, a hand-set clock,
 * a scratch folder, recorded actor events and caught message boxes. A gtest listener saves the
 * engine's callback lists once at program start, and each reset relinks them from that copy. The
 * clock and the message-box catcher install plain functions in the platform layer, so their state
 * sits in file-level variables and one of each should live at a time. Constructors install and
 * destructors uninstall, so a helper's scope is the span of its effect.
 */
#include "TestSupport.h"

#include "engine/app/Application.h"
#include "engine/app/CallbackNode.h"
#include "engine/input/InputEventRing.h"
#include "engine/input/InputMessageHook.h"
#include "engine/input/InputZone.h"
#include "engine/input/KeyboardFocus.h"
#include "engine/input/KeyboardState.h"
#include "engine/scene/Actor.h"
#include "engine/scene/LogicTick.h"
#include "engine/sound/Sound.h"
#include "engine/text/LocalizedTexts.h"
#include "platform/input/DirectInput.h"
#include "platform/win/Clock.h"
#include "platform/win/FileFaults.h"
#include "platform/win/IniFile.h"
#include "platform/win/ReportOnce.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace actor_registry_detail {
std::vector<Actor*>& Actors();
}

namespace test {

void EndAllActors() {
    // The scan starts afresh after every kill, because the sweep changes the registry's list and
    // destructors may kill further actors. Merging first brings in actors still pending, including
    // those made during the last sweep. The loop ends when no actor in the list is alive.
    for (;;) {
        MergePendingActors();
        Actor* oldest = nullptr;
        for (Actor* actor : actor_registry_detail::Actors())
            if (!actor->IsDead()) {
                oldest = actor;
                break;
            }
        if (!oldest) break;
        oldest->Kill();
        DeleteDeadActors();
    }
}

namespace {
// Shared by every ManualClock, since the platform takes bare function pointers that carry no
// object.
uint32_t clockNow = 1000;
uint32_t clockSlept = 0;
DWORD FakeNow() { return clockNow; }
// Returns at once: from 1000, a sleep of 15 leaves the clock at 1015 and the slept total at 15.
void FakeSleep(DWORD ms) {
    clockNow += ms;
    clockSlept += ms;
}
MessageBoxCatcher* activeCatcher = nullptr;

// The callback lists as they stood when the program started: the nodes static initialisation
// linked (the keyboard's), with what each held. Nodes a test linked later are dropped from the
// lists, not freed: some are a test's own locals.
struct SavedNode {
    // The node's address and a copy of its contents: the address matters because restoring writes
    // into the original object, which other code may refer to.
    CallbackNode* node;
    CallbackNode saved;
};
std::array<CallbackNode**, 5> CallbackLists() {
    return {&PreInitList, &InitList, &FrameList, &ShutdownList, &MessageHookList};
}
std::array<std::vector<SavedNode>, 5> startLists;
bool startListsTaken = false;

// Must run once, after static initialisation: a second run would append the same nodes again, and
// restoring would then link them in a circle.
void TakeStartLists() {
    auto lists = CallbackLists();
    for (size_t i = 0; i < lists.size(); ++i)
        for (CallbackNode* n = *lists[i]; n; n = n->next) startLists[i].push_back({n, *n});
    startListsTaken = true;
}

void RestoreStartLists() {
    auto lists = CallbackLists();
    for (size_t i = 0; i < lists.size(); ++i) {
        // Built from the tail so each node's successor is already known. For a start list A, B: B
        // gets a null next, A gets B, and the head becomes A. A list that started empty ends with
        // a null head.
        CallbackNode* next = nullptr;
        for (auto it = startLists[i].rbegin(); it != startLists[i].rend(); ++it) {
            *it->node = it->saved;
            it->node->next = next;
            next = it->node;
        }
        *lists[i] = next;
    }
}

class EngineStateReset : public ::testing::EmptyTestEventListener {
    void OnTestProgramStart(const ::testing::UnitTest&) override { TakeStartLists(); }
    // Before the fixture is built, so what the fixture sets up stays.
    void OnTestStart(const ::testing::TestInfo&) override { ResetEngineState(); }
};
}  // namespace

void ResetEngineState() {
    ForgetAllActorsForTests();
    SetTicksPerSecond(0);
    SetTimeShiftEnabled(false);
    LastTickTime = 0;
    TickCounter = 0;
    ForgetAllInputZonesForTests();
    ResetKeyboardFocusForTests();
    TheInputEventRing().Clear();
    MousePosition = MousePositionState{};
    std::memset(KeyboardState, 0, sizeof KeyboardState);
    CurrentApplication = nullptr;
    ResetMainWindowStateForTests();
    // The lists first: the input hook's node is then already out, and nothing walks the nodes
    // an earlier test linked (some were its locals).
    if (startListsTaken) RestoreStartLists();
    SetInputMode(0);
    ForgetLocalizedTextsForTests();
    ForgetSoundIdsForTests();
    platform::SetDirectInputFailure(platform::DirectInputFailure::None);
    platform::SetWindowCreationFails(false);
    platform::ClearMessageQueue();
    platform::SetIdleDeadline(nullptr);
    platform::ForgetReports();
    // A test that failed inside a batch or left a fault armed does not pass them on.
    while (platform::IniBatchOpen()) platform::EndIniBatch(false);
    platform::WaitForIniWrites();
    platform::ClearFileFaults();
}

// Call before RUN_ALL_TESTS, or the listener misses the program start that saves the lists. gtest
// owns and deletes the listener.
void ResetEngineStateBeforeEachTest() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EngineStateReset);
}

TempFolder::TempFolder(Mode mode) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zell-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back(0);
    if (!::mkdtemp(buf.data())) ADD_FAILURE() << "mkdtemp failed";
    path_ = buf.data();
    if (mode == Mode::ProgramAndData) {
        oldCwd_ = std::filesystem::current_path().string();
        std::filesystem::current_path(path_);
    }
    ::setenv("ZELL_DATA_HOME", path_.c_str(), 1);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // Leaves the folder before removing it. An empty old path means the current folder was never
    // changed. The error-code overloads keep the destructor from throwing.
    if (!oldCwd_.empty()) std::filesystem::current_path(oldCwd_, ec);
    std::filesystem::remove_all(path_, ec);
    ::unsetenv("ZELL_DATA_HOME");
}

// Replaces an existing file and makes missing parent folders. Binary mode keeps line ends as
// given.
void TempFolder::Write(const std::string& name, const std::string& content) const {
    std::filesystem::path p = std::filesystem::path(path_) / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << content;
}

// A missing file reads as "", just like an empty one; Exists tells them apart.
std::string TempFolder::Read(const std::string& name) const {
    std::ifstream in(std::filesystem::path(path_) / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TempFolder::Exists(const std::string& name) const {
    return std::filesystem::exists(std::filesystem::path(path_) / name);
}

ManualClock::ManualClock(uint32_t start) {
    clockNow = start;
    clockSlept = 0;
    platform::SetClock(FakeNow, FakeSleep);
}

// Null pointers hand time back to the platform's own clock, not to an earlier ManualClock.
ManualClock::~ManualClock() { platform::SetClock(nullptr, nullptr); }

// Moves time without counting as sleep. The sum wraps at 32 bits: 15 ms past 0xFFFFFFFA is 9.
void ManualClock::Advance(uint32_t ms) { clockNow += ms; }
void ManualClock::Set(uint32_t now) { clockNow = now; }
uint32_t ManualClock::Now() const { return clockNow; }
uint32_t ManualClock::Slept() const { return clockSlept; }

int RecordingActor::OnMessage(int senderTag, int a, int code, int value) {
    messages.push_back({senderTag, a, code, value});
    return 1;
}

int RecordingActor::OnMouse(int code, int value) {
    mouse.push_back({code, value});
    return 1;
}

int RecordingActor::OnKey(int key) {
    keys.push_back(key);
    // The test picks this answer through keyResult, whereas messages and mouse events are always
    // answered with 1.
    return keyResult;
}

std::vector<RecordingActor::Message> RecordingActor::From(int tag) const {
    std::vector<Message> out;
    for (const Message& m : messages)
        if (m.tag == tag) out.push_back(m);
    return out;
}

MessageBoxCatcher::MessageBoxCatcher() {
    // The hook captures nothing and finds its catcher through this pointer, so the newest catcher
    // receives the boxes.
    activeCatcher = this;
    platform::SetMessageBoxHook([](const platform::MessageBoxRecord& r) {
        if (activeCatcher) activeCatcher->boxes.push_back(r);
        return true;
    });
}

MessageBoxCatcher::~MessageBoxCatcher() {
    platform::SetMessageBoxHook(nullptr);
    activeCatcher = nullptr;
}

std::vector<std::string> MessageBoxCatcher::Texts() const {
    std::vector<std::string> out;
    for (const auto& b : boxes) out.push_back(b.text);
    return out;
}

HWND MakeDeviceWindow(const char* className, int width, int height) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = className;
    RegisterClassA(&wc);  // a class already registered serves as well
    return CreateWindowExA(0, className, className, WS_CAPTION, 0, 0, width, height, nullptr, nullptr, nullptr,
                           nullptr);
}

}  // namespace test
