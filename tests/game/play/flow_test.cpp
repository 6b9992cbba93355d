// The level flow on the rig: a level's start with and without its tip, the empty layout, a won
// level to the next level, the map and the end of the game, lost lives and the game over, the
// skipped statistics, a time-out while a shot flies, and where a continued game resumes.
#include "flow_fixture.h"

#include "engine/scene/PckSprite.h"
#include "engine/sound/Sound.h"
#include "game/effects/CFireWorks.h"
#include "game/effects/Decorations.h"
#include "game/field/FieldObject.h"
#include "game/field/PlatformShoot.h"
#include "game/pictures/Pictures.h"
#include "game/play/LevelTimer.h"
#include "game/play/LifeCounter.h"
#include "game/play/Scoring.h"
#include "game/shell/InGameMenu.h"
#include "game/shell/Top10List.h"
#include "engine/scene/FXSprite.h"
#include "engine/anim/SlideShowFX.h"

#include <algorithm>

namespace {

using test::Level;
using test::Levels;
using test::Users;
using test::WON_AT_ONCE;
using test::PLAYABLE;
using test::NO_MOVE;

// Adds nothing to the shared fixture. Passed() and Reports() each hand over what has come in since
// their last call and start afresh, so every later check in a test sees just the newer entries,
// and a bare Reports() throws the old ones away.
class FlowTest : public test::FlowFixture {};

// The level start counts what it still waits for. The six balls are all counted off in frame 24,
// when the tip opens and becomes the one thing left to wait for; closing it brings the count to
// zero and lets play start.
TEST_F(FlowTest, TheLevelTipOpensAfterTheLastBallAppearedAndPlayStartsWhenItCloses) {
    Begin(Levels({1}, Level(1, 1, PLAYABLE, 2, "timer=0\ntiplines=1\ntipstring0=Hello\n")));
    NewGame();
    EXPECT_EQ(Passed(), (std::vector<std::string>{"LevelStart"}));
    EXPECT_EQ(game->levelStart.awaited, 6);
    // LevelSession tells a continued game where to go on. Over these tests it is 0 while a level
    // starts, 1 in play, 2 once the level is won, 3 at the statistics and 4 at the map.
    EXPECT_EQ(Profile::Instance().UserRecord.LevelSession, 0);
    rig->Frames(23);
    EXPECT_EQ(FirstOnLayer(520), nullptr);
    EXPECT_EQ(game->levelStart.awaited, 6);
    rig->Frames(1);
    EXPECT_NE(FirstOnLayer(520), nullptr);
    EXPECT_EQ(game->levelStart.awaited, 1);
    EXPECT_EQ(game->GetState(), &game->levelStart);
    rig->Frames(40);
    CloseTipOnLayer(520);
    ASSERT_TRUE(RunUntil(&game->selecting));
    EXPECT_EQ(Passed(), (std::vector<std::string>{"Selecting"}));
    EXPECT_TRUE(game->LostMessages().empty());
}

TEST_F(FlowTest, TheLevelCaptionNamesABonusLevelAsSuch) {
    // Picture 13 announces a bonus level and picture 0 an ordinary one. Each pass looks for the
    // right picture on layer 400 and also makes sure that the other one is not there beside it.
    for (int bonus : {0, 1}) {
        SCOPED_TRACE(bonus);
        Begin(Levels({1}, Level(1, 1, PLAYABLE, 2, "timer=0\nisbonuslvl=" + std::to_string(bonus) + "\n")));
        NewGame();
        rig->Frames(5);
        Pck* wanted = GetPicMessage(bonus ? 13 : 0);
        Pck* other = GetPicMessage(bonus ? 0 : 13);
        bool found = false, wrong = false;
        for (Sprite* s : rig->SpritesOnLayer(400))
            if (auto* p = dynamic_cast<PckSprite*>(s)) {
                found = found || p->GetPck() == wanted;
                wrong = wrong || p->GetPck() == other;
            }
        EXPECT_TRUE(found);
        EXPECT_FALSE(wrong);
        // The thrower is emptied for the level.
        EXPECT_EQ(game->Shooter().GetBall().GetColor(), BALL_EMPTY);
        // Each pass takes its game down by hand because the next Begin() sets up another.
        // GoogleTest calls TearDown() once more after the body, so it has to cope with a rig that
        // is already gone.
        TearDown();
        rig.reset();
    }
}

TEST_F(FlowTest, WithoutTipLinesPlayStartsWithTheLastAppearance) {
    Begin(Levels({1}, Level(1, 1, PLAYABLE)));
    NewGame();
    // A message from an unexpected child is noted, not counted.
    game->OnMessage(0, 0, 0, 0);
    EXPECT_EQ(game->LostMessages(), (std::vector<std::string>{"LOST MESSAGE from:0"}));
    // Had the stray message been counted, 5 would stand here and play would begin before the last
    // ball was in.
    EXPECT_EQ(game->levelStart.awaited, 6);
    rig->Frames(24);
    EXPECT_EQ(game->GetState(), &game->selecting);
    EXPECT_EQ(FirstOnLayer(520), nullptr);
    // Halted at the start, play resumed once the balls were in.
    EXPECT_EQ(Reports(), (std::vector<int>{MSG_PLAY_HALTED, MSG_PLAY_RESUMED}));
}

// Rows are capped at five, so 3 rows give a block of 15 balls and 6 rows one of 25. The test seeds
// the generator, lets the game build the block, then seeds it the same way and repeats the draws
// to know each colour.
TEST_F(FlowTest, ALevelWithoutLayoutGetsAFiveByFiveCoveredBlockDrawnBonusFirst) {
    for (int rows : {3, 6}) {
        SCOPED_TRACE(rows);
        Begin(Levels({1}, "[level1-1]\nrows=" + std::to_string(rows) + "\ncolors=4\ntimer=0\n"));
        game->NewGame();
        // The seed is set after NewGame(), which starts the level once itself. Nothing may draw
        // between this line and the building of the block in RestartLevel(), or the replay below
        // gets out of step.
        crt::srand(11);
        game->RestartLevel();
        const int expected = std::min(rows, 5) * 5;
        EXPECT_EQ(game->levelStart.awaited, expected);
        // Dead platforms may still be listed after the restart, so they are left out before
        // counting and before matching by position.
        std::vector<Platform*> platforms;
        for (Platform* p : game->Grid().Platforms())
            if (!p->IsDead()) platforms.push_back(p);
        EXPECT_EQ(static_cast<int>(platforms.size()), expected);
        // The draws: per ball the bonus roll (a second draw when it hits), then the colour.
        crt::srand(11);
        std::vector<int> colours;
        for (int k = 1; k <= expected; ++k) {
            // Ball k hits the bonus with one chance in 100 - k: 1 in 99 for the first ball, 1 in
            // 75 for the 25th. The second draw's value does not matter here, but it has to be
            // taken, or all later colours would shift by one draw.
            if (crt::rand() % (100 - k) == 0) crt::rand();
            colours.push_back(crt::rand() % 4);
        }
        FieldGrid& grid = game->Grid();
        // In walk order, each ball in its cell of the block.
        for (size_t i = 0; i < platforms.size(); ++i) {
            const CellPos cell = platforms[i]->GetCell();
            // The walk goes row by row, five balls to a row: i = 7 has to be in row 1, column 2.
            EXPECT_EQ(cell.row, static_cast<int>(i) / 5);
            EXPECT_EQ(cell.column, static_cast<int>(i) % 5);
            EXPECT_EQ(platforms[i]->GetBall().GetColor(), colours[i]) << i;
        }
        // Plates are checked over the whole width of the field. With 6 rows, row 5 must stay at 0
        // although the level has it, as must every column from 5 on.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < FIELD_COLUMNS; ++c)
                EXPECT_EQ(grid.GetPlate(CellPos(r, c)), r < 5 && c < 5 ? 2 : 0) << r << "," << c;
        rig->Frames(24);
        EXPECT_EQ(game->GetState(), &game->selecting);
        TearDown();
        rig.reset();
    }
}

TEST_F(FlowTest, AWonLevelWaitsForTheFallsThenAClickLeadsToTheNextLevel) {
    // The list gives the number of levels in each episode: {2} is one episode with two levels, so
    // winning 1-1 leads to 1-2 and not to the end of the game.
    Begin(Levels({2}, Level(1, 1, WON_AT_ONCE) + Level(1, 2, PLAYABLE)));
    NewGame();
    rig->Frames(25);
    rig->Frames(1);
    EXPECT_EQ(Passed(), (std::vector<std::string>{"LevelStart", "Selecting", "Splash"}));
    Profile& profile = Profile::Instance();
    EXPECT_EQ(profile.UserRecord.LevelSession, 2);
    EXPECT_EQ(game->splashLevel.falling, 2);
    EXPECT_NE(game->splashLevel.popup, nullptr);
    EXPECT_EQ(rig->MusicOrders().back(), SoundOrder("winlevel", -1));
    // Clicks while balls still fall do nothing.
    for (int i = 0; i < 3; ++i) {
        rig->Frames(20);
        ClickBorder();
        rig->Frames(1);
        EXPECT_EQ(game->GetState(), &game->splashLevel) << i;
    }
    // The falls get at most 20 more frames, 83 since the win was checked; the assertion after the
    // loop fails if a ball is still counted then.
    for (int i = 0; i < 20 && game->splashLevel.falling > 0; ++i) rig->Frames(1);
    ASSERT_EQ(game->splashLevel.falling, 0);
    EXPECT_TRUE(game->Decor().GetFireWorks(0) != nullptr);
    ClickBorder();
    rig->Frames(1);
    EXPECT_EQ(Passed(), (std::vector<std::string>{"Stats"}));
    EXPECT_EQ(profile.UserRecord.LevelSession, 3);
    // The statistics screen's "next".
    game->OnMessage(TAG_STATS, 1, 0, 0);
    EXPECT_EQ(Passed(), (std::vector<std::string>{"LevelStart"}));
    EXPECT_EQ(profile.LastLevel, 2);
    EXPECT_EQ(profile.UserRecord.LevelSession, 0);
    ASSERT_TRUE(RunUntil(&game->selecting));
}


TEST_F(FlowTest, TheLastLevelOfAnEpisodeShowsTheStatisticsThenTheMapThenTheNextEpisode) {
    Begin(Levels({1, 1}, Level(1, 1, WON_AT_ONCE) + Level(2, 1, PLAYABLE)), Users("StatsEnabled=0\n"));
    NewGame();
    ASSERT_TRUE(RunUntil(&game->splashLevel));
    EXPECT_EQ(rig->MusicOrders().back(), SoundOrder("winepisode", -1));
    // The limit keeps a fall that never ends from hanging the test: the click below would then
    // have no effect and the state check after it would fail.
    for (int i = 0; i < 100 && game->splashLevel.falling > 0; ++i) rig->Frames(1);
    ClickBorder();
    rig->Frames(1);
    // Skipped statistics are shown all the same before the map.
    ASSERT_EQ(game->GetState(), &game->statsScreen);
    ASSERT_TRUE(StatsNext());
    EXPECT_EQ(game->GetState(), &game->showMap);
    Profile& profile = Profile::Instance();
    // The session is already 4 while the map is open, so a game left here comes back to the map
    // and not to the statistics.
    EXPECT_EQ(profile.UserRecord.LevelSession, 4);
    ASSERT_TRUE(CloseMap());
    EXPECT_EQ(Passed(), (std::vector<std::string>{"LevelStart", "Selecting", "Splash", "Stats", "ShowMap", "LevelStart"}));
    // The state lets go of its map when the map closes.
    EXPECT_EQ(game->showMap.map, nullptr);
    EXPECT_EQ(profile.LastEpisode, 2);
    EXPECT_EQ(profile.LastLevel, 1);
    ASSERT_TRUE(RunUntil(&game->selecting));
}

TEST_F(FlowTest, AWonLevelWithoutBallsStartsTheFireworksAtOnce) {
    Begin(Levels({2}, Level(1, 1, PLAYABLE) + Level(1, 2, PLAYABLE)));
    NewGame();
    rig->Frames(30);
    // The field is emptied and the state set by hand. With no ball to fall, no end of a fall can
    // set off the fireworks, so entering the state has to do it, and the first click already leads
    // on.
    game->Grid().Clear();
    game->SetState(&game->splashLevel);
    EXPECT_EQ(game->splashLevel.falling, 0);
    EXPECT_NE(game->Decor().GetFireWorks(0), nullptr);
    ClickBorder();
    rig->Frames(1);
    EXPECT_EQ(game->GetState(), &game->statsScreen);
}

struct GameWonCase {
    const char* name;
    int clickAfter;  // frames after the game-won screen came
};

// Three things are awaited at the end of the game: the two falling balls and the click. They may
// come in either order, so one case clicks after 45 frames, amid the falls, and the other after
// 150, when they are over.
TEST_F(FlowTest, TheLastLevelOfTheGameEndsItAtOnceAndFinishesOnlyAfterFallsAndClick) {
    for (const GameWonCase& c : {GameWonCase{"click while balls fall", 45}, GameWonCase{"click after the falls", 150}}) {
        SCOPED_TRACE(c.name);
        Begin(Levels({1}, Level(1, 1, WON_AT_ONCE)));
        NewGame();
        game->GetScoring().SetShown(95000);
        ASSERT_TRUE(RunUntil(&game->gamewin));
        EXPECT_EQ(Passed(), (std::vector<std::string>{"LevelStart", "Selecting", "Splash", "Gamewin"}));
        // No pop-up, no statistics; where the game stands is written first.
        EXPECT_EQ(game->splashLevel.popup, nullptr);
        EXPECT_EQ(Profile::Instance().UserRecord.LevelSession, 2);
        EXPECT_EQ(rig->MusicOrders().back(), SoundOrder("win", -1));
        EXPECT_EQ(game->gamewin.awaited, 3);
        // Earlier reports are dropped, so that the main menu message checked below can only come
        // from the end of the game.
        Reports();
        rig->Frames(c.clickAfter);
        rig->Click(400, 300);
        rig->Frames(1);
        // While something is still awaited there must be no report. With the late click the count
        // is at zero by now and the loop does not run.
        for (int i = 0; i < 100 && game->gamewin.awaited > 0; ++i) {
            EXPECT_TRUE(Reports().empty());
            rig->Frames(1);
        }
        EXPECT_EQ(Reports(), (std::vector<int>{MSG_MAIN_MENU}));
        // The finished game is no longer one to be continued.
        EXPECT_EQ(Profile::Instance().UserRecord.GameSession, 0);
        // This list is built here and owes nothing to the game's own objects, so the entry must
        // have been stored for it to find.
        Top10List top10;
        const auto& rows = top10.Rows();
        EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                               [](const Top10Entry& e) { return e.name == "Ann" && e.score == 95000; }),
                  rows.end());
        TearDown();
        rig.reset();
    }
}

