// A save as one write: the keys of a batch reach the disk together or not at all.
#include "engine/app/IniBatch.h"
#include "engine/app/Settings.h"
#include "platform/win/FileFaults.h"
#include "platform/win/IniFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

const char* kOld = "[User]\nCountUser=1\n\n[User0]\nName=Anna\nLastLevel=2\nGame_Field=old\n";
const char* kNew = "[User]\nCountUser=1\n\n[User0]\nName=Anna\nLastLevel=3\nGame_Field=new\n[User1]\nName=Bert\n";

// The three changes of one save; each alone would be one whole-file write.
bool Save() {
    bool ok = WriteIniString("User0", "LastLevel", "3");
    ok = WriteIniString("User0", "Game_Field", "new") && ok;
    return WriteIniSectionLines("User1", {"Name=Bert"}) && ok;
}

struct UsersFile {
    test::TempFolder dir;
    UsersFile() {
        dir.Write("users.ini", kOld);
        CurrentIniFile = dir / "users.ini";
    }
    std::string Disk() const { return dir.Read("users.ini"); }
};

}  // namespace

TEST(IniBatch, ReadsSeeTheBatchAndTheDiskSeesOneWrite) {
    UsersFile users;
    {
        IniBatch batch;
        EXPECT_TRUE(Save());
        EXPECT_EQ(ReadIniInt("User0", "LastLevel", 0), 3);
        EXPECT_EQ(ReadIniString("User1", "Name", ""), "Bert");
        EXPECT_EQ(users.Disk(), kOld);
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_EQ(users.Disk(), kNew);
    platform::ForgetIniCache();
    EXPECT_EQ(ReadIniString("User0", "Game_Field", ""), "new");
}

// The shape of the I/O error loop: fail the first call of each kind, then the second...; after
// each the file is the old one or the new one, never a mix, and Commit says which.
TEST(IniBatch, AFailureAtAnyCallLeavesTheOldFileOrTheNewOne) {
    for (platform::FileOp op : {platform::FileOp::Open, platform::FileOp::Read, platform::FileOp::Create, platform::FileOp::Write,
                                platform::FileOp::Fsync, platform::FileOp::Rename}) {
        for (int nth = 1; nth <= 4; ++nth) {
            SCOPED_TRACE(testing::Message() << "op " << static_cast<int>(op) << " call " << nth);
            UsersFile users;
            platform::ForgetIniCache();
            testing::internal::CaptureStderr();
            platform::InjectFileFault(op, nth, EIO);
            bool committed;
            {
                IniBatch batch;
                Save();
                committed = batch.Commit();
            }
            platform::ClearFileFaults();
            testing::internal::GetCapturedStderr();
            const std::string disk = users.Disk();
            EXPECT_TRUE(disk == kOld || disk == kNew) << disk;
            // A committed save is on disk; one that failed left the old file (or, when only the
            // folder's flush after the rename failed, the new one, which then counts as written).
            if (committed) {
                EXPECT_EQ(disk, kNew);
            }
            EXPECT_EQ(ReadIniInt("User0", "LastLevel", 0), disk == kNew ? 3 : 2);
        }
    }
}

TEST(IniBatch, AFailedOrAbandonedBatchLeavesNothingInMemory) {
    UsersFile users;
    {
        IniBatch batch;
        Save();
    }  // no Commit
    EXPECT_EQ(ReadIniInt("User0", "LastLevel", 0), 2);
    EXPECT_EQ(ReadIniString("User1", "Name", "none"), "none");

    testing::internal::CaptureStderr();
    platform::InjectFileFault(platform::FileOp::Write, 1, ENOSPC);
    {
        IniBatch batch;
        Save();
        EXPECT_FALSE(batch.Commit());
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "zell: cannot write " + CurrentIniFile + ": No space left on device\n");
    EXPECT_EQ(users.Disk(), kOld);
    EXPECT_EQ(ReadIniInt("User0", "LastLevel", 0), 2);
}

TEST(IniBatch, AWriteRefusedInsideTheBatchFailsItsCommit) {
    UsersFile users;
    platform::ForgetIniCache();
    testing::internal::CaptureStderr();
    platform::InjectFileFault(platform::FileOp::Open, 1, EACCES);
    {
        IniBatch batch;
        EXPECT_FALSE(WriteIniString("User0", "LastLevel", "3"));
        WriteIniString("User0", "Game_Field", "new");  // the file reads now
        EXPECT_FALSE(batch.Commit());
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(users.Disk(), kOld);
    EXPECT_EQ(ReadIniString("User0", "Game_Field", ""), "old");
}

TEST(IniBatch, AnInnerBatchJoinsTheOuterOne) {
    UsersFile users;
    {
        IniBatch outer;
        {
            IniBatch inner;
            Save();
            EXPECT_TRUE(inner.Commit());
            EXPECT_EQ(users.Disk(), kOld);
        }
        {
            IniBatch abandoned;
            WriteIniString("User", "CountUser", "2");
        }
        EXPECT_EQ(ReadIniInt("User", "CountUser", 0), 2);
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(users.Disk(), "[User]\nCountUser=2\n\n[User0]\nName=Anna\nLastLevel=3\nGame_Field=new\n[User1]\nName=Bert\n");
}

TEST(IniBatch, BackgroundCommitsReachTheDiskInOrder) {
    UsersFile users;
    for (int level = 3; level <= 9; ++level) {
        IniBatch batch;
        WriteIniString("User0", "LastLevel", std::to_string(level).c_str());
        WriteIniString("User0", "Game_Field", std::to_string(level * 10).c_str());
        EXPECT_TRUE(batch.CommitInBackground());
        // What is read next waits for the write, and sees the values just saved.
        EXPECT_EQ(ReadIniInt("User0", "LastLevel", 0), level);
    }
    platform::WaitForIniWrites();
    EXPECT_EQ(users.Disk(), "[User]\nCountUser=1\n\n[User0]\nName=Anna\nLastLevel=9\nGame_Field=90\n");
    const unsigned long parses = platform::IniParseCount();
    EXPECT_EQ(ReadIniInt("User0", "LastLevel", 0), 9);
    EXPECT_EQ(platform::IniParseCount(), parses);  // the cache knows the file as written
}

TEST(IniBatch, AFailedBackgroundWriteIsReportedAndForgotten) {
    UsersFile users;
    testing::internal::CaptureStderr();
    platform::InjectPersistentFileFault(platform::FileOp::Rename, EROFS);
    {
        IniBatch batch;
        Save();
        EXPECT_TRUE(batch.CommitInBackground());
    }
    EXPECT_EQ(ReadIniInt("User0", "LastLevel", 0), 2);  // waits, then reads what the disk holds
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "zell: cannot write " + CurrentIniFile + ": Read-only file system\n");
    EXPECT_EQ(users.Disk(), kOld);
}
