// A data set with files taken out: each missing picture, sound, effect and particle texture is
// named by one line on standard error, however often it is asked for, and the game is played
// to its end all the same. A message that reaches a state that did not expect it is named too.
#include "GameRig.h"
#include "LevelText.h"
#include "TestHost.h"

#include "engine/particles/EffectLibrary.h"
#include "game/play/Game.h"
#include "game/play/GameMessages.h"
#include "game/shell/Menu.h"
#include "platform/crt/CrtRandom.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A data set of the test's own: the generated one linked file by file, less what the test
// takes out.
class DataSetCopy {
public:
    explicit DataSetCopy(const std::vector<std::string>& removed) {
        path_ = fs::temp_directory_path() / ("zell-dataset-" + std::to_string(::getpid()));
        fs::remove_all(path_);
        fs::create_directories(path_);
        const fs::path from = ZELL_BINARY_DIR "/run";
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(from)) {
            const fs::path to = path_ / fs::relative(e.path(), from);
            if (e.is_directory()) fs::create_directories(to);
            else fs::create_symlink(e.path(), to);
        }
        for (const std::string& name : removed) EXPECT_TRUE(fs::remove(path_ / name)) << name;
    }
    ~DataSetCopy() { fs::remove_all(path_); }
    std::string Path() const { return path_.string(); }

private:
    fs::path path_;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

int LinesNaming(const std::vector<std::string>& lines, const std::string& name) {
    int n = 0;
    for (const std::string& line : lines)
        if (line.find(name) != std::string::npos) ++n;
    return n;
}

TEST(MissingFiles, EachMissingDataFileIsNamedOnceAndTheGameIsPlayedToItsEnd) {
    const std::vector<std::string> removed = {"pic/scr_win_g.png", "sound/amb_meadow.ogg", "fx/fx_gamewin.fx",
                                              "pic/particles/flake.png", "zell_texts.loc"};
    DataSetCopy dataSet(removed);
    testing::internal::CaptureStderr();
    std::vector<std::string> lines;
    {
        test::GameRig rig(test::GameRig::Device::Null, dataSet.Path(), 0);
        // One level, won as soon as play starts: the game-won picture with its effect ends it.
        rig.WriteLevels(test::Levels({1}, test::Level(1, 1, {"01"}, 2, "ambientsound=amb_meadow.ogg\n")));
        rig.WriteUsers("[User]\nCountUser=1\nLastActiveUser=0\n[User0]\nName=Ann\nShowHints=0\n");
        if (!rig.Start()) {
            testing::internal::GetCapturedStderr();
            return;
        }
        // As the loading bar does: every effect file, and with them the particle textures.
        LoadEffectLibrary();
        auto* host = new test::TestHost;
        Game& game = Game::Instance();
        host->AdoptGame(game);
        Menu& menu = Menu::Instance();
        host->AdoptMenu(menu);
        menu.CreateButtons();
        game.NewGame();
        crt::srand(7);
        for (int i = 0; i < 400 && game.GetState() != &game.gamewin; ++i) rig.Frames(1);
        EXPECT_EQ(game.GetState(), &game.gamewin);
        // Asked for again: still one line each.
        game.SetState(&game.gamewin);
        rig.Frames(150);
        for (int i = 0; i < 40 && host->Codes(test::TestHost::TAG_GAME).back() != MSG_MAIN_MENU; ++i) {
            rig.Click(400, 300);
            rig.Frames(5);
        }
        EXPECT_EQ(host->Codes(test::TestHost::TAG_GAME).back(), MSG_MAIN_MENU) << "the game ends";
        Menu::Destroy();
        game.Grid().Clear();
        Game::Destroy();
        rig.Frames(1);
        lines = Lines(testing::internal::GetCapturedStderr());
        EffectLibrary::Instance().Clear();
    }
    for (const std::string& name : removed) {
        const std::string file = fs::path(name).stem().string();
        EXPECT_EQ(LinesNaming(lines, file), 1) << name;
    }
    EXPECT_EQ(lines.size(), removed.size()) << "nothing but the missing files";
    for (const std::string& line : lines) EXPECT_EQ(line.rfind("zell: ", 0), 0u) << line;
}

TEST(MissingFiles, AMessageNoStateExpectedIsNamedOnStandardError) {
    test::GameRig rig;
    rig.WriteLevels(test::Levels({1}, test::Level(1, 1, {"00100.....a"})));
    ASSERT_TRUE(rig.Start());
    Game& game = Game::Instance();
    game.NewGame();
    testing::internal::CaptureStderr();
    // Level start waits for its balls and its tip; a report from elsewhere is lost.
    for (int i = 0; i < 3; ++i) game.OnMessage(TAG_STATS, 1, 0, 0);
    game.OnMessage(0, 0, 0, 0);
    const std::vector<std::string> lines = Lines(testing::internal::GetCapturedStderr());
    EXPECT_EQ(lines, (std::vector<std::string>{"zell: LOST MESSAGE from:1904", "zell: LOST MESSAGE from:0"}));
    game.Grid().Clear();
    Game::Destroy();
    rig.Frames(1);
}

}  // namespace
