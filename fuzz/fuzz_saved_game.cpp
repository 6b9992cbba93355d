// A saved game from arbitrary [User0] keys continued into a live game and played for 300
// ticks with clicks from the input. The input: byte 0 picks the level (1, 7 or 18 rows in
// use) and the thrower's colour range, byte 1 is LevelSession; then, up to the first zero
// byte, one line per saved key in the order the game writes them (Game_Scoring_max_combo,
// Game_MoneyDropped, Game_LifesDropped, Game_IceDropped, Game_TipToShow, Game_lvTimer,
// Game_balltoshoot_c, Game_balltoshoot_b, Game_Field); after it, three bytes per click: the
// tick, the cell, the mouse event.
//
// Every tick: the state is one of the game's own (or none), every platform in a cell is the
// one that cell holds and stands where the cell says, every ball's colour is 0..10, and in play
// no cell waits for a falling ball more than 30 ticks (once a level is over its balls fall
// out, and a ball taken on its way down leaves its mark behind with the field).
#include "FuzzData.h"
#include "engine/app/Settings.h"
#include "engine/render/Gfx.h"
#include "engine/scene/Actor.h"
#include "engine/scene/LogicTick.h"
#include "engine/scene/Pck.h"
#include "game/field/FieldGrid.h"
#include "game/field/FieldObject.h"
#include "game/field/Platform.h"
#include "game/play/Game.h"
#include "game/profile/MainSettings.h"
#include "game/profile/Profile.h"
#include "platform/crt/CrtRandom.h"
#include "platform/gfx/GfxDriver.h"
#include "platform/win/IniFile.h"

#include <unistd.h>

// The field's own open leak report (see fuzz_field_text.cpp) is reached through the same
// fall-outs; this target gates on crashes, undefined behaviour and its checks.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace actor_registry_detail {
std::vector<Actor*>& Actors();
}

namespace {

using fuzz::Check;
using fuzz::WriteFile;

constexpr int TICKS = 300;
constexpr int LONGEST_DROP_WAIT = 30;
const char* const KEYS[] = {"Game_Scoring_max_combo", "Game_MoneyDropped", "Game_LifesDropped",
                            "Game_IceDropped",        "Game_TipToShow",    "Game_lvTimer",
                            "Game_balltoshoot_c",     "Game_balltoshoot_b", "Game_Field"};




// Three levels of one episode: 1, 7 and 18 rows in use, full rows of plain boards with a
// covered cell, so none is won at its first tick.
std::string LevelScheme(int rows) {
    std::string out;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < FIELD_COLUMNS; ++c) {
            const int colour = (r * 3 + c) % 4;
            const int plate = (r == 0 && c == 0) ? 2 : 1;
            out += std::to_string(r * FIELD_COLUMNS + c) + " " + std::to_string(colour) + " 0 " + std::to_string(plate) + " ";
        }
    return out;
}

bool KnownState(const Game& g, const GameState* s) {
    const GameState* states[] = {&g.load,        &g.levelStart, &g.selecting, &g.splashLevel,
                                 &g.gameover,    &g.gameLostLife, &g.gamewin,  &g.showMap,
                                 &g.statsScreen, &g.storeScreen, &g.bonusGame};
    if (!s) return true;
    for (const GameState* k : states)
        if (k == s) return true;
    return false;
}

void CheckField(const FieldGrid& grid, std::array<int, FIELD_CELLS>& dropAge, bool inPlay) {
    for (int i = 0; i < FIELD_CELLS; ++i) {
        const FieldCell& cell = grid.CellAt(i);
        if (cell.platform) {
            Check(cell.platform->GetCell().GridIndex() == i);
            Check(cell.platform->GetGrid() == &grid);
        }
        dropAge[static_cast<size_t>(i)] = inPlay && cell.state == PLST_DROP ? dropAge[static_cast<size_t>(i)] + 1 : 0;
        Check(dropAge[static_cast<size_t>(i)] <= LONGEST_DROP_WAIT);
    }
    for (const Platform* p : grid.Platforms()) {
        const int colour = p->GetBall().GetColor();
        Check(colour >= 0 && colour <= BALL_EMPTY);
        const CellPos at = p->GetCell();
        if (at.InUse() && grid.CellAt(at.GridIndex()).platform == p) Check(grid.GetPlatform(at) == p);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::MakeDataFolder("fuzz_saved_game");
    WriteFile(MAIN_INI_FILE, "[Game]\nIniLevels=zell_levels.ini\nIniUsers=zell_users.ini\n");
    std::string levels = "[GameGlobal]\nepisodemax=1\n[episode1]\nlevelmax=3\n";
    const int rows[] = {1, 7, 18};
    for (int l = 0; l < 3; ++l)
        levels += "[level1-" + std::to_string(l + 1) + "]\nrows=" + std::to_string(rows[l]) + "\ncolors=" +
                  std::to_string(4 + l * 2) + "\ntimer=" + std::to_string(l * 2) + "\nLevelScheme=" + LevelScheme(rows[l]) + "\n";
    WriteFile("zell_levels.ini", levels);
    fuzz::StartNullEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int level = 1 + data[0] % 3;
    std::string keys;
    size_t at = 2;
    for (const char* key : KEYS) {
        std::string value;
        while (at < size && data[at] != 0 && data[at] != '\n') value += static_cast<char>(data[at++]);
        if (at < size && data[at] == '\n') ++at;
        keys += std::string(key) + "=" + value + "\n";
    }
    while (at < size && data[at] != 0) ++at;
    if (at < size) ++at;
    const uint8_t* clicks = data + at;
    const size_t clickBytes = size - at;

    WriteFile("zell_users.ini", "[User]\nCountUser=1\nLastActiveUser=0\n[User0]\nName=Fuzz\nShowHints=0\nGameSession=1\n"
                                "LastEpisode=1\nLastLevel=" + std::to_string(level) +
                                    "\nLifes=" + std::to_string(data[0] % 4) +
                                    "\nLevelSession=" + std::to_string(static_cast<int8_t>(data[1])) + "\n" + keys);
    platform::ForgetIniCache();
    Profile& profile = Profile::Instance();
    profile.Init();
    crt::srand(static_cast<uint32_t>(size));

    {
        Game& game = Game::Instance();
        game.ContinueGame();
        std::array<int, FIELD_CELLS> dropAge{};
        size_t next = 0;
        for (int tick = 0; tick < TICKS; ++tick) {
            while (next + 3 <= clickBytes && clicks[next] <= tick) {
                const int events[] = {2, 4, 16, 16};
                GamePaused = 0;
                game.OnMouse(events[clicks[next + 2] % 4], clicks[next + 1] * 2 % (FIELD_CELLS + 4) - 2);
                next += 3;
            }
            // Tips and pop-ups that would wait for a click are dismissed by the next tick.
            GamePaused = 0;
            TickActors();
            DeleteDeadActors();
            if (!GameInstance) break;
            Check(KnownState(game, game.GetState()));
            CheckField(game.Grid(), dropAge, game.GetState() == &game.selecting);
        }
        if (GameInstance) {
            GameInstance->Grid().Clear();
            Game::Destroy();
        }
    }
    // Everything the game made goes with it, oldest first, so every owner takes down what
    // it owns.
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
    GameInstance = nullptr;
    GamePaused = 0;
    return 0;
}
