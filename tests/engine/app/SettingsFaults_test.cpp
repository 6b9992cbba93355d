// The settings services over a failing disk and long data folders.
#include "engine/app/FileHandle.h"
#include "engine/app/Settings.h"
#include "platform/win/FileFaults.h"
#include "platform/win/FileSystem.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

const char* kSubPath = "\\Kestrelworks\\Zell_Game\\";
const char* kUsers = "[User]\nCountUser=1\nLastActiveUser=0\n\n[User0]\nName=Anna\nLastLevel=4\n";

}  // namespace

// A full or read-only data folder: each write says it failed, the file stays, memory shows the
// disk, and standard error has one line for the file and the reason.
TEST(SettingsFaults, WritesReportAFullOrReadOnlyDisk) {
    struct Case {
        platform::FileOp op;
        int error;
    } cases[] = {{platform::FileOp::Write, ENOSPC}, {platform::FileOp::Create, EROFS}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        test::TempFolder dir;
        SetDataFolder(kSubPath);
        dir.Write("Kestrelworks/Zell_Game/zell_users.ini", kUsers);
        ASSERT_TRUE(SelectIniFile("zell_users.ini", false));
        ASSERT_EQ(ReadIniInt("User0", "LastLevel", 0), 4);

        testing::internal::CaptureStderr();
        platform::InjectPersistentFileFault(c.op, c.error);
        EXPECT_FALSE(WriteIniString("User0", "LastLevel", "5"));
        EXPECT_FALSE(WriteIniString("User1", "Name", "Bert"));
        EXPECT_FALSE(WriteIniSection("User1", "Name=Bert\0"));
        EXPECT_FALSE(WriteIniSectionLines("User1", {"Name=Bert"}));
        EXPECT_EQ(ReadIniInt("User0", "LastLevel", 0), 4);
        EXPECT_EQ(ReadIniString("User1", "Name", "none"), "none");
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "zell: cannot write " + platform::NativePath(CurrentIniFile) + ": " + std::strerror(c.error) + "\n");
        EXPECT_EQ(dir.Read("Kestrelworks/Zell_Game/zell_users.ini"), kUsers);
        platform::ClearFileFaults();
    }
    CurrentIniFile.clear();
    EXPECT_FALSE(WriteIniString("User0", "Name", "x"));  // no file selected: nothing is written
}

// Too little room for the first copy of a default file: the program folder's file is read in
// its place for the rest of the run, never written, and standard error says so once.
TEST(SettingsFaults, ADefaultThatCannotBeCopiedIsReadFromTheProgramFolder) {
    struct Case {
        platform::FileOp op;
        int error;
    } cases[] = {{platform::FileOp::Copy, ENOSPC}, {platform::FileOp::Write, ENOSPC}, {platform::FileOp::Create, EROFS}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        test::TempFolder dir;
        SetDataFolder(kSubPath);
        const std::string levels = "[GameGlobal]\nepisodemax=3\n\n[Level1-1]\nrows=9\n";
        dir.Write("zell_levels.ini", levels);
        dir.Write("Kestrelworks/Zell_Game/zell_users.ini", kUsers);
        const std::string target = platform::NativePath(DataFolder + "zell_levels.ini");

        testing::internal::CaptureStderr();
        platform::InjectFileFault(c.op, 1, c.error);
        ASSERT_TRUE(SelectIniFile("zell_levels.ini", true));
        EXPECT_EQ(CurrentIniFile, "./zell_levels.ini");
        EXPECT_EQ(ReadIniInt("GameGlobal", "episodemax", 1), 3);
        EXPECT_FALSE(WriteIniString("GameGlobal", "episodemax", "1"));
        // The users file is still the players' one, and later selections find the stand-in.
        ASSERT_TRUE(SelectIniFile("zell_users.ini", false));
        EXPECT_EQ(ReadIniString("User0", "Name", ""), "Anna");
        ASSERT_TRUE(SelectIniFile("zell_levels.ini", false));
        EXPECT_EQ(ReadIniInt("Level1-1", "rows", 0), 9);
        ASSERT_TRUE(SelectIniFile("zell_levels.ini", true));
        EXPECT_EQ(CurrentIniFile, "./zell_levels.ini");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, "zell: cannot copy ./zell_levels.ini to " + target + ": " + std::strerror(c.error) +
                           "; reading ./zell_levels.ini in its place\n"
                           "zell: cannot write " + target + ": it could not be made, so nothing is saved to it\n");
        EXPECT_EQ(dir.Read("zell_levels.ini"), levels);
        EXPECT_FALSE(platform::IsRegularFile(target));
    }
}

// Data roots from 218 to 259 characters: the users file is made where the settings and levels
// copies are.
TEST(SettingsFaults, EveryFileOfALongDataFolderCanBeMade) {
    for (size_t length : {218u, 240u, 259u}) {
        SCOPED_TRACE(length);
        test::TempFolder dir;
        std::string root = dir.Path();
        while (root.size() < length) root += "/" + std::string(std::min<size_t>(100, length - root.size() - 1), 'd');
        ASSERT_EQ(root.size(), length);
        ASSERT_TRUE(platform::CreateDirectories(root));
        ::setenv("ZELL_DATA_HOME", root.c_str(), 1);
        dir.Write("zell_game.ini", "[Game]\nIniUsers=zell_users.ini\n");
        SetDataFolder(kSubPath);
        ASSERT_EQ(DataFolder, root + kSubPath);

        ASSERT_TRUE(SelectIniFile("zell_game.ini", true));
        EXPECT_EQ(CurrentIniFile, DataFolder + "zell_game.ini");
        std::string users = "zell_users.ini";
        MakeDataPath(users);
        FileHandle file;
        ASSERT_TRUE(file.Open(users.c_str(), FileHandle::OPEN_WRITE | FileHandle::OPEN_CREATE)) << users.size();
        file.Close();
        ASSERT_TRUE(SelectIniFile("zell_users.ini", false));
        EXPECT_TRUE(WriteIniString("User", "CountUser", "0"));
        EXPECT_EQ(ReadIniInt("User", "CountUser", 7), 0);
    }
}
