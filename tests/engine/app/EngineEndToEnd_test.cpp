// The whole engine run as a program: this test starts its own executable again as a small
// engine-only application (the DirectInput keyboard, the renderer, the engine, sound, the
// message loop), headless, with an input script that moves over a scene of mouse zones, clicks
// and types; the program writes down every event its actors received, and the test reads it.
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/app/Settings.h"
#include "engine/input/InputZone.h"
#include "engine/input/KeyboardFocus.h"
#include "engine/render/Gfx.h"
#include "engine/scene/Actor.h"
#include "engine/scene/LogicTick.h"
#include "engine/scene/Sprite.h"
#include "engine/sound/Sound.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace F = InputZoneFlags;

constexpr const char* REPORT_VARIABLE = "ZELL_PROBE_REPORT";

// ---- The probe program ---------------------------------------------------------------------

class ZoneBox : public Sprite {
public:
    ZoneBox(int x, int y, int w, int h, int layer) : w_(w), h_(h) {
        SetLayer(layer);
        SetPos(x, y);
    }
    void Draw(Rect) override {}
    Rect GetBounds() override { return Rect(GetX(), GetY(), GetX() + w_ - 1, GetY() + h_ - 1); }

private:
    int w_, h_;
};

// Receives the scene's mouse events and every key; writes them down as lines of text.
class Probe : public Actor {
public:
    int OnMouse(int code, int value) override {
        lines.push_back("mouse " + std::to_string(value) + " " + std::to_string(code));
        return 1;
    }
    int OnKey(int code) override {
        lines.push_back("key " + std::to_string(code));
        return 1;
    }
    std::vector<std::string> lines;
};

Probe* probe = nullptr;
std::vector<std::unique_ptr<ZoneBox>> scene;
int frames = 0;

int ProbePreInit() {
    if (!Gfx_DescribeWindow()) return 0;
    // Our own caption: another copy of the suite may be running this test at the same time.
    std::snprintf(CurrentApplication->caption, sizeof CurrentApplication->caption, "engine probe %d", ::getpid());
    SetDataFolder("\\Kestrelworks\\Zell_Game\\");
    SelectIniFile("zell_game.ini", true);
    return 1;
}

int ProbeInit() {
    if (!Gfx_Initialise()) return 0;
    StartEngine();
    SetTicksPerSecond(68);
    InitSound();
    probe = new Probe;
    SetKeyboardHandler(probe);
    // A: opaque, hover and left button (value 1), over B: moves and the left press (value 2),
    // and apart from both a button (value 3) with the widgets' mask.
    scene.push_back(std::make_unique<ZoneBox>(100, 100, 100, 100, 20));
    scene.back()->SetInputZone(F::OPAQUE | F::ENTER | F::LEAVE | F::LEFT_DOWN | F::LEFT_UP, probe, 1);
    scene.push_back(std::make_unique<ZoneBox>(150, 150, 200, 100, 10));
    scene.back()->SetInputZone(F::ENTER | F::LEAVE | F::LEFT_DOWN, probe, 2);
    scene.push_back(std::make_unique<ZoneBox>(400, 300, 100, 40, 10));
    scene.back()->SetInputZone(0x41E, probe, 3);
    return 1;
}

int ProbeFrame() {
    ++frames;
    return EngineFrame() ? 1 : 0;
}

int ProbeShutdown() {
    if (const char* path = std::getenv(REPORT_VARIABLE)) {
        std::ofstream out(path);
        if (probe)
            for (const std::string& line : probe->lines) out << line << "\n";
        out << "ticks " << (GetTickCounter() > 0 ? "some" : "none") << "\n";
    }
    scene.clear();
    if (probe) probe->Kill();
    ShutdownSound();
    StopEngine();
    Gfx_Shutdown();
    return 1;
}

// ---- Starting it -----------------------------------------------------------------------------

std::string SelfPath() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    buf[n] = 0;
    return buf;
}

