// Normal play on the game's own level 7-3 (18 rows by 22 columns, 8 colours), on the game rig
// with the null device: whole engine frames (every actor, the particles, the null-device draw)
// of exactly one logic tick each.
//
//   BM_MoveWithBonus     one exchange that sets off a 5 x 5 bonus, from the click to a settled
//                        field; counters: ticks of the move, median_us and max_us per tick, and
//                        max_at_tick, the slowest tick's place in its move.
//   BM_RestingTick       a frame of a settled field with moves left (goal: under 1.5 ms, a
//                        tenth of the 14.7 ms frame budget).
//   BM_WorstRestingTick  a settled frame in which the thrower's colour and every other colour
//                        but the last one tried have no move, and that one only at the end of
//                        the field: every colour is searched over the whole field.
//   BM_LevelEndSave      the save a level's end makes, on the game thread, of this level's
//                        game in progress into a users file of nine players kept in the temporary
//                        folder's disk (goal: well under a tick).
#include "GameRig.h"

#include "game/field/FieldGrid.h"
#include "game/field/FieldObject.h"
#include "game/field/Platform.h"
#include "game/field/PlatformShoot.h"
#include "game/effects/Decorations.h"
#include "game/play/Game.h"
#include "game/play/Scoring.h"
#include "game/profile/Profile.h"
#include "platform/crt/CrtRandom.h"
#include "platform/win/IniFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The rig with the game in play on level 7-3, settled.
struct Play {
    std::unique_ptr<test::GameRig> rig;
    Game* game = nullptr;
    bool ok = false;

    explicit Play(uint32_t seed) {
        rig = std::make_unique<test::GameRig>();
        if (!rig->Start()) return;
        Profile& profile = Profile::Instance();
        profile.UserRecord.ShowHints = 0;
        profile.UserRecord.TimerEnabled = 0;
        profile.LastEpisode = 7;
        profile.LastLevel = 3;
        game = &Game::Instance();
        profile.LoadEpisode();
        game->StartLevel();
        game->Decor().Setup();
        game->Shooter().Init();
        crt::srand(seed);
        FieldGrid& grid = game->Grid();
        grid.ClearPlatesAndStates();
        grid.LoadLevelScheme();
        rig->Frames(40);
        SetGameState(&game->selecting);
        ok = Settle(2000) && game->GetState() == &game->selecting && profile.LevelDesc.rows == 18;
    }
    ~Play() {
        if (GameInstance) {
            GameInstance->Grid().Clear();
            Game::Destroy();
        }
        rig.reset();
        GameInstance = nullptr;
        GamePaused = 0;
    }
    bool Settled() const { return game->Grid().IsSettled() && game->selecting.GetPendingShots() == 0; }
    bool Settle(int limit) {
        for (int i = 0; i < limit; ++i) {
            if (Settled()) {
                rig->Frames(1);
                if (Settled()) return true;
            }
            rig->Frames(1);
        }
        return false;
    }
    // A cell where the colour makes a group, or an invalid one.
    CellPos FindMove(int colour) {
        CellPos c;
        c.SetFirst();
        do {
            if (game->Grid().TestSwap(c, colour) == 0 && game->selecting.TestMatch(c, colour)) return c;
        } while (c.Next());
        return CellPos(-1, -1);
    }
};

void BM_MoveWithBonus(benchmark::State& state) {
    std::vector<double> perTick;
    int64_t ticks = 0;
    int64_t moves = 0;
    double slowest = 0;
    int slowestTick = 0;
    uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        Play play(seed++);
        if (!play.ok) {
            state.SkipWithError("level 7-3 did not come to rest");
            break;
        }
        Game& game = *play.game;
        int colour = 0;
        CellPos cell(-1, -1);
        for (; colour < 8 && !cell.InUse(); ++colour) cell = play.FindMove(colour);
        --colour;
        if (!cell.InUse()) {
            state.SkipWithError("no move on the field");
            break;
        }
        game.Shooter().SetBallColor(colour);
        game.Shooter().SetBallBonus(17);
        const int scoreBefore = game.GetScoring().GetValue();
        play.rig->MoveTo(CellScreenX(cell.column) + CellHalf(), CellScreenY(cell.row) + CellHalf());
        play.rig->Frames(1);
        play.rig->Click(CellScreenX(cell.column) + CellHalf(), CellScreenY(cell.row) + CellHalf());
        state.ResumeTiming();
        int n = 0;
        do {
            const auto t0 = Clock::now();
            play.rig->Frames(1);
            perTick.push_back(Micros(Clock::now() - t0));
            if (perTick.back() > slowest) slowest = perTick.back(), slowestTick = n;
            ++n;
        } while (n < 5000 && (n < 2 || !play.Settled()));
        state.PauseTiming();
        if (game.GetScoring().GetValue() <= scoreBefore) {
            state.SkipWithError("the click made no move");
            break;
        }
        ticks += n;
        ++moves;
        state.ResumeTiming();
    }
    if (perTick.empty()) return;
    std::sort(perTick.begin(), perTick.end());
    state.counters["ticks"] = static_cast<double>(ticks) / static_cast<double>(std::max<int64_t>(moves, 1));
    state.counters["median_us"] = perTick[perTick.size() / 2];
    state.counters["max_us"] = perTick.back();
    // Which tick of its move the slowest one was (0: the click's).
    state.counters["max_at_tick"] = slowestTick;
}
BENCHMARK(BM_MoveWithBonus)->Iterations(5)->Unit(benchmark::kMillisecond);

