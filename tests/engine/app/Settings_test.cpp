#include "engine/app/Settings.h"
#include "platform/win/FileSystem.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {
const char* kSubPath = "\\Kestrelworks\\Zell_Game\\";
}

TEST(Settings, DataFolderUnderTheApplicationDataRoot) {
    test::TempFolder dir;
    SetDataFolder(kSubPath);
    EXPECT_EQ(DataFolder, dir.Path() + kSubPath);
    EXPECT_TRUE(platform::IsDirectory(DataFolder));
    std::string p = "x.ini";
    MakeDataPath(p);
    EXPECT_EQ(p, dir.Path() + kSubPath + "x.ini");
}

// Without an application-data folder the bare sub-path is used, relative to the current folder,
// and it must exist so the settings files can be written.
TEST(Settings, DataFolderFallbackIsAUsableRelativeFolder) {
    test::TempFolder dir;
    dir.Write("not-a-folder", "x");
    ::setenv("ZELL_DATA_HOME", (dir / "not-a-folder").c_str(), 1);
    SetDataFolder(kSubPath);
    EXPECT_EQ(DataFolder, "Kestrelworks\\Zell_Game\\");
    EXPECT_TRUE(dir.Exists("Kestrelworks/Zell_Game"));
    std::string p = "";
    MakeDataPath(p);
    EXPECT_EQ(p, DataFolder);
    DataFolder.clear();
    p = "y.ini";
    MakeDataPath(p);
    EXPECT_EQ(p, "./y.ini");
}

TEST(Settings, SelectIniFileCopiesTheDefaultOnce) {
    test::TempFolder dir;
    SetDataFolder(kSubPath);
    dir.Write("zell_game.ini", "[Game]\nVersion=1\n");
    ASSERT_TRUE(SelectIniFile("zell_game.ini", true));
    EXPECT_EQ(CurrentIniFile, DataFolder + "zell_game.ini");
    EXPECT_EQ(ReadIniInt("Game", "Version", 0), 1);
    // Later runs keep the copy even when the default changed.
    dir.Write("zell_game.ini", "[Game]\nVersion=2\n");
    ASSERT_TRUE(SelectIniFile("zell_game.ini", true));
    EXPECT_EQ(ReadIniInt("Game", "Version", 0), 1);
}

TEST(Settings, SelectIniFileFailuresKeepTheCurrentFile) {
    test::TempFolder dir;
    SetDataFolder(kSubPath);
    dir.Write("main.ini", "[A]\nk=1\n");
    ASSERT_TRUE(SelectIniFile("main.ini", true));
    const std::string main = CurrentIniFile;
    dir.Write("afolder/placeholder", "");
    platform::CreateDirectories(DataFolder + "folder.ini");
    struct Case {
        const char* name;
        bool copy;
    } cases[] = {
        {"missing.ini", false},      // no copy asked
        {"missing.ini", true},       // no default either
        {"./missing.ini", true},     // a name with a folder has no default: source and target are one file
        {"", true},                  // would be the data folder itself
        {"folder.ini", false},       // a folder is not a settings file
        {"afolder", true},           // nor is a folder in the program folder a default
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(SelectIniFile(c.name, c.copy)) << c.name;
        EXPECT_EQ(CurrentIniFile, main) << c.name;
    }
    dir.Write("here.ini", "[A]\nk=2\n");
    ASSERT_TRUE(SelectIniFile("./here.ini", false));  // used where it stands, never copied
    EXPECT_EQ(CurrentIniFile, "./here.ini");
    EXPECT_EQ(ReadIniInt("A", "k", 0), 2);
}

TEST(Settings, ReadsAndWritesGoToTheCurrentFile) {
    test::TempFolder dir;
    CurrentIniFile.clear();
    EXPECT_EQ(ReadIniInt("A", "k", 7), 7);  // nothing selected yet: defaults
    EXPECT_EQ(ReadIniString("A", "k", nullptr), "");
    dir.Write("f.ini", "");
    ASSERT_TRUE(SelectIniFile("./f.ini", false));
    WriteIniString("Sound", "MusicVolume", "80");
    EXPECT_EQ(ReadIniInt("sound", "musicvolume", 0), 80);
    EXPECT_EQ(ReadIniString("Sound", "Missing", "dflt"), "dflt");
    // Long values are cut to 32767 characters.
    std::string longValue(40000, 'x');
    WriteIniString("Big", "v", longValue.c_str());
    EXPECT_EQ(ReadIniString("Big", "v", nullptr).size(), 32767u);
    // Whole sections, in file order, in the double-zero layout.
    WriteIniSection("User1", "Name=Ann\0Lifes=3\0");
    std::vector<char> buffer(INI_SECTION_BUFFER);
    int n = ReadIniSection("User1", buffer.data());
    EXPECT_EQ(std::string(buffer.data(), n), std::string("Name=Ann\0Lifes=3\0", 17));
    EXPECT_EQ(ReadIniSectionLines("User1"), (std::vector<std::string>{"Name=Ann", "Lifes=3"}));
    // The unbounded reader keeps sections longer than the buffer whole.
    std::vector<std::string> many;
    for (int i = 0; i < 3000; ++i) many.push_back("Key" + std::to_string(i) + "=" + std::string(10, 'v'));
    WriteIniSectionLines("Huge", many);
    EXPECT_EQ(ReadIniSectionLines("Huge"), many);
}
