// The soak: a player of our own runs the whole program in-process, from the first logo through
// the title, the first-user dialog, the main menu, the game options, the comic and play, over
// the real levels file of the data set, and plays on through episodes, lost lives and game
// overs for as long as ZELL_SOAK_SECONDS says (120 by default). At every level start it checks
// that nothing accumulates (actors and sprites back where the same level started before), that
// no message went astray, and that the users file reads back as memory holds it.
//
// Screens are answered by clicks on their buttons' sprites and cells by clicks on their balls,
// all as window messages through the real walks; the title takes a key, the first-user dialog
// a typed name and Enter.
//
// Speed: the rig's frames of 15 ms at 68 ticks a second tick once per frame, as fast as the
// machine goes; a tick rate of 0 would tick as often but give the particles no time, so they
// would stand still. ctest stops a test after 300 s: for a longer run start the program itself,
// say
//     ZELL_SOAK_SECONDS=3600 ZELL_SOAK_PROGRESS=120 build/tests/test_soak
#include "engine/app/Engine.h"
#include "engine/scene/Actor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteChain.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonFlag.h"
#include "game/field/CellPos.h"
#include "game/field/FieldGrid.h"
#include "game/field/FieldObject.h"
#include "game/field/Platform.h"
#include "game/field/PlatformShoot.h"
#include "game/play/Game.h"
#include "game/play/LifeCounter.h"
#include "game/play/Scoring.h"
#include "game/profile/Profile.h"
#include "game/shell/AskScreen.h"
#include "game/shell/AskScreen2.h"
#include "game/shell/CMap.h"
#include "game/shell/Dispatcher.h"
#include "game/shell/InGameMenu.h"
#include "game/shell/MainMenu.h"
#include "game/shell/Menu.h"
#include "game/shell/ToolTip.h"
#include "game/shell/Top10List.h"
#include "game/shell/Top10Table.h"
#include "GameRig.h"
#include "WholeProgram.h"
#include "platform/win/WinTypes.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int KEY_SPACE = 0x20, KEY_ESCAPE = 0x1B;
// Where the level flow's fixed panels take their clicks (the statistics panel's "next" and
// "bonus store", the store's OK, the field's front border away from every ball).
constexpr int STATS_NEXT_X = 228, STATS_NEXT_Y = 363, STATS_STORE_X = 434, STATS_STORE_Y = 363;
constexpr int STORE_OK_X = 345, STORE_OK_Y = 531;
constexpr int BORDER_X = 4, BORDER_Y = 596;
constexpr int IN_GAME_MENU_MAIN_MENU = 3;
constexpr int ASK_CONTINUE = 1, ASK_NEW_GAME = 2;
constexpr int PLAY = 0, HIGH_SCORES = 1;

long RssKb() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int SoakSeconds() {
    const char* s = std::getenv("ZELL_SOAK_SECONDS");
    const int v = s ? std::atoi(s) : 0;
    return v > 0 ? v : 120;
}

// A line of progress this often (ZELL_SOAK_PROGRESS seconds, 30 by default).
int ProgressSeconds() {
    const char* s = std::getenv("ZELL_SOAK_PROGRESS");
    const int v = s ? std::atoi(s) : 0;
    return v > 0 ? v : 30;
}

template <class T>
T* Find() {
    return test::WholeProgram::Find<T>();
}

struct Figures {
    // A missed click made no move: the hint's first tip, opening in the frame the click came,
    // takes it.
    long moves = 0, hintMoves = 0, missedClicks = 0, bonusClicks = 0;
    long levelsStarted = 0, levelsWon = 0, levelsLost = 0, gameOvers = 0, gamesWon = 0;
    long continued = 0, storeVisits = 0, pauses = 0, highScores = 0, frames = 0;
    int peakSprites = 0, peakActors = 0;
    // The most lasting actors or sprites a level started with above its first start.
    int peakExcess = 0;
    long rssStart = 0, rssWarm = 0, rssEnd = 0;
    // The heap in use (kB) as the first new game after the warm-up and the latest one started.
    long heapFirstGame = 0, heapLastGame = 0;
};