// Every tip is marked in TipsStatus, yet the lost-life tip still opens, as the state needs its
// click to go on.
TEST_F(FlowTest, ALostLifeShowsTipThirteenWithHintsOffAndStartsTheLevelAgainWithTheScoreKept) {
    Begin(Levels({1}, Level(1, 1, NO_MOVE, 1, "timer=0\nambientsound=amb_meadow.ogg\n")),
          Users("TipsStatus=1 1 1 1 1 1 1 1 1 1 1 1 1 1\n"));
    NewGame();
    game->GetScoring().SetShown(250);
    ASSERT_TRUE(RunUntil(&game->gameLostLife));
    EXPECT_EQ(rig->MusicOrders().back(), SoundOrder("lost", -1));
    // The level's ambience is stopped.
    const auto streams = rig->Streams();
    // The index below is size() - 2 in unsigned arithmetic, so with fewer than two streams the
    // test has to stop here.
    ASSERT_GE(streams.size(), 2u);
    EXPECT_EQ(streams[streams.size() - 2].name, "amb_meadow.ogg");
    EXPECT_EQ(streams.back().name, "");
    // One count is for the ball falling out, the other for the tip; after 150 frames the tip's is
    // the one left.
    EXPECT_EQ(game->gameLostLife.awaited, 2);
    // The tip waits for its click after the ball has fallen out.
    rig->Frames(150);
    EXPECT_EQ(game->GetState(), &game->gameLostLife);
    EXPECT_EQ(game->gameLostLife.awaited, 1);
    CloseTipOnLayer(1000);
    ASSERT_TRUE(RunUntil(&game->levelStart, 60));
    EXPECT_EQ(Passed(), (std::vector<std::string>{"LevelStart", "Selecting", "Lostlife", "LevelStart"}));
    // A new game has 3 lives. The life is taken off on the way back into the level: the users file
    // still says 3 while the lost-life state is on.
    EXPECT_EQ(game->Lives().GetValue(), 2);
    EXPECT_EQ(Profile::Instance().UserRecord.Lifes, 2);
    EXPECT_EQ(game->GetScoring().GetValue(), 250);
    EXPECT_EQ(Profile::Instance().UserRecord.LastResetScore, 250);
}

