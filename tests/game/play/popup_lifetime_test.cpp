// Play is left while one of its pop-ups is still open: the pop-up ends with the game, clicks
// where it stood reach nothing, and no report of it ever reaches the deleted game (the
// sanitizer build reads freed memory otherwise).
#include "flow_fixture.h"

#include "engine/scene/Actor.h"
#include "game/pictures/Pictures.h"

namespace {

using test::Level;
using test::Levels;
using test::Users;

const std::vector<std::string> WON_AT_ONCE = {"01"};
const std::vector<std::string> PLAYABLE = {"00100.....a"};
const std::vector<std::string> NO_MOVE = {"a"};
const std::vector<std::string> BONUS_FIELD = {"0123S"};

// Each Reach function begins a new game on its own level data and drives it until one pop-up is
// open. They build on each other: the store is reached through the statistics, and those through
// the splash.
class PopUpLifetime : public test::FlowFixture {
public:
    // The level's caption shares the layer of the captions and pictures below; it goes by
    // itself in 120 ticks.
    void WaitForTheLevelCaption() { rig->Frames(130); }
    void ReachSplash() {
        Begin(Levels({2}, Level(1, 1, WON_AT_ONCE) + Level(1, 2, PLAYABLE)));
        // A fatal assertion inside a called helper leaves only that helper, so a failed Begin has
        // to be caught here before a game is started on it.
        ASSERT_FALSE(HasFatalFailure());
        NewGame();
        ASSERT_TRUE(RunUntil(&game->splashLevel));
        WaitForTheLevelCaption();
    }
    void ReachStats() {
        ReachSplash();
        ClickBorder();
        rig->Frames(1);
        ASSERT_EQ(game->GetState(), &game->statsScreen);
    }
    void ReachStore() {
        ReachStats();
        ASSERT_TRUE(StatsStore());
        ASSERT_EQ(game->GetState(), &game->storeScreen);
    }
    // Each of the two episodes has a single level, so going on from the statistics of the first
    // leads to the map.
    void ReachMap() {
        Begin(Levels({1, 1}, Level(1, 1, WON_AT_ONCE) + Level(2, 1, PLAYABLE)), Users("StatsEnabled=0\n"));
        ASSERT_FALSE(HasFatalFailure());
        NewGame();
        ASSERT_TRUE(RunUntil(&game->splashLevel));
        // Bounded, so a fall that never ends fails at an assertion below instead of hanging the
        // run.
        for (int i = 0; i < 100 && game->splashLevel.falling > 0; ++i) rig->Frames(1);
        ClickBorder();
        rig->Frames(1);
        ASSERT_TRUE(StatsNext());
        ASSERT_EQ(game->GetState(), &game->showMap);
    }
    // The only level of the only episode is won at once, which brings the game straight to its
    // end.
    void ReachGameWon() {
        Begin(Levels({1}, Level(1, 1, WON_AT_ONCE)));
        ASSERT_FALSE(HasFatalFailure());
        NewGame();
        ASSERT_TRUE(RunUntil(&game->gamewin));
        WaitForTheLevelCaption();
    }
    void ReachGameOver() {
        Begin(Levels({1}, Level(1, 1, PLAYABLE)));
        ASSERT_FALSE(HasFatalFailure());
        NewGame();
        ASSERT_TRUE(RunUntil(&game->selecting));
        WaitForTheLevelCaption();
        // The state is set directly; no lives have to be played away first.
        game->SetState(&game->gameover);
    }
    void ReachLostLife() {
        Begin(Levels({1}, Level(1, 1, NO_MOVE, 1, "timer=0\n")));
        ASSERT_FALSE(HasFatalFailure());
        NewGame();
        ASSERT_TRUE(RunUntil(&game->gameLostLife));
    }
    void ReachLevelTip() {
        Begin(Levels({1}, Level(1, 1, PLAYABLE, 2, "timer=0\ntiplines=1\ntipstring0=Hello\n")));
        ASSERT_FALSE(HasFatalFailure());
        NewGame();
        for (int i = 0; i < 100 && !FirstOnLayer(520); ++i) rig->Frames(1);
        // The loop above also ends after 100 frames without a tip, so the sprite is looked up
        // again.
        ASSERT_NE(FirstOnLayer(520), nullptr);
    }
    void ReachBonusResult() {
        Begin(Levels({2}, Level(1, 1, BONUS_FIELD, 4, "timer=0\nisbonuslvl=1\n") + Level(1, 2, {"0a"})));
        ASSERT_FALSE(HasFatalFailure());
        NewGame();
        ASSERT_TRUE(RunUntil(&game->bonusGame));
        for (int i = 0; i < 400 && (game->bonusGame.IsCountdownRunning() || game->bonusGame.GetAwaited() > 0); ++i)
            rig->Frames(1);
        // The "go" caption takes every click until it has gone.
        rig->Frames(140);
        // The field is one row of five cells, and column 4 is its last, the S. Clicking it ends
        // the bonus game within a frame.
        ClickCell(0, 4);
        rig->Frames(1);
        ASSERT_TRUE(game->bonusGame.IsEnded());
        rig->Frames(5);
    }