void RestingFrames(benchmark::State& state, bool worst) {
    Play play(7);
    if (!play.ok) {
        state.SkipWithError("level 7-3 did not come to rest");
        return;
    }
    Game& game = *play.game;
    FieldGrid& grid = game.Grid();
    int last = 0;
    if (worst) {
        // No two balls of a colour side by side, none with the same colour on both sides:
        // no colour has a move anywhere. Then two balls of colour 0 left of the last cell
        // that has two balls on its left give colour 0 its only move there.
        CellPos c;
        c.SetFirst();
        do
            if (Platform* p = grid.GetPlatform(c)) p->GetBall().SetColor((c.column + 2 * c.row) % 8);
        while (c.Next());
        for (int i = 18 * FIELD_COLUMNS - 1; i >= 2; --i) {
            const int r = i / FIELD_COLUMNS, col = i % FIELD_COLUMNS;
            if (col < 2) continue;
            if (grid.GetPlatform(CellPos(r, col)) && grid.GetPlatform(CellPos(r, col - 1)) &&
                grid.GetPlatform(CellPos(r, col - 2))) {
                grid.GetPlatform(CellPos(r, col - 1))->GetBall().SetColor(0);
                grid.GetPlatform(CellPos(r, col - 2))->GetBall().SetColor(0);
                if (grid.GetColor(CellPos(r, col)) == 0) grid.GetPlatform(CellPos(r, col))->GetBall().SetColor(3);
                last = r * FIELD_COLUMNS + col;
                break;
            }
        }
        for (int k = 1; k < 8; ++k)
            if (play.FindMove(k).InUse()) {
                state.SkipWithError("a colour other than 0 has a move");
                return;
            }
    }
    std::vector<double> perTick;
    for (auto _ : state) {
        if (worst) {
            state.PauseTiming();
            game.Shooter().SetBallColor(1);
            state.ResumeTiming();
        }
        const auto t0 = Clock::now();
        play.rig->Frames(1);
        perTick.push_back(Micros(Clock::now() - t0));
    }
    if (!play.Settled() || game.GetState() != &game.selecting) state.SkipWithError("the field did not stay at rest");
    std::sort(perTick.begin(), perTick.end());
    state.counters["median_us"] = perTick[perTick.size() / 2];
    state.counters["max_us"] = perTick.back();
    if (worst) state.counters["move_cell"] = last;
}

void BM_RestingTick(benchmark::State& state) { RestingFrames(state, false); }
void BM_WorstRestingTick(benchmark::State& state) { RestingFrames(state, true); }
BENCHMARK(BM_RestingTick)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorstRestingTick)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_LevelEndSave(benchmark::State& state) {
    Play play(7);
    if (!play.ok) {
        state.SkipWithError("level 7-3 did not come to rest");
        return;
    }
    std::string users = "[User]\nCountUser=9\nLastActiveUser=4\n";
    for (int u = 0; u < 9; ++u) {
        users += "[User" + std::to_string(u) + "]\nName=Player" + std::to_string(u) + "\n";
        for (int k = 0; k < 40; ++k) users += "Key" + std::to_string(k) + "=" + std::to_string(k * 1000 + u) + "\n";
    }
    play.rig->WriteUsers(users);
    Profile& profile = Profile::Instance();
    Game& game = *play.game;
    if (!profile.SelectUsersIni() || !profile.SelectMainIni()) {
        state.SkipWithError("no users file");
        return;
    }
    profile.LastActiveUser = 4;
    profile.SetSavedGame(&game);
    profile.UserRecord.LevelSession = 1;
    game.RecordField();
    std::vector<double> perSave;
    for (auto _ : state) {
        // Each save has something new to write; levels end seconds apart, so the one before
        // has reached the disk.
        profile.UserRecord.Money = static_cast<int32_t>(perSave.size());
        platform::WaitForIniWrites();
        const auto t0 = Clock::now();
        game.SaveAtLevelEnd();
        perSave.push_back(Micros(Clock::now() - t0));
    }
    platform::WaitForIniWrites();
    profile.SetSavedGame(nullptr);
    std::sort(perSave.begin(), perSave.end());
    state.counters["median_us"] = perSave[perSave.size() / 2];
    state.counters["max_us"] = perSave.back();
    state.counters["field_chars"] = static_cast<double>(play.rig->ReadData("zell_users.ini").size());
}
BENCHMARK(BM_LevelEndSave)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
