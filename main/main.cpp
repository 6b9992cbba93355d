// The program's entry: the same sequence the application framework runs on every platform.
//
// Until the game's screens plug in their own callbacks, the program is the bare engine: it
// starts the way the game will (window description, data folder, main settings file; renderer,
// engine, logic rate, sound) and shows the engine's empty window until it is closed.
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/app/Settings.h"
#include "engine/render/Gfx.h"
#include "engine/scene/LogicTick.h"
#include "engine/sound/Sound.h"
#include "platform/win/WinTypes.h"

#include <string>

namespace {

constexpr int GAME_TICKS_PER_SECOND = 68;

int EnginePreInit() {
    if (!Gfx_DescribeWindow()) return 0;
    SetDataFolder("\\Kestrelworks\\Zell_Game\\");
    SelectIniFile("zell_game.ini", true);
    return 1;
}

int EngineInit() {
    if (!Gfx_Initialise()) return 0;
    StartEngine();
    SetTicksPerSecond(GAME_TICKS_PER_SECOND);
    InitSound();
    return 1;
}

int EngineFrameCallback() { return EngineFrame() ? 1 : 0; }

int EngineShutdown() {
    ShutdownSound();
    StopEngine();
    Gfx_Shutdown();
    return 1;
}

Application ApplicationInstance(EnginePreInit, EngineInit, EngineFrameCallback, EngineShutdown, nullptr);

}  // namespace

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    // WinMain answers 1 after a full run and 0 when it stopped early (no window, a start-up
    // callback refused, or another copy already runs); a shell wants 0 for the normal case.
    return WinMain(nullptr, nullptr, commandLine.data(), SW_SHOWNORMAL) == 1 ? 0 : 1;
}
