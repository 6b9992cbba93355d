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
#include "game/play/LevelTimer.h"
#include "game/play/LifeCounter.h"
#include "game/play/Scoring.h"
#include "game/shell/Top10List.h"
#include "engine/scene/FXSprite.h"
#include "engine/anim/SlideShowFX.h"

#include <algorithm>

namespace {

using test::Level;
using test::Levels;
using test::Users;

// A first level that is won as soon as play starts (no covered cell).
const std::vector<std::string> WON_AT_ONCE = {"01"};
// A field with a move for colour 0 at (0, 2) and a covered ball walled off by holes, so that
// play goes on until a click or the end of the time.
const std::vector<std::string> PLAYABLE = {"00100.....a"};
// A field with no move at all (one colour, and the thrower takes it): the level is lost at once.
const std::vector<std::string> NO_MOVE = {"a"};

class FlowTest : public test::FlowFixture {};

TEST_F(FlowTest, TheLevelTipOpensAfterTheLastBallAppearedAndPlayStartsWhenItCloses) {
    Begin(Levels({1}, Level(1, 1, PLAYABLE, 2, "timer=0\ntiplines=1\ntipstring0=Hello\n")));
    NewGame();
    EXPECT_EQ(Passed(), (std::vector<std::string>{"LevelStart"}));
    EXPECT_EQ(game->levelStart.awaited, 6);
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

TEST_F(FlowTest, WithoutTipLinesPlayStartsWithTheLastAppearance) {
    Begin(Levels({1}, Level(1, 1, PLAYABLE)));
    NewGame();
    // A message from an unexpected child is noted, not counted.
    game->OnMessage(0, 0, 0, 0);
    EXPECT_EQ(game->LostMessages(), (std::vector<std::string>{"LOST MESSAGE from:0"}));
    EXPECT_EQ(game->levelStart.awaited, 6);
    rig->Frames(24);
    EXPECT_EQ(game->GetState(), &game->selecting);
    EXPECT_EQ(FirstOnLayer(520), nullptr);
    // Halted at the start, play resumed once the balls were in.
    EXPECT_EQ(Reports(), (std::vector<int>{MSG_PLAY_HALTED, MSG_PLAY_RESUMED}));
}

TEST_F(FlowTest, ALevelWithoutLayoutGetsAFiveByFiveCoveredBlockDrawnBonusFirst) {
    for (int rows : {3, 6}) {
        SCOPED_TRACE(rows);
        Begin(Levels({1}, "[level1-1]\nrows=" + std::to_string(rows) + "\ncolors=4\ntimer=0\n"));
        game->NewGame();
        crt::srand(11);
        game->RestartLevel();
        const int expected = std::min(rows, 5) * 5;
        EXPECT_EQ(game->levelStart.awaited, expected);
        std::vector<Platform*> platforms;
        for (Platform* p : game->Grid().Platforms())
            if (!p->IsDead()) platforms.push_back(p);
        EXPECT_EQ(static_cast<int>(platforms.size()), expected);
        // The draws: per ball the bonus roll (a second draw when it hits), then the colour.
        crt::srand(11);
        std::vector<int> colours;
        for (int k = 1; k <= expected; ++k) {
            if (crt::rand() % (100 - k) == 0) crt::rand();
            colours.push_back(crt::rand() % 4);
        }
        FieldGrid& grid = game->Grid();
        // In walk order, each ball in its cell of the block.
        for (size_t i = 0; i < platforms.size(); ++i) {
            const CellPos cell = platforms[i]->GetCell();
            EXPECT_EQ(cell.row, static_cast<int>(i) / 5);
            EXPECT_EQ(cell.column, static_cast<int>(i) % 5);
            EXPECT_EQ(platforms[i]->GetBall().GetColor(), colours[i]) << i;
        }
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

}  // namespace