    // Both ends of the layer range are included.
    int SpritesOnLayers(int first, int last) const {
        int n = 0;
        for (int layer = first; layer <= last; ++layer) n += static_cast<int>(rig->SpritesOnLayer(layer).size());
        return n;
    }
    // As the application state leaves play: the field cleared, the game ended.
    void LeavePlay() {
        // The grid is reached through the game, so it is cleared before Destroy; the pointer is
        // dropped after it because the object is gone.
        game->Grid().Clear();
        Game::Destroy();
        game = nullptr;
        host->Clear();
    }
};

struct PopUpCase {
    const char* name;
    void (PopUpLifetime::*reach)();
    int firstLayer, lastLayer;
    // Where its buttons and its picture were; each is clicked and right-clicked.
    std::vector<std::pair<int, int>> clicks;
};

TEST_F(PopUpLifetime, APopUpOpenWhenPlayIsLeftEndsWithTheGameAndReportsNothing) {
    // The statistics clicks lie 5 pixels inside its buttons: corners at x 223 and 429, y 358, give
    // (228, 363) and (434, 363). A position is repeated because a second click can act differently
    // from the first, as on the statistics panel, where one starts the fade-out and the next
    // reports at once.
    const PopUpCase cases[] = {
        {"level-won pop-up", &PopUpLifetime::ReachSplash, 400, 400, {{400, 300}}},
        {"statistics", &PopUpLifetime::ReachStats, 500, 502, {{228, 363}, {434, 363}, {228, 363}}},
        {"store", &PopUpLifetime::ReachStore, 500, 520, {{345, 531}, {345, 531}}},
        {"map", &PopUpLifetime::ReachMap, 602, 606, {{623, 522}, {623, 522}}},
        {"game won", &PopUpLifetime::ReachGameWon, 400, 401, {{400, 300}, {400, 300}}},
        {"game over", &PopUpLifetime::ReachGameOver, 400, 401, {{400, 300}, {400, 300}}},
        {"lost-life tip", &PopUpLifetime::ReachLostLife, 1000, 1002, {{400, 300}, {400, 350}, {400, 300}}},
        {"level-start tip", &PopUpLifetime::ReachLevelTip, 520, 522, {{400, 300}, {400, 340}, {400, 300}}},
        {"bonus-level result", &PopUpLifetime::ReachBonusResult, 400, 400, {{400, 300}}},
    };
    for (const PopUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        (this->*c.reach)();
        // Leaves the whole test, since the later checks need an open pop-up and a live game.
        if (HasFatalFailure()) return;
        // Without this, the zero counts below would also pass for a pop-up that never opened.
        ASSERT_GT(SpritesOnLayers(c.firstLayer, c.lastLayer), 0) << "the pop-up is open";
        LeavePlay();
        rig->Frames(1);
        EXPECT_EQ(SpritesOnLayers(c.firstLayer, c.lastLayer), 0) << "the pop-up went with the game";
        for (auto [x, y] : c.clicks) {
            rig->Click(x, y);
            rig->Frames(3);
            rig->RightClick(x, y);
            rig->Frames(3);
        }
        // Longer than any fade or caption script.
        rig->Frames(300);
        // Counted again to show that neither the clicks nor a late script brought a sprite back.
        EXPECT_EQ(SpritesOnLayers(c.firstLayer, c.lastLayer), 0);
        EXPECT_TRUE(host->AllCodes().empty());
        // Ends this case by hand so the next one starts on a new rig. The framework calls TearDown
        // once more after the last case, so it has to cope with a rig that is already gone.
        TearDown();
        rig.reset();
    }
}

}  // namespace