class SoakPlayer {
public:
    SoakPlayer(test::GameRig& rig, test::WholeProgram& program, unsigned seed)
        : rig_(rig), program_(program), random_(seed) {}

    void Step() {
        if (stuck) return;
        rig_.Frames(1);
        ++figures.frames;
        figures.peakSprites = std::max(figures.peakSprites, GetSpriteCount());
        figures.peakActors = std::max(figures.peakActors, GetActorCount());
        CDispatcherState* state = Dispatcher::Instance().Current();
        const GameState* gameState = GameInstance ? GameInstance->GetState() : nullptr;
        if (state != lastState_ || gameState != lastSeenGameState_ || figures.moves != lastMoves_) {
            lastSeenGameState_ = gameState;
            lastMoves_ = figures.moves;
            stillFrames_ = 0;
        } else if (++stillFrames_ == STUCK_FRAMES) {
            Fault("no move and no change of state in " + std::to_string(STUCK_FRAMES) + " frames, in " + Where());
            stuck = true;
        }
        if (state != lastState_) {
            if (state == &Dispatcher::Instance().top10 && lastState_ == &Dispatcher::Instance().game && gameEnded_)
                CheckHighScores();
            if (state == &Dispatcher::Instance().game && lastState_ == &Dispatcher::Instance().ask) ++figures.continued;
            gameEnded_ = false;
            lastState_ = state;
            inState_ = 0;
            // A new game may stand where the last one stood.
            observed_ = nullptr;
            leaving_ = false;
        }
        ++inState_;
        if (cooldown_ > 0) {
            --cooldown_;
            return;
        }
        Dispatcher& d = Dispatcher::Instance();
        if (pausing_) return Pausing(d);
        if (state == &d.title) return Title();
        if (state == &d.profile) return FirstUser();
        if (state == &d.menu) return MainMenuScreen();
        if (state == &d.ask) return Ask();
        if (state == &d.advanced) return GameOptions();
        if (state == &d.comix) return Comic();
        if (state == &d.top10) return ClickButton(Find<Top10Table>() ? Find<Top10Table>()->DoneButton() : nullptr);
        if (state == &d.game) return Play();
        if (state == &d.quit) {
            Fault("the program quit, in " + Where());
            stuck = true;
        }
    }

    std::string Where() const { return test::WholeProgram::Where(); }

    Figures figures;
    std::vector<std::string> faults;
    // Nothing moves any more: the run ends.
    bool stuck = false;

private:
    void Fault(const std::string& what) {
        if (faults.size() < 20) ADD_FAILURE() << what;
        faults.push_back(what);
    }

    void ClickAt(int x, int y, int wait = 6) {
        rig_.Click(x, y);
        cooldown_ = wait;
    }
    void ClickButton(AbstractButton* button) {
        if (!button || !button->GetSprite()) return;
        Sprite* s = button->GetSprite();
        ClickAt(s->GetX() + s->GetWidth() / 2, s->GetY() + s->GetHeight() / 2);
    }
    bool Chance(int inN) { return std::uniform_int_distribution<int>(0, inN - 1)(random_) == 0; }

    // A finished game's score stands in the high-score table when it beats the table's last row.
    void CheckHighScores() {
        Top10List table;
        const std::string& name = Profile::Instance().Name;
        bool found = false;
        for (const Top10Entry& row : table.Rows()) found = found || (row.score == finalScore_ && row.name == name);
        if (found) ++figures.highScores;
        if (!found && finalScore_ > table.Row(Top10List::ROWS - 1).score)
            Fault("the score " + std::to_string(finalScore_) + " of a finished game is not in the high-score table");
    }