// The lives go 2, 1, 0 over the first three losses, and each of them restarts the level. The
// fourth finds none left and ends the game, so the lost-life state is passed three times, not
// four.
TEST_F(FlowTest, ANewGameIsOverAtItsFourthLoss) {
    Begin(Levels({1}, Level(1, 1, NO_MOVE, 1)));
    NewGame();
    for (int loss = 1; loss <= 3; ++loss) {
        SCOPED_TRACE(loss);
        ASSERT_TRUE(RunUntil(&game->gameLostLife));
        rig->Frames(100);
        CloseTipOnLayer(1000);
        ASSERT_TRUE(RunUntil(&game->levelStart, 60));
        EXPECT_EQ(game->Lives().GetValue(), 3 - loss);
    }
    ASSERT_TRUE(RunUntil(&game->gameover));
    const std::vector<std::string> states = Passed();
    EXPECT_EQ(std::count(states.begin(), states.end(), "Lostlife"), 3);
    EXPECT_EQ(states.back(), "Gameover");
    rig->Frames(100);
    Reports();
    rig->Click(400, 300);
    rig->Frames(1);
    EXPECT_EQ(Reports(), (std::vector<int>{MSG_MAIN_MENU}));
}

TEST_F(FlowTest, WithStatisticsOffOnlyTheLastLevelOfAnEpisodeShowsThem) {
    Begin(Levels({3, 1}, Level(1, 1, WON_AT_ONCE) + Level(1, 2, WON_AT_ONCE) + Level(1, 3, WON_AT_ONCE) +
                             Level(2, 1, PLAYABLE)),
          Users("StatsEnabled=0\n"));
    NewGame();
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(RunUntil(&game->splashLevel));
        for (int i = 0; i < 100 && game->splashLevel.falling > 0; ++i) rig->Frames(1);
        ClickBorder();
        rig->Frames(1);
        // Levels 1 and 2 go straight to the next start, with no sprite of the statistics on layer
        // 500. Level 3 ends the episode and leaves the loop with the screen open.
        if (level < 3) {
            EXPECT_EQ(game->GetState(), &game->levelStart);
            EXPECT_EQ(Profile::Instance().LastLevel, level + 1);
            EXPECT_TRUE(rig->SpritesOnLayer(500).empty());
        }
    }
    EXPECT_EQ(game->GetState(), &game->statsScreen);
    EXPECT_FALSE(rig->SpritesOnLayer(500).empty());
    ASSERT_TRUE(StatsNext());
    EXPECT_EQ(game->GetState(), &game->showMap);
    const std::vector<std::string> states = Passed();
    // Skipped statistics still pass through their state, so it is counted for all three levels
    // though the screen appeared once.
    EXPECT_EQ(std::count(states.begin(), states.end(), "Stats"), 3);
}