// Runs the probe headless with the script; its exit status, or -1 when it had to be stopped.
int RunProbe(const test::TempFolder& folder, const std::string& script, const std::string& report) {
    folder.Write("probe.script", script);
    std::vector<std::string> env = {
        "SDL_VIDEODRIVER=offscreen",
        "SDL_AUDIODRIVER=dummy",
        "ZELL_DATA_HOME=" + folder.Path(),
        "ZELL_INPUT_SCRIPT=" + (folder / "probe.script"),
        std::string(REPORT_VARIABLE) + "=" + report,
        "ZELL_CAPTURE_PNG=" + (folder / "frame.png"),
        "ZELL_CAPTURE_FRAME=3",
    };
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (v.rfind("HOME=", 0) == 0 || v.rfind("PATH=", 0) == 0 || v.rfind("XDG_RUNTIME_DIR=", 0) == 0 ||
            v.rfind("LIBGL_", 0) == 0 || v.rfind("MESA_", 0) == 0 || v.rfind("ASAN_", 0) == 0 ||
            v.rfind("UBSAN_", 0) == 0)
            env.push_back(v);
    }
    std::string self = SelfPath();
    std::string filter = "--gtest_filter=EngineEndToEnd.ProbeProgram";
    std::vector<char*> argv = {self.data(), filter.data(), nullptr};
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -2;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        int status = 0;
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string Mouse(int value, int code) { return "mouse " + std::to_string(value) + " " + std::to_string(code); }
std::string Key(int code) { return "key " + std::to_string(code); }

}  // namespace

// The probe itself: runs only when the test below starts this executable for it.
TEST(EngineEndToEnd, ProbeProgram) {
    if (!std::getenv(REPORT_VARIABLE)) GTEST_SKIP() << "started by EngineEndToEnd.ScriptedSessionReachesTheScene";
    Application app(ProbePreInit, ProbeInit, ProbeFrame, ProbeShutdown, nullptr);
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, SW_SHOWNORMAL), 1);
    EXPECT_GT(frames, 0);
}

TEST(EngineEndToEnd, ScriptedSessionReachesTheScene) {
    test::TempFolder folder;
    const std::string report = folder / "report.txt";
    const std::string script =
        "# into A (over B), click, out through B, over the button\n"
        "200ms move 150 150\n"
        "+5t click left 160 160\n"
        "+5t move 300 200\n"
        "+5t move 600 500\n"
        "+5t type h\xC3\xA9\n"
        "+5t key enter\n"
        "+5t key a\n"
        "+5t keydown backspace\n"
        "+5t keyup backspace\n"
        // A quick double click on the button: its second press reaches no button...
        "+5t dblclick left 450 320\n"
        // ...while a second click after the double-click time is a press again.
        "+700ms click left 450 320\n"
        "+5t close\n";
    ASSERT_EQ(RunProbe(folder, script, report), 0) << "the probe program failed";
    const std::vector<std::string> want = {
        Mouse(1, F::ENTER),      // A is opaque over B: B gets nothing
        Mouse(1, F::LEFT_DOWN),  // the opaque A takes the press
        Mouse(1, F::LEFT_UP),
        Mouse(1, F::LEAVE),  // (300, 200) is in B only
        Mouse(2, F::ENTER),
        Mouse(2, F::LEAVE),
        Key(0x68), Key(0xE9),            // "hé" in Windows-1252
        Key(0x10D), Key(13), Key(0x20D),  // Enter: press, its character, release
        Key(0x141), Key(0x241),          // A without text: press and release only
        Key(0x108), Key(8), Key(0x208),  // Backspace
        Mouse(3, F::ENTER),
        Mouse(3, F::LEFT_DOWN), Mouse(3, F::LEFT_UP),  // first press, then the double click...
        Mouse(3, F::LEFT_UP),                          // ...of which only the release arrives
        Mouse(3, F::LEFT_DOWN), Mouse(3, F::LEFT_UP),  // the slow click
        "ticks some",
    };
    EXPECT_EQ(Lines(folder.Read("report.txt")), want);
    EXPECT_TRUE(folder.Exists("frame.png")) << "no frame was drawn and captured";
}
