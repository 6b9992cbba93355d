// The players' file seen from the profile screen: a player added on a disk that refuses the
// write leaves the current player (the one the menu greets, whose saved game Play offers),
// and a file whose count is wrong still shows every player with the current one chosen.
#include "game/profile/Profile.h"
#include "game/shell/ListBoxUser.h"
#include "game/shell/UserName.h"
#include "platform/win/FileFaults.h"
#include "GameRig.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>

namespace {

constexpr int PANEL_SLIDE = 16, SLIDE_IN = 22, SLIDE_OUT = 23;

const char* const LEVELS = "[GameGlobal]\nepisodemax=1\n[episode1]\nlevelmax=1\n[level1-1]\nrows=3\ncolors=4\n";
const char* const BOB_PLAYING =
    "[User]\nCountUser=2\nLastActiveUser=1\n"
    "[User0]\nName=Ann\nLastScore=10\n"
    "[User1]\nName=Bob\nLastScore=55555\nGameSession=1\nLevelSession=0\n";

class PlayersFile : public ::testing::Test {
protected:
    void StartWith(const std::string& users) {
        rig = std::make_unique<test::GameRig>();
        rig->WriteLevels(LEVELS);
        rig->WriteUsers(users);
        ASSERT_TRUE(rig->Start());
    }
    void TearDown() override { platform::ClearFileFaults(); }
    std::string Users() const { return rig->ReadData("zell_users.ini"); }

    std::unique_ptr<test::GameRig> rig;
};

TEST_F(PlayersFile, APlayerAddedOnADiskThatRefusesItLeavesTheCurrentPlayerAndHisGame) {
    const struct {
        const char* what;
        platform::FileOp op;
        int error;
        const char* reason;
    } disks[] = {{"full", platform::FileOp::Write, ENOSPC, "No space left on device"},
                 {"read-only", platform::FileOp::Create, EROFS, "Read-only file system"}};
    for (const auto& disk : disks) {
        SCOPED_TRACE(disk.what);
        StartWith(BOB_PLAYING);
        const std::string before = Users();
        auto* owner = new test::RecordingActor();
        auto* screen = new UserName();
        screen->Start();
        screen->SetListener(owner, 0);
        rig->Frames(PANEL_SLIDE + 1);
        ListBoxUser* panel = screen->GetListPanel();
        ASSERT_NE(panel, nullptr);
        platform::InjectPersistentFileFault(disk.op, disk.error);
        testing::internal::CaptureStderr();
        // The "new player" line's report, as the profile screen's own tests give it; the name
        // is typed and Enter applies the list.
        panel->OnMessage(ListBoxUser::TAG_NEW_USER, 0, 4, 0);
        rig->Frames(PANEL_SLIDE + 1 + SLIDE_IN);
        ASSERT_NE(screen->GetOpenDialog(), nullptr);
        rig->Type("Dan");
        rig->Frames(1);
        rig->Type("\r");
        rig->Frames(SLIDE_OUT + 1);
        // The screen has ended (and is gone).
        EXPECT_EQ(owner->messages, (std::vector<test::RecordingActor::Message>{{0, 0, 0, 0}}));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "zell: cannot write " + rig->DataPath("zell_users.ini") + ": " + disk.reason + "\n");
        EXPECT_EQ(Users(), before);

        // The menu greets Bob and Play offers to continue his game.
        const Profile& p = Profile::Instance();
        EXPECT_EQ(p.Name, "Bob");
        EXPECT_EQ(p.LastActiveUser, 1);
        EXPECT_EQ(p.CountUser, 2);
        EXPECT_EQ(p.UserRecord.GameSession, 1);
        EXPECT_EQ(p.UserRecord.LastScore, 55555);
        TearDown();
        rig.reset();
    }
}

TEST_F(PlayersFile, AWrongCountStillShowsEveryPlayerWithTheCurrentOneChosen) {
    StartWith("[User]\nCountUser=1\nLastActiveUser=3\n[User0]\nName=Ann\n[User3]\nName=Bob\n[User5]\nName=Cid\n");
    auto* screen = new UserName();
    screen->Start();
    rig->Frames(PANEL_SLIDE + 2);
    ListBoxUser* panel = screen->GetListPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetCount(), 3);
    EXPECT_EQ(panel->GetSelection(), 1);
    EXPECT_EQ(Profile::Instance().Name, "Bob");
    screen->Kill();
}

}  // namespace
