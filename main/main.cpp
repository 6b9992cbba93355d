// The program's entry. The game's start-up, frame and shutdown steps are the game library's
// (game/shell/GameCallbacks); the one Application object that runs them lives here, so test
// programs that link the game get none.
#include "engine/app/Application.h"
#include "game/shell/GameCallbacks.h"
#include "platform/gfx/RunStats.h"
#include "platform/win/WinTypes.h"

#include <string>

Application ApplicationInstance(GamePreInit, GameInit, GameFrame, GameShutdown, nullptr);

int main(int argc, char** argv) {
    platform::ArmRunStats();
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    // WinMain answers 1 after a full run and 0 when it stopped early (no window, a start-up
    // callback refused, or another copy already runs); a shell wants 0 for the normal case.
    return WinMain(nullptr, nullptr, commandLine.data(), SW_SHOWNORMAL) == 1 ? 0 : 1;
}
