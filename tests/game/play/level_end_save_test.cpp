// The game in progress reaches the users file when a level ends, won or lost, as leaving play
// at that moment would write it; a program that dies afterwards continues from there.
#include "flow_fixture.h"

#include "platform/win/FileFaults.h"
#include "platform/win/IniFile.h"

#include <algorithm>
#include <cerrno>

namespace {

using test::Level;
using test::Levels;
using test::Users;

const std::vector<std::string> WON_AT_ONCE = {"01"};
const std::vector<std::string> PLAYABLE = {"00100.....a"};
const std::vector<std::string> NO_MOVE = {"a"};

class LevelEndSave : public test::FlowFixture {
protected:
    // The game registered with the store, as play registers it.
    void Play(const std::string& levels, const std::string& users) {
        Begin(levels, users);
        Profile::Instance().SetSavedGame(game);
    }
    void TearDown() override {
        Profile::Instance().SetSavedGame(nullptr);
        FlowFixture::TearDown();
    }
    // The disk's copy, once the writes handed to the background writer are done.
    std::string UsersFile() const {
        platform::WaitForIniWrites();
        return rig->ReadData("zell_users.ini");
    }
    std::string Value(const std::string& key) {
        std::string saved = CurrentIniFile;
        EXPECT_TRUE(SelectIniFile("zell_users.ini", false));
        std::string value = ReadIniString("User0", key.c_str(), "<missing>");
        CurrentIniFile = saved;
        return value;
    }
};

struct LevelEnd {
    const char* what;
    std::vector<std::string> first;  // level 1-1
    std::string keys;                // of [User0]
    bool continued;                  // the game is continued from the keys, not new
    GameState* (*state)(Game&);      // where the level ends
    const char* levelSession;
    const char* lives;
    const char* resumesIn;  // the state a continued game goes on in after loading
};

TEST_F(LevelEndSave, EveryLevelEndWritesWhatLeavingPlayThenWouldAndAContinuedGameGoesOnFromIt) {
    auto splash = [](Game& g) -> GameState* { return &g.splashLevel; };
    auto won = [](Game& g) -> GameState* { return &g.gamewin; };
    auto lostLife = [](Game& g) -> GameState* { return &g.gameLostLife; };
    auto over = [](Game& g) -> GameState* { return &g.gameover; };
    const LevelEnd cases[] = {
        {"won, a next level", WON_AT_ONCE, "", false, splash, "2", "3", "Stats"},
        {"won, the last level", WON_AT_ONCE, "", false, won, "2", "3", "Stats"},
        {"lost, a life left", NO_MOVE, "", false, lostLife, "1", "3", "Selecting"},
        {"lost, the last life", NO_MOVE, "GameSession=1\nLevelSession=0\nLifes=0\n", true, over, "1", "0", "Selecting"},
    };
    for (const LevelEnd& c : cases) {
        SCOPED_TRACE(c.what);
        const bool last = std::string(c.what) == "won, the last level";
        const int levels = last ? 1 : 2;
        const std::string levelsFile =
            Levels({levels}, Level(1, 1, c.first, c.first == NO_MOVE ? 1 : 2) + (levels == 2 ? Level(1, 2, PLAYABLE) : ""));
        Play(levelsFile, Users(c.keys));
        const std::string before = UsersFile();
        if (c.continued)
            game->ContinueGame();
        else
            NewGame();
        ASSERT_TRUE(RunUntil(c.state(*game)));
        const std::string atTheEnd = UsersFile();
        EXPECT_NE(atTheEnd, before);
        EXPECT_EQ(Value("GameSession"), "1");
        EXPECT_EQ(Value("LevelSession"), c.levelSession);
        EXPECT_EQ(Value("LastEpisode"), "1");
        EXPECT_EQ(Value("LastLevel"), "1");
        EXPECT_EQ(Value("Lifes"), c.lives);
        EXPECT_NE(Value("Game_lvTimer"), "<missing>");
        EXPECT_NE(Value("Game_Field"), "<missing>");
        // Leaving play now writes nothing else.
        ASSERT_TRUE(Profile::Instance().SaveUser());
        EXPECT_EQ(UsersFile(), atTheEnd);

        // The program dies here; the next one continues from the file.
        TearDown();
        rig.reset();
        Play(levelsFile, atTheEnd);
        Passed();
        game->ContinueGame();
        rig->Frames(30);
        const std::vector<std::string> states = Passed();
        ASSERT_GE(states.size(), 2u);
        EXPECT_EQ(states[0], "Load");
        EXPECT_EQ(states[1], c.resumesIn);
        TearDown();
        rig.reset();
    }
}

// The player goes on playing on a full disk: the level-won pop-up comes as always, the file
// stays as it was, and standard error says why once.
TEST_F(LevelEndSave, AFullDiskAtALevelEndLetsPlayGoOnAndSaysSoOnce) {
    Play(Levels({2}, Level(1, 1, WON_AT_ONCE) + Level(1, 2, PLAYABLE)), Users());
    const std::string before = UsersFile();
    platform::InjectPersistentFileFault(platform::FileOp::Write, ENOSPC);
    testing::internal::CaptureStderr();
    NewGame();
    ASSERT_TRUE(RunUntil(&game->splashLevel));
    EXPECT_EQ(UsersFile(), before);
    for (int i = 0; i < 100 && game->splashLevel.falling > 0; ++i) rig->Frames(1);
    ClickBorder();
    rig->Frames(1);
    ASSERT_EQ(game->GetState(), &game->statsScreen);
    ASSERT_TRUE(StatsNext());
    ASSERT_TRUE(RunUntil(&game->selecting));
    EXPECT_EQ(Profile::Instance().LastLevel, 2);
    EXPECT_FALSE(Profile::Instance().SaveUser());
    std::string path = rig->DataPath("zell_users.ini");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "zell: cannot write " + path + ": No space left on device\n");
    EXPECT_EQ(UsersFile(), before);
}

}  // namespace