// The bonus is paid on the way to the store. The score read there is the yardstick: coming back to
// the statistics and going on to the next level must leave it as it is.
TEST_F(FlowTest, TheStoreRoundTripPaysTheTimeBonusOnce) {
    Begin(Levels({2}, Level(1, 1, WON_AT_ONCE, 2, "timer=10\n") + Level(1, 2, PLAYABLE)));
    NewGame();
    ASSERT_TRUE(RunUntil(&game->splashLevel));
    for (int i = 0; i < 100 && game->splashLevel.falling > 0; ++i) rig->Frames(1);
    ClickBorder();
    rig->Frames(1);
    ASSERT_EQ(game->GetState(), &game->statsScreen);
    // Reading the orders also empties them, so the exact lists below hold one piece each: the
    // shop's on entry, the episode's own on return.
    rig->MusicOrders();
    ASSERT_TRUE(StatsStore());
    EXPECT_EQ(game->GetState(), &game->storeScreen);
    const int paid = game->GetScoring().GetValue();
    EXPECT_GT(paid, 0);
    EXPECT_EQ(rig->MusicOrders(), (std::vector<int>{SoundOrder("shop", -1)}));
    ASSERT_TRUE(StoreOk());
    EXPECT_EQ(game->GetState(), &game->statsScreen);
    EXPECT_EQ(rig->MusicOrders(), (std::vector<int>{Profile::Instance().EpisodeDesc.music}));
    ASSERT_TRUE(StatsNext());
    EXPECT_EQ(game->GetState(), &game->levelStart);
    EXPECT_EQ(game->GetScoring().GetValue(), paid);
    EXPECT_EQ(Passed(), (std::vector<std::string>{"LevelStart", "Selecting", "Splash", "Stats", "Store", "Stats",
                                                  "LevelStart"}));
}

