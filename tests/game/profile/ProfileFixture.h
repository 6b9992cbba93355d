#pragma once
// A program folder and a data folder ("data/") with the main settings file, and helpers to
// write the levels and users files and to read back what the store wrote.

#include "TestSupport.h"
#include "engine/app/Settings.h"
#include "game/profile/MainSettings.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileNotes.h"
#include "game/profile/SavedGame.h"
#include "platform/win/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace test {

inline constexpr const char* MAIN_TEXT =
    "[Game]\nIniLevels=zell_levels.ini\nIniUsers=zell_users.ini\nIniMap=zell_map.ini\n";

class ProfileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetDataFolder("\\data\\");
        WriteData(MAIN_INI_FILE, MAIN_TEXT);
        ASSERT_TRUE(SelectIniFile(MAIN_INI_FILE, false));
        Profile::Destroy();
        ClearProfileMessages();
    }
    void TearDown() override { Profile::Destroy(); }

    void WriteData(const std::string& name, const std::string& text) {
        folder.Write("data/" + name, text);
        platform::ForgetIniCache();
    }
    std::string ReadData(const std::string& name) const { return folder.Read("data/" + name); }
    void RemoveData(const std::string& name) {
        std::filesystem::remove_all(folder / ("data/" + name));
        platform::ForgetIniCache();
    }
    // A folder under the file's name: it can be neither selected nor created.
    void BlockData(const std::string& name) {
        RemoveData(name);
        std::filesystem::create_directories(folder / ("data/" + name));
    }

    static std::string MainPath() {
        std::string path = MAIN_INI_FILE;
        MakeDataPath(path);
        return path;
    }
    static bool MainIsCurrent() { return CurrentIniFile == MainPath(); }

    // A value of the users file, read behind the store's back.
    std::string UsersValue(const std::string& section, const std::string& key, const char* fallback = "<missing>") {
        std::string saved = CurrentIniFile;
        EXPECT_TRUE(SelectIniFile("zell_users.ini", false));
        std::string value = ReadIniString(section.c_str(), key.c_str(), fallback);
        CurrentIniFile = saved;
        return value;
    }
    std::vector<std::string> UsersSection(const std::string& section) {
        std::string saved = CurrentIniFile;
        EXPECT_TRUE(SelectIniFile("zell_users.ini", false));
        std::vector<std::string> lines = ReadIniSectionLines(section.c_str());
        CurrentIniFile = saved;
        return lines;
    }

    // Levels with one episode of four levels, and users with the given text.
    Profile& Start(const std::string& users, const std::string& levels = DefaultLevels()) {
        WriteData("zell_levels.ini", levels);
        if (!users.empty()) WriteData("zell_users.ini", users);
        Profile& p = Profile::Instance();
        EXPECT_TRUE(p.Init());
        return p;
    }
    static std::string DefaultLevels() {
        return "[GameGlobal]\nepisodemax=3\n[episode1]\nlevelmax=4\n[episode2]\nlevelmax=2\n[episode3]\nlevelmax=1\n";
    }

    TempFolder folder;
};

// Stands in for the level in play: records calls and writes what a test asks for.
class FakeSavedGame : public SavedGame {
public:
    bool SaveGame() override {
        ++saves;
        fileDuringSave = CurrentIniFile;
        if (write) write();
        return true;
    }
    int LoadGame() override {
        ++loads;
        fileDuringLoad = CurrentIniFile;
        return loadResult;
    }

    std::function<void()> write;
    int saves = 0, loads = 0, loadResult = 0;
    std::string fileDuringSave, fileDuringLoad;
};

}  // namespace test
