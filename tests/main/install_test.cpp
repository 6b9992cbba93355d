// Installed like a Linux game: the program folder under share/zell, the starter in bin, the
// desktop entry and the icon; the installed game starts from any folder and keeps its players'
// files in the data home.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Install, IntoAPrefixAndStartedFromAnotherFolder) {
    test::TempFolder prefix(test::TempFolder::Mode::DataHomeOnly);
    test::TempFolder home(test::TempFolder::Mode::DataHomeOnly);
    const fs::path p = prefix.Path();
    ASSERT_EQ(Shell("cmake --install '" ZELL_BINARY_DIR "' --prefix '" + p.string() + "' > /dev/null"), 0);

    EXPECT_TRUE(fs::exists(p / "bin/zell"));
    EXPECT_TRUE(fs::exists(p / "share/zell/zell"));
    EXPECT_TRUE(fs::exists(p / "share/zell/zell_game.ini"));
    EXPECT_TRUE(fs::exists(p / "share/zell/pic/_title.png"));
    EXPECT_TRUE(fs::exists(p / "share/icons/hicolor/32x32/apps/zell.png"));
    const std::string desktop = ReadFile(p / "share/applications/zell.desktop");
    EXPECT_NE(desktop.find("Exec=zell"), std::string::npos);
    EXPECT_NE(desktop.find("Icon=zell"), std::string::npos);

    home.Write("quit.script", "100t close\n");
    const std::string run = "cd / && env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ZELL_DATA_HOME='" +
                            home.Path() + "' ZELL_INPUT_SCRIPT='" + (home / "quit.script") +
                            "' ZELL_STATE_TRACE='" + (home / "trace.txt") + "' timeout 120 '" +
                            (p / "bin/zell").string() + "'";
    EXPECT_EQ(Shell(run), 0);
    const std::string trace = home.Read("trace.txt");
    EXPECT_NE(trace.find("DS_Logo_First"), std::string::npos) << trace;
    EXPECT_NE(trace.find("DS_Quit"), std::string::npos) << trace;
    // The first use copies the main settings file into the player's data folder.
    EXPECT_TRUE(home.Exists("Kestrelworks/Zell_Game/zell_game.ini"));
    EXPECT_TRUE(home.Exists("Kestrelworks/Zell_Game/zell_users.ini"));
}

}  // namespace