// The field's move is clicked so that the level time runs out while the thrower's ball flies.
void ShootIntoTheTimeOut(test::FlowFixture& t, test::GameRig& rig, Game& game) {
    // The level lasts one second. These frames and the wait below use up nearly all of it, so that
    // the ball is thrown with at most 6 left on the timer and is still flying when time runs out.
    rig.Frames(30);
    game.Shooter().SetBallColor(0);
    rig.Frames(2);
    while (game.Timer().GetRemaining() > 6) rig.Frames(1);
    rig.Click(CellScreenX(2) + 32, CellScreenY(0) + 32);
    rig.Frames(1);
    // A failed ASSERT leaves just this function, which must therefore return void; the calling
    // test goes on to its own checks.
    ASSERT_TRUE(game.Shooter().IsShooting());
    (void)t;
}

TEST_F(FlowTest, ATimeOutDuringAShotLeavesTheThrowerFreeAndTheCountsRight) {
    Begin(Levels({1}, Level(1, 1, PLAYABLE, 2, "timer=1\n")));
    NewGame();
    ASSERT_TRUE(RunUntil(&game->selecting));
    ShootIntoTheTimeOut(*this, *rig, *game);
    ASSERT_TRUE(RunUntil(&game->gameLostLife, 20));
    PlatformShoot& shooter = game->Shooter();
    // The time-out has to end the shot itself: the thrower no longer counts as shooting and none
    // of its puffs keeps an emitter.
    EXPECT_FALSE(shooter.IsShooting());
    for (int i = 0; i < SHOOTER_PUFFS; ++i) EXPECT_TRUE(shooter.GetPuff(i)->GetFXSprite()->Emitters().empty()) << i;
    // The shot's report never comes: the state still waits for the tip.
    rig->Frames(150);
    EXPECT_EQ(game->GetState(), &game->gameLostLife);
    CloseTipOnLayer(1000);
    ASSERT_TRUE(RunUntil(&game->selecting));
    rig->Frames(30);
    // After the restart the thrower must follow the pointer again, which shows that nothing of the
    // broken-off shot still holds it.
    rig->MoveTo(300, 310);
    rig->Frames(2);
    EXPECT_EQ(shooter.GetBall().GetSprite()->GetX(), 316);
    EXPECT_EQ(shooter.GetFollowedY(), 310);
}