    // --- The pause cycle -------------------------------------------------------------------------
    // The window loses the focus in play; once the pause screen is up (or a while has passed) the
    // focus comes back, and a click takes the pause screen away.
    void StartPause() {
        rig_.Send(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
        pausing_ = 1;
        pauseFrames_ = 0;
        ++figures.pauses;
    }
    void Pausing(Dispatcher& d) {
        ++pauseFrames_;
        if (pausing_ == 1) {
            if (!d.IsFrozen() && pauseFrames_ < 200) return;
            rig_.Send(WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
            pausing_ = 2;
            cooldown_ = 5;
            return;
        }
        if (!d.IsPaused()) {
            pausing_ = 0;
            return;
        }
        if (pauseFrames_ > 2000) {
            Fault("the pause screen does not go");
            pausing_ = 0;
            return;
        }
        ClickAt(400, 300, 10);
    }

    // --- Screens outside play ------------------------------------------------------------------
    void Title() {
        // The title takes any key once its loading bar is through.
        if (inState_ % 30 == 0) rig_.Key(KEY_SPACE);
    }
    void FirstUser() {
        // The first-user dialog slides in; a name and Enter make the user.
        if (inState_ == 40) {
            rig_.Type("Ann");
            rig_.Type("\r");
        }
    }
    void MainMenuScreen() {
        DS_Menu& menu = Dispatcher::Instance().menu;
        if (!menu.mainMenu) return;
        // Now and then a look at the high scores first.
        const bool scores = !lookedAtScores_ && Chance(4);
        lookedAtScores_ = true;
        ClickButton(menu.mainMenu->GetButton(scores ? HIGH_SCORES : PLAY));
    }
    void Ask() {
        auto* ask = Find<AskScreen>();
        if (!ask) return;
        const bool fresh = Chance(5);
        ClickButton(ask->GetButton(fresh ? ASK_NEW_GAME : ASK_CONTINUE));
    }
    // Now and then the timer, the statistics or the hints are switched before OK (without the
    // timer the last episodes get won, with it levels run out of time).
    void GameOptions() {
        auto* options = Find<AskScreen2>();
        if (!options || inState_ < 10) return;
        if (inState_ == 10) {
            optionsPlan_.clear();
            for (int tag : {AskScreen2::TAG_TIMER, AskScreen2::TAG_STATS, AskScreen2::TAG_HINTS})
                if (Chance(3)) optionsPlan_.push_back(tag);
        }
        if (optionsPlan_.empty()) return ClickButton(options->GetOkButton());
        ClickButton(options->GetCheckBox(optionsPlan_.front()));
        optionsPlan_.erase(optionsPlan_.begin());
    }
    void Comic() {
        if (inState_ % 30 == 0) ClickAt(400, 300);
    }

    // --- Play ------------------------------------------------------------------------------------
    void Play() {
        Game* game = GameInstance;
        if (!game) return;
        if (game != observed_) {
            observed_ = game;
            game->SetStateObserver([this](GameState* s) { Entered(s); });
            lookedAtScores_ = false;
            lastGameState_ = nullptr;
        }
        GameState* s = game->GetState();
        finalScore_ = game->GetScoring().GetValue();
        if (s != lastGameState_) {
            lastGameState_ = s;
            inGameState_ = 0;
            // A click in the frame play ended (the time ran out) was no move, and no miss either.
            clickedShots_ = false;
            if (s == &game->levelStart) LevelStarted(*game);
        }
        ++inGameState_;
        // Pop-ups pause play and come in the level's start and at a lost life; the actors are
        // searched for them only then, and only every few frames (thousands of actors live).
        const bool inPlay = s == &game->selecting || s == &game->bonusGame;
        if ((GamePaused || !inPlay) && inGameState_ % 4 == 0 && CloseTip()) return;
        if (leaving_) {
            auto* menu = Find<InGameMenu>();
            if (menu && menu->IsActive()) ClickButton(menu->GetButton(IN_GAME_MENU_MAIN_MENU));
            return;
        }
        if (s == &game->selecting) return Select(*game);
        if (s == &game->bonusGame) return BonusGame(*game);
        if (s == &game->splashLevel) {
            if (game->splashLevel.falling == 0) ClickAt(BORDER_X, BORDER_Y, 10);
            return;
        }
        if (s == &game->statsScreen) {
            if (inGameState_ < 20) return;
            const bool store = Chance(4);
            ClickAt(store ? STATS_STORE_X : STATS_NEXT_X, store ? STATS_STORE_Y : STATS_NEXT_Y, 20);
            return;
        }
        if (s == &game->storeScreen) {
            if (inGameState_ > 20) ClickAt(STORE_OK_X, STORE_OK_Y, 20);
            return;
        }
        if (s == &game->showMap) {
            if (inGameState_ > 20 && game->showMap.map) ClickButton(game->showMap.map->CloseButton());
            return;
        }
        if (s == &game->gameover || s == &game->gamewin) {
            if (inGameState_ > 100) ClickAt(400, 300, 20);
            return;
        }
    }

    // A shown pop-up (level start, hint, lost life) is closed by a right click on its frame.
    bool CloseTip() {
        for (Actor* a : actor_registry_detail::Actors()) {
            auto* tip = dynamic_cast<ToolTip*>(a);
            if (!tip || tip->IsDead()) continue;
            if (tip->GetState() == ToolTip::SHOWN) {
                // A wide tip beside a point in the middle of the screen stands partly off it:
                // the click goes on the part on screen.
                rig_.RightClick(std::max(tip->GetLeft(), 0) + 20, std::max(tip->GetTop(), 0) + 20);
                cooldown_ = 4;
            }
            return true;
        }
        return false;
    }

    void Entered(GameState* s) {
        Game* game = GameInstance;
        if (!game) return;
        if (s == &game->splashLevel || s == &game->bonusGame) {
            if (!outcome_) ++figures.levelsWon;
            outcome_ = true;
        } else if (s == &game->gameLostLife || s == &game->gameover) {
            if (!outcome_) ++figures.levelsLost;
            outcome_ = true;
            if (s == &game->gameover) ++figures.gameOvers;
        } else if (s == &game->gamewin) {
            ++figures.gamesWon;
        } else if (s == &game->storeScreen) {
            ++figures.storeVisits;
        }
        gameEnded_ = gameEnded_ || s == &game->gameover || s == &game->gamewin;
    }

    void LevelStarted(Game& game) {
        ++figures.levelsStarted;
        outcome_ = false;
        // Each level is played fast, by the best move, or slowly, by the hint.
        byHint_ = Chance(4);
        leaveAfterMoves_ = Chance(8) ? 1 + static_cast<int>(random_() % 20) : -1;
        pauseAfterMoves_ = Chance(10) ? static_cast<int>(random_() % 20) : -1;
        movesThisLevel_ = 0;
        for (const std::string& fault : program_.CheckLevelStart(game, TRANSIENT_ALLOWANCE)) Fault(fault);
        figures.peakExcess = program_.PeakExcess();

        // The heap at each new game's first level once the warm-up has loaded what play loads, the
        // moment that compares.
        const Profile& profile = Profile::Instance();
        if (figures.rssWarm && profile.LastEpisode == 1 && profile.LastLevel == 1 &&
            game.Lives().GetValue() == START_LIVES) {
            const long heap = static_cast<long>(mallinfo2().uordblks / 1024);
            if (!figures.heapFirstGame) figures.heapFirstGame = heap;
            figures.heapLastGame = heap;
        }
    }

    // A level may start while a few shows of the moment before still run (a ball's shake, the
    // finale zoom of the last level closing): so many more than at the level's first start are
    // let pass. Anything left behind once per level exceeds it within a few rounds.
    static constexpr int TRANSIENT_ALLOWANCE = 8;

    CellPos Pick(Game& game) {
        GS_Selecting& sel = game.selecting;
        FieldGrid& grid = game.Grid();
        const int thrower = game.Shooter().GetBall().GetColor();
        // The hint's own candidates: a cell with a plate where the thrower's ball makes a line.
        CellPos best;
        int bestScore = -1;
        CellPos c;
        c.SetFirst();
        if (!c.InUse()) return best;
        do {
            if (grid.GetPlate(c) == 0 || !sel.TestMatch(c, thrower)) continue;
            // The group's covered boards first, then the group's size; ties by chance.
            int covered = 0, size = 0;
            CellPos v;
            v.SetFirst();
            do {
                if (!sel.IsVisited(v)) continue;
                ++size;
                covered += grid.GetPlate(v) > 1;
            } while (v.Next());
            const int score = covered * 1000 + size * 10 + static_cast<int>(random_() % 10);
            if (score > bestScore) bestScore = score, best = c;
        } while (c.Next());
        if (bestScore < 0) best.rows = 0;
        return best;
    }

    void ClickCell(CellPos cell) {
        const int half = CellHalf();
        ClickAt(CellScreenX(cell.column) + half, CellScreenY(cell.row) + half, 1);
        clickedShots_ = true;
    }

    void Select(Game& game) {
        GS_Selecting& sel = game.selecting;
        if (clickedShots_) {
            clickedShots_ = false;
            if (sel.GetPendingShots() > 0) {
                ++figures.moves;
                figures.hintMoves += byHint_;
                ++movesThisLevel_;
            } else {
                ++figures.missedClicks;
            }
        }
        if (GamePaused || sel.GetPendingShots() > 0 || !game.Grid().IsSettled()) return;
        if (movesThisLevel_ == pauseAfterMoves_) {
            pauseAfterMoves_ = -1;
            return StartPause();
        }
        if (movesThisLevel_ == leaveAfterMoves_) {
            // Away from the game through the in-game menu, to be asked to continue it.
            leaveAfterMoves_ = -1;
            leaving_ = true;
            rig_.Key(KEY_ESCAPE);
            cooldown_ = 5;
            return;
        }
        if (byHint_) {
            if (sel.IsHintShown() && game.Grid().GetPlate(sel.GetLastHintCell()) != 0) {
                CellPos cell = sel.GetLastHintCell();
                cell.rows = static_cast<int8_t>(FieldRowsInUse());
                if (sel.TestMatch(cell, game.Shooter().GetBall().GetColor())) ClickCell(cell);
            }
            return;
        }
        const CellPos cell = Pick(game);
        if (cell.rows > 0) ClickCell(cell);
    }

    void BonusGame(Game& game) {
        GS_BonusGame& bonus = game.bonusGame;
        if (bonus.IsEnded() || bonus.IsCountdownRunning() || GamePaused) return;
        std::vector<CellPos> cells;
        CellPos c;
        c.SetFirst();
        if (!c.InUse()) return;
        do {
            if (game.Grid().GetPlatform(c)) cells.push_back(c);
        } while (c.Next());
        if (cells.empty()) return;
        const CellPos cell = cells[random_() % cells.size()];
        const int half = CellHalf();
        ClickAt(CellScreenX(cell.column) + half, CellScreenY(cell.row) + half, 8);
        ++figures.bonusClicks;
    }

    // Longer than the longest timed level, and than ten hints in a row.
    static constexpr int STUCK_FRAMES = 40000;

    test::GameRig& rig_;
    test::WholeProgram& program_;
    std::mt19937 random_;
    const GameState* lastSeenGameState_ = nullptr;
    long lastMoves_ = 0;
    int stillFrames_ = 0;
    CDispatcherState* lastState_ = nullptr;
    int inState_ = 0;
    int cooldown_ = 0;
    bool lookedAtScores_ = false;
    Game* observed_ = nullptr;
    GameState* lastGameState_ = nullptr;
    int inGameState_ = 0;
    bool outcome_ = false;
    bool byHint_ = false;
    bool clickedShots_ = false;
    bool leaving_ = false;
    bool gameEnded_ = false;
    int finalScore_ = 0;
    int leaveAfterMoves_ = -1;
    int pauseAfterMoves_ = -1;
    int pausing_ = 0;
    int pauseFrames_ = 0;
    int movesThisLevel_ = 0;
    std::vector<int> optionsPlan_;
};

TEST(Soak, APlayerPlaysTheWholeProgramOnWithoutLeaksOrLostMessages) {
    // A long run stays stoppable: SDL would turn SIGINT and SIGTERM into a quit event that
    // nobody here reads.
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
    test::GameRig rig;
    ASSERT_TRUE(rig.Start());
    const unsigned seed = 20;
    test::WholeProgram program(rig);
    program.Start(seed);

    SoakPlayer player(rig, program, seed);
    player.figures.rssStart = RssKb();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(SoakSeconds());
    auto report = std::chrono::steady_clock::now();
    // A quarter of the run, at most a minute: by then play has loaded most of what it loads.
    const auto warm = report + std::chrono::seconds(std::min(60, SoakSeconds() / 4));
    while (std::chrono::steady_clock::now() < until && !player.stuck && player.faults.size() < 200) {
        for (int i = 0; i < 100; ++i) player.Step();
        // The rig keeps every sound it heard until asked: asked, so memory measures the game.
        rig.Sounds();
        rig.SoundsAsked();
        rig.Streams();
        rig.MusicOrders();
        if (!player.figures.rssWarm && std::chrono::steady_clock::now() >= warm) player.figures.rssWarm = RssKb();
        if (std::chrono::steady_clock::now() - report >= std::chrono::seconds(ProgressSeconds())) {
            report = std::chrono::steady_clock::now();
            const Figures& f = player.figures;
            std::printf(
                "soak: %ld moves, level %d-%d, levels started %ld, game overs %ld, RSS %ld kB, heap at a new game "
                "%ld kB (first %ld), in %s\n",
                f.moves, Profile::Instance().LastEpisode, Profile::Instance().LastLevel, f.levelsStarted, f.gameOvers,
                RssKb(), f.heapLastGame, f.heapFirstGame, player.Where().c_str());
            std::fflush(stdout);
        }
    }
    player.figures.rssEnd = RssKb();

    const Figures& f = player.figures;
    std::printf("soak: %ld frames, %ld moves (%ld on the hint's cell, %ld missed clicks, %ld bonus-level clicks)\n",
                f.frames, f.moves, f.hintMoves, f.missedClicks, f.bonusClicks);
    std::printf("soak: levels started %ld, won %ld, lost %ld; game overs %ld, games won %ld, high-score entries %ld, "
                "games continued %ld, store visits %ld, pauses %ld\n",
                f.levelsStarted, f.levelsWon, f.levelsLost, f.gameOvers, f.gamesWon, f.highScores, f.continued,
                f.storeVisits, f.pauses);
    std::printf("soak: peak sprites %d, peak actors %d, most above a level's first start %d\n", f.peakSprites,
                f.peakActors, f.peakExcess);
    std::printf("soak: RSS %ld kB at the start, %ld kB after the warm-up, %ld kB at the end; heap in use at the first "
                "new game after the warm-up %ld kB, at the last %ld kB\n",
                f.rssStart, f.rssWarm, f.rssEnd, f.heapFirstGame, f.heapLastGame);
    EXPECT_TRUE(player.faults.empty()) << player.faults.size() << " faults";
    // Once play has loaded what it loads, a new game starts on the same heap; a little more
    // comes when a screen is first seen late (the game won).
    if (f.heapFirstGame && f.heapLastGame) {
        EXPECT_LE(f.heapLastGame, f.heapFirstGame + 16 * 1024);
    }
    EXPECT_GT(f.moves, 0);
    EXPECT_GT(f.levelsStarted, 1);
}

}  // namespace
