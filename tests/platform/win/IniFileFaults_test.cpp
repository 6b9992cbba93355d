// The settings engine over a failing disk: reads that fail, writes that fail, and what the
// file, the return values, the cache and standard error show afterwards.
#include "platform/win/FileFaults.h"
#include "platform/win/IniFile.h"
#include "platform/win/ReportOnce.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <string>

namespace {

const char* kUsers =
    "[User]\nCountUser=2\nLastActiveUser=1\n\n"
    "[User0]\nName=Anna\nLastScore=1200\n\n"
    "[User1]\nName=Bert\nLastScore=40\nGame_Field=1 2 3 \n";

std::string Get(const std::string& file, const char* section, const char* key) {
    char buf[256];
    GetPrivateProfileStringA(section, key, "none", buf, sizeof buf, file.c_str());
    return buf;
}

size_t Lines(const std::string& text) {
    size_t n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

}  // namespace

// A users file that fails to read once must not be taken for an empty one: a write over it
// would store one key in place of every player.
TEST(IniFileFaults, AFileThatFailsToReadIsNeverWrittenOver) {
    for (int error : {EACCES, EMFILE, EIO}) {
        SCOPED_TRACE(std::strerror(error));
        test::TempFolder dir;
        dir.Write("users.ini", kUsers);
        const std::string f = dir / "users.ini";
        platform::ForgetReports();

        testing::internal::CaptureStderr();
        platform::InjectPersistentFileFault(platform::FileOp::Open, error);
        EXPECT_EQ(Get(f, "User0", "Name"), "none");  // reads give the defaults
        EXPECT_FALSE(WritePrivateProfileStringA("User2", "Name", "Cleo", f.c_str()));
        EXPECT_FALSE(WritePrivateProfileStringA("User0", nullptr, nullptr, f.c_str()));
        EXPECT_FALSE(WritePrivateProfileSectionA("User1", "Name=X\0", f.c_str()));
        EXPECT_FALSE(platform::WriteProfileSectionLines(f, "User1", {"Name=X"}));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(dir.Read("users.ini"), kUsers);
        EXPECT_EQ(Lines(err), 1u) << err;
        EXPECT_EQ(err, "zell: cannot read " + f + ": " + std::strerror(error) +
                           "; nothing is written to it until it reads\n");

        // Once the file reads again, it is the real one that is read and written.
        platform::ClearFileFaults();
        EXPECT_EQ(Get(f, "User0", "Name"), "Anna");
        EXPECT_TRUE(WritePrivateProfileStringA("User2", "Name", "Cleo", f.c_str()));
        EXPECT_EQ(dir.Read("users.ini"), std::string(kUsers) + "[User2]\nName=Cleo\n");
    }
}

// A file read and cached before it became unreadable: the change on disk is seen and the
// stale copy is not written back.
TEST(IniFileFaults, AFileThatStopsReadingIsNotWrittenFromTheCache) {
    test::TempFolder dir;
    dir.Write("users.ini", kUsers);
    const std::string f = dir / "users.ini";
    ASSERT_EQ(Get(f, "User1", "Name"), "Bert");
    dir.Write("users.ini", std::string(kUsers) + "[User2]\nName=Cleo\n");  // another run added a player
    platform::InjectFileFault(platform::FileOp::Read, 1, EIO);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(WritePrivateProfileStringA("User1", "LastScore", "50", f.c_str()));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(dir.Read("users.ini"), std::string(kUsers) + "[User2]\nName=Cleo\n");
    EXPECT_EQ(Get(f, "User2", "Name"), "Cleo");
}

// A missing file is still an empty one, whatever the disk does to other files.
TEST(IniFileFaults, AMissingFileIsStillEmpty) {
    test::TempFolder dir;
    const std::string f = dir / "new.ini";
    EXPECT_EQ(Get(f, "User", "CountUser"), "none");
    EXPECT_TRUE(WritePrivateProfileStringA("User", "CountUser", "0", f.c_str()));
    EXPECT_EQ(dir.Read("new.ini"), "[User]\nCountUser=0\n");
}

// Every way a write can fail: the old file stays byte for byte, the call says so, the cache
// shows the disk again, and one line names the file and the reason.
TEST(IniFileFaults, AWriteThatFailsLeavesTheOldFileAndSaysSo) {
    struct Case {
        platform::FileOp op;
        int nth;
        int error;
    } cases[] = {
        {platform::FileOp::Write, 1, ENOSPC},  // the disk is full
        {platform::FileOp::Create, 1, EROFS},  // the folder is read-only: no temporary file
        {platform::FileOp::Fsync, 1, EIO},     // the new file does not reach the disk
        {platform::FileOp::Rename, 1, EROFS},  // it cannot be put in place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        test::TempFolder dir;
        dir.Write("users.ini", kUsers);
        const std::string f = dir / "users.ini";
        ASSERT_EQ(Get(f, "User1", "LastScore"), "40");
        platform::ForgetReports();

        testing::internal::CaptureStderr();
        platform::InjectFileFault(c.op, c.nth, c.error);
        EXPECT_FALSE(WritePrivateProfileStringA("User1", "LastScore", "90", f.c_str()));
        EXPECT_EQ(Get(f, "User1", "LastScore"), "40");  // memory does not claim what is not on disk
        // The same fault again is not reported again.
        platform::InjectFileFault(c.op, c.nth, c.error);
        EXPECT_FALSE(WritePrivateProfileStringA("User2", "Name", "Cleo", f.c_str()));
        EXPECT_EQ(Get(f, "User2", "Name"), "none");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(dir.Read("users.ini"), kUsers);
        EXPECT_EQ(err, "zell: cannot write " + f + ": " + std::strerror(c.error) + "\n");
        EXPECT_FALSE(dir.Exists("users.ini.tmp" + std::to_string(::getpid())));

        platform::ClearFileFaults();
        EXPECT_TRUE(WritePrivateProfileStringA("User1", "LastScore", "90", f.c_str()));
        EXPECT_EQ(Get(f, "User1", "LastScore"), "90");
    }
}

// A full disk stays full: every write fails, each reason is told once.
TEST(IniFileFaults, APersistentFaultFailsEveryWrite) {
    test::TempFolder dir;
    dir.Write("a.ini", "[A]\nk=1\n");
    const std::string f = dir / "a.ini";
    testing::internal::CaptureStderr();
    platform::InjectPersistentFileFault(platform::FileOp::Write, ENOSPC);
    for (const char* v : {"2", "3", "4"}) EXPECT_FALSE(WritePrivateProfileStringA("A", "k", v, f.c_str())) << v;
    platform::ClearFileFaults();
    platform::InjectPersistentFileFault(platform::FileOp::Rename, EROFS);
    EXPECT_FALSE(WritePrivateProfileStringA("A", "k", "5", f.c_str()));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "zell: cannot write " + f + ": No space left on device\n"
                   "zell: cannot write " + f + ": Read-only file system\n");
    EXPECT_EQ(dir.Read("a.ini"), "[A]\nk=1\n");
}