TEST_F(FlowTest, ATimeOutDuringTheLastLifesShotStillWaitsForTheGameOverClick) {
    Begin(Levels({1}, Level(1, 1, PLAYABLE, 2, "timer=1\n")));
    NewGame();
    // Both the shown and the pending lives are set to 0, so that the time-out leads to the game
    // over and not to a lost life.
    game->Lives().SetShown(0);
    game->Lives().SetPending(0);
    ASSERT_TRUE(RunUntil(&game->selecting));
    ShootIntoTheTimeOut(*this, *rig, *game);
    ASSERT_TRUE(RunUntil(&game->gameover, 20));
    Reports();
    rig->Frames(150);
    // The click is the one thing left to wait for. The broken-off shot must neither use up that
    // count, which would open the main menu unasked, nor add to it, which would make the click
    // useless.
    EXPECT_EQ(game->gameover.awaited, 1);
    EXPECT_TRUE(Reports().empty());
    rig->Click(400, 300);
    rig->Frames(1);
    EXPECT_EQ(Reports(), (std::vector<int>{MSG_MAIN_MENU}));
}

TEST_F(FlowTest, ARestartFromTheInGameMenuResumesAfterTheSlideWithButtonAndTimerOffUntilPlay) {
    Begin(Levels({1}, Level(1, 1, PLAYABLE, 2, "timer=30\n")));
    NewGame();
    ASSERT_TRUE(RunUntil(&game->selecting));
    rig->Frames(5);
    ASSERT_TRUE(menu->GetMenuButton()->IsEnabled());
    Sprite* button = menu->GetMenuButton()->GetSprite();
    rig->Click(button->GetX() + 20, button->GetY() + 20);
    rig->Frames(1);
    EXPECT_EQ(host->Codes(test::TestHost::TAG_MENU), (std::vector<int>{MSG_OPEN_GAME_MENU}));
    EXPECT_EQ(GamePaused, 1);
    rig->Frames(41);
    ASSERT_NE(menu->GetInGameMenu(), nullptr);
    Button* restart = menu->GetInGameMenu()->GetButton(2);
    ASSERT_NE(restart, nullptr);
    // Codes() does not empty its list, unlike Reports(): the loop below and the check after it
    // read the same entry. The message from opening the menu has to be cleared first, or the loop
    // would end at once.
    host->Clear();
    rig->Click(restart->GetSprite()->GetX() + 20, restart->GetSprite()->GetY() + 10);
    int ticks = 0;
    while (ticks < 100 && host->Codes(test::TestHost::TAG_MENU).empty()) {
        rig->Frames(1);
        ++ticks;
    }
    EXPECT_EQ(host->Codes(test::TestHost::TAG_MENU), (std::vector<int>{MSG_RESUME}));
    // The resume message comes when the menu has slid away, about 41 frames after the click, and
    // not at the click itself.
    EXPECT_NEAR(ticks, 41, 1);
    EXPECT_EQ(game->GetState(), &game->levelStart);
    EXPECT_EQ(GamePaused, 0);
    // The game is no longer paused, but the balls are still appearing. Button and timer stay off
    // until the selecting state, so the level loses no time and the menu cannot be opened during
    // the start.
    EXPECT_FALSE(menu->GetMenuButton()->IsEnabled());
    EXPECT_FALSE(game->Timer().IsRunning());
    ASSERT_TRUE(RunUntil(&game->selecting));
    EXPECT_TRUE(menu->GetMenuButton()->IsEnabled());
    EXPECT_TRUE(game->Timer().IsRunning());
}

