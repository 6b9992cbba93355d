// The users file on a failing disk: every save is one whole write of the file or nothing,
// says when it did not reach the disk, and leaves the store's memory as the disk has it.
#include "ProfileFixture.h"

#include "platform/win/FileFaults.h"
#include "platform/win/ReportOnce.h"

#include <algorithm>

#include <cerrno>

namespace test {
namespace {

using platform::FileOp;

const char* const TWO_USERS =
    "[User]\nCountUser=2\nLastActiveUser=1\n"
    "[User0]\nName=Ann\nLastScore=10\n"
    "[User1]\nName=Bob\nLastScore=20\nGameSession=1\nLevelSession=1\nLastLevel=2\nGame_Field=0 1 0 2 \n"
    "[Top10]\nscore_0=5\nname_0=Ann\n";

// The store's memory that a save must not change behind the disk's back.
struct Memory {
    int32_t count, active;
    std::string name;
    struct UserRecord record;
    uint8_t episode, level;
    bool operator==(const Memory&) const = default;
};
Memory Snapshot(const Profile& p) {
    return {p.CountUser, p.LastActiveUser, p.Name, p.UserRecord, p.LastEpisode, p.LastLevel};
}

class WriteFaults : public ProfileFixture {
protected:
    Profile& StartTwo() {
        Profile& p = Start(TWO_USERS);
        game.write = [] {
            WriteIniString("User1", "Game_lvTimer", "77");
            WriteIniString("User1", "Game_Field", "0 3 0 1 ");
        };
        p.SetSavedGame(&game);
        return p;
    }
    void TearDown() override {
        platform::ClearFileFaults();
        ProfileFixture::TearDown();
    }
    // As standard error names it.
    static std::string UsersPath() {
        std::string path = "zell_users.ini";
        MakeDataPath(path);
        std::replace(path.begin(), path.end(), '\\', '/');
        return path;
    }

    FakeSavedGame game;
};

// Each save of the store, with what it changes in memory before it writes (as play does).
struct Save {
    const char* name;
    std::function<bool(Profile&)> run;
};
const Save SAVES[] = {
    {"a player added",
     [](Profile& p) {
         std::vector<UserEntry> list = p.ReadUserList();
         list.push_back({"Dan", -1, 0});
         return p.ApplyUserList(list, 2);
     }},
    {"a player renamed and the first removed",
     [](Profile& p) { return p.ApplyUserList({{"Bobby", 1, 20}}, 0); }},
    {"the user's progress",
     [](Profile& p) {
         p.UserRecord.LevelSession = 0;
         p.UserRecord.LastScore = 900;
         p.LastLevel = 3;
         return p.SaveUser();
     }},
    {"the game in progress",
     [](Profile& p) {
         p.UserRecord.LevelSession = 1;
         p.UserRecord.Lifes = 1;
         p.LastLevel = 4;
         return p.SaveUser();
     }},
};

// A full disk and a read-only one: nothing written, false returned, memory as it was, one
// line on standard error however often the player tries; once the disk is fine again the
// same save goes through.
TEST_F(WriteFaults, AFullOrReadOnlyDiskKeepsTheFileAndTheMemoryAndSaysSoOnce) {
    struct Disk {
        FileOp op;
        int error;
        const char* reason;
    };
    const Disk disks[] = {{FileOp::Write, ENOSPC, "No space left on device"},
                          {FileOp::Create, EROFS, "Read-only file system"}};
    for (const Disk& disk : disks) {
        for (const Save& save : SAVES) {
            SCOPED_TRACE(std::string(save.name) + ", " + disk.reason);
            Profile::Destroy();
            RemoveData("zell_users.ini");
            platform::ForgetReports();
            Profile& p = StartTwo();
            ASSERT_EQ(p.Name, "Bob");
            const std::string before = ReadData("zell_users.ini");
            platform::InjectPersistentFileFault(disk.op, disk.error);
            testing::internal::CaptureStderr();
            for (int attempt = 0; attempt < 2; ++attempt) {
                const Memory memory = Snapshot(p);
                EXPECT_FALSE(save.run(p)) << attempt;
                if (std::string(save.name).rfind("a player", 0) == 0) {
                    EXPECT_TRUE(Snapshot(p) == memory);
                }
                EXPECT_EQ(p.Name, "Bob");
                EXPECT_EQ(p.UserRecord.GameSession, 1) << "Play would start a new game";
                EXPECT_TRUE(MainIsCurrent());
            }
            // A volume stored in memory first, as its writer does, is refused the same way.
            EXPECT_FALSE(p.SetMusicVolume(40));
            EXPECT_EQ(testing::internal::GetCapturedStderr(),
                      "zell: cannot write " + UsersPath() + ": " + disk.reason + "\n");
            EXPECT_EQ(ReadData("zell_users.ini"), before);
            EXPECT_EQ(UsersValue("User1", "LastScore"), "20") << "the cache holds what the disk holds";

            platform::ClearFileFaults();
            EXPECT_TRUE(save.run(p));
            EXPECT_NE(ReadData("zell_users.ini"), before);
        }
    }
}

// A failure at any call of a save's write leaves the old file or the new one, byte for byte,
// and a save that says it went through left the new one.
TEST_F(WriteFaults, ASaveFailingAtAnyStepLeavesTheOldFileOrTheNewOne) {
    for (const Save& save : SAVES) {
        Profile::Destroy();
        RemoveData("zell_users.ini");
        Profile& reference = StartTwo();
        const std::string before = ReadData("zell_users.ini");
        ASSERT_TRUE(save.run(reference));
        const std::string after = ReadData("zell_users.ini");
        ASSERT_NE(after, before);
        for (FileOp op : {FileOp::Open, FileOp::Read, FileOp::Create, FileOp::Write, FileOp::Fsync, FileOp::Rename}) {
            for (int nth = 1; nth <= 3; ++nth) {
                SCOPED_TRACE(std::string(save.name) + ", op " + std::to_string(static_cast<int>(op)) + ", call " +
                             std::to_string(nth));
                Profile::Destroy();
                RemoveData("zell_users.ini");
                Profile& p = StartTwo();
                platform::ForgetIniCache();
                testing::internal::CaptureStderr();
                platform::InjectFileFault(op, nth, EIO);
                const bool ok = save.run(p);
                testing::internal::GetCapturedStderr();
                platform::ClearFileFaults();
                const std::string now = ReadData("zell_users.ini");
                EXPECT_TRUE(now == before || now == after) << now;
                // A save that says it is on disk is; one that left the old file says it failed.
                if (ok) {
                    EXPECT_EQ(now, after);
                }
                if (now == before) {
                    EXPECT_FALSE(ok);
                }
            }
        }
    }
}

// One save is one rename of the file: with the second rename from now failing, the save goes
// through and the next single write is the one that fails.
TEST_F(WriteFaults, EverySaveIsOneWriteOfTheFile) {
    for (const Save& save : SAVES) {
        SCOPED_TRACE(save.name);
        Profile::Destroy();
        RemoveData("zell_users.ini");
        Profile& p = StartTwo();
        testing::internal::CaptureStderr();
        platform::InjectFileFault(FileOp::Rename, 2, EIO);
        EXPECT_TRUE(save.run(p));
        EXPECT_FALSE(p.SetSoundFXVolume(5));
        testing::internal::GetCapturedStderr();
    }
}

}  // namespace
}  // namespace test
