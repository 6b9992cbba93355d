// Two copies of the real program started together on one data folder: whatever the folder's
// spelling and whichever starts first, one runs and the other ends before its first state,
// so no two copies ever write the same users file.
#include "GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace e2e;

constexpr int ROUNDS = 10;
// The running copy stays a while, so a copy that lost the claim cannot take it over afterwards.
constexpr const char* STAY_AND_CLOSE = "+20t close\n";

std::string Inserted(std::string path, const std::string& what) {
    return path.insert(path.rfind('/') + 1, what);
}

TEST(SingleCopy, TwoCopiesStartedTogetherNeverBothRunWhateverTheFolderIsCalled) {
    GameProcess first;
    GameProcess second;
    const std::string home = first.Home().Path();
    const std::string link = second.Home() / "link";
    std::filesystem::create_directory_symlink(home, link);
    struct Case {
        const char* name;
        std::string spelling;
    };
    const Case cases[] = {
        {"as it stands", home},
        {"trailing slash", home + "/"},
        {"double slash", Inserted(home, "/")},
        {"dot folder", Inserted(home, "./")},
        {"symbolic link", link},
    };
    for (const Case& c : cases) {
        for (int round = 0; round < ROUNDS; ++round) {
            SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(round));
            const std::vector<std::string> otherHome = {"ZELL_DATA_HOME=" + c.spelling};
            int firstPid, secondPid;
            if (round % 2 == 0) {
                firstPid = first.Spawn(STAY_AND_CLOSE);
                secondPid = second.Spawn(STAY_AND_CLOSE, otherHome);
            } else {
                secondPid = second.Spawn(STAY_AND_CLOSE, otherHome);
                firstPid = first.Spawn(STAY_AND_CLOSE);
            }
            const e2e::Run a = first.Wait(firstPid, 20);
            const e2e::Run b = second.Wait(secondPid, 20);
            // main answers 0 after a full run and 1 when the start-up stopped early.
            const int running = (a.status == 0) + (b.status == 0);
            EXPECT_EQ(running, 1) << "statuses " << a.status << " and " << b.status;
            if (running != 1) continue;
            const e2e::Run& ran = a.status == 0 ? a : b;
            const e2e::Run& ended = a.status == 0 ? b : a;
            EXPECT_EQ(ended.status, 1);
            EXPECT_TRUE(ended.trace.empty()) << ended.trace.front();
            ASSERT_FALSE(ran.trace.empty());
            EXPECT_EQ(ran.States().front(), "DS_Logo_First");
        }
    }
}

}  // namespace