// --- A continued game ---------------------------------------------------------------------

struct LoadCase {
    int session;
    const char* field;  // the saved field, or null for none
    const char* state;  // where play goes on
    int episode;        // the episode then in play
    bool fireworks;
};

// Each row writes a users file with one saved session and names the state that must follow "Load".
// Session 1 needs a saved field to go on in play, 6 moves on to the next episode, and values
// outside the known range, 7 and -1, start the level again.
TEST_F(FlowTest, AContinuedGameResumesWhereItsSessionStood) {
    // The table keeps a bare pointer into this string, so it has to live as long as the cases.
    const std::string field = test::Scheme(PLAYABLE);
    const LoadCase cases[] = {
        {0, nullptr, "LevelStart", 1, false}, {1, field.c_str(), "Selecting", 1, false},
        {1, "", "LevelStart", 1, false},      {2, nullptr, "Stats", 1, true},
        {3, nullptr, "Stats", 1, true},       {4, nullptr, "ShowMap", 1, false},
        {5, nullptr, "Stats", 1, true},       {6, nullptr, "LevelStart", 2, false},
        {7, nullptr, "LevelStart", 1, false}, {-1, nullptr, "LevelStart", 1, false},
    };
    for (const LoadCase& c : cases) {
        // Two rows have session 1, so the number alone would not tell which of them failed.
        SCOPED_TRACE(std::to_string(c.session) + (c.field && !*c.field ? " (empty field)" : ""));
        std::string keys = "GameSession=1\nLastScore=900\nLevelSession=" + std::to_string(c.session) + "\n";
        // A null field writes no key at all, while an empty one writes the key without a value.
        if (c.field) keys += std::string("Game_Field=") + c.field + "\n";
        Begin(Levels({2, 1}, Level(1, 1, PLAYABLE) + Level(1, 2, PLAYABLE) + Level(2, 1, PLAYABLE)), Users(keys));
        game->ContinueGame();
        rig->Frames(30);
        const std::vector<std::string> states = Passed();
        // At least two, not exactly two: a level that starts again within these 30 frames also
        // reaches the selecting state, after 24 of them.
        ASSERT_GE(states.size(), 2u);
        EXPECT_EQ(states[0], "Load");
        EXPECT_EQ(states[1], c.state);
        EXPECT_EQ(Profile::Instance().LastEpisode, c.episode);
        EXPECT_EQ(game->GetScoring().GetValue(), 900);
        // The field is read through its pointer here, so any row with session 1 must give one,
        // even if empty.
        if (c.session == 1 && *c.field) {
            // The saved balls, not the level's layout.
            EXPECT_EQ(states.size(), 2u);
            EXPECT_EQ(Profile::Instance().UserRecord.LevelSession, 1);
        }
        EXPECT_EQ(game->Decor().GetFireWorks(0) != nullptr, c.fireworks);
        TearDown();
        rig.reset();
    }
}

// Episode 1 has a single level, and the profile is pointed at level 2 before its episode is loaded
// again. Although the session says that play was going on, loading must end in the game over.
TEST_F(FlowTest, AContinuedGameOnAMissingLevelIsOver) {
    Begin(Levels({1}, Level(1, 1, PLAYABLE)), Users("GameSession=1\nLevelSession=1\n"));
    Profile::Instance().LastLevel = 2;
    Profile::Instance().LoadEpisode();
    game->ContinueGame();
    EXPECT_EQ(Passed(), (std::vector<std::string>{"Load", "Gameover"}));
}

}  // namespace
