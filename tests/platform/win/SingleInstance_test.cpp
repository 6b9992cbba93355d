// The running copy's claim: one holder per class, caption and data folder however the folder
// is spelt, in one process or across processes, and a start-up that loses it reaches the holder.
#include "platform/win/SingleInstance.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::SingleInstance;

constexpr const char* CLASS = "Stipple Class";
constexpr const char* CAPTION = "claim test";

// Runs `body` in a forked child (another process, as a second copy is) and gives its answer.
bool InChild(const std::function<bool()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body() ? 0 : 1);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) {
        ADD_FAILURE() << "no child";
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Inserted(std::string path, const std::string& what) {
    return path.insert(path.rfind('/') + 1, what);
}

struct Spelling {
    const char* name;
    std::string folder;
};

// The data folder as the start-up spells it ("\" separators, a trailing one) and four other
// spellings of the same folder.
std::vector<Spelling> SpellingsOf(const std::string& folder, const std::string& link) {
    return {
        {"trailing slash", folder + "/"},
        {"double slash", Inserted(folder, "/")},
        {"dot folder", Inserted(folder, "./")},
        {"symbolic link", link},
        {"backslashes", Inserted(folder, "\\") + "\\"},
    };
}

}  // namespace

TEST(SingleInstance, EverySpellingOfTheFolderIsTheSameClaimInThisProcessAndInAnother) {
    test::TempFolder home;
    const std::string folder = home / "Kestrelworks/Zell_Game";
    std::filesystem::create_directories(folder);
    test::TempFolder elsewhere(test::TempFolder::Mode::DataHomeOnly);
    const std::string link = elsewhere / "link";
    std::filesystem::create_directory_symlink(folder, link);

    auto first = SingleInstance::Claim(CLASS, CAPTION, folder);
    ASSERT_NE(first, nullptr);
    for (const Spelling& s : SpellingsOf(folder, link)) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(SingleInstance::Claim(CLASS, CAPTION, s.folder), nullptr);
        EXPECT_FALSE(InChild([&] { return SingleInstance::Claim(CLASS, CAPTION, s.folder) != nullptr; }));
        // The other copy reaches the holder through the same spelling.
        EXPECT_TRUE(InChild([&] {
            auto other = SingleInstance::Find(CLASS, CAPTION, s.folder);
            return other && other->Send(SingleInstance::Request::Raise);
        }));
        EXPECT_EQ(first->TakeRequests(), std::vector<SingleInstance::Request>{SingleInstance::Request::Raise});
    }
    // Another folder is another claim; the same folder is free again once its holder ends.
    EXPECT_TRUE(InChild([&] { return SingleInstance::Claim(CLASS, CAPTION, elsewhere.Path()) != nullptr; }));
    first.reset();
    for (const Spelling& s : SpellingsOf(folder, link)) {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(InChild([&] { return SingleInstance::Claim(CLASS, CAPTION, s.folder) != nullptr; }));
    }
}

// A folder that cannot be made (or is not there yet) still gives one claim for its spellings.
TEST(SingleInstance, AMissingFolderIsOneClaimForItsSpellings) {
    test::TempFolder home;
    const std::string missing = home / "not/made/yet";
    auto first = SingleInstance::Claim(CLASS, CAPTION, missing);
    ASSERT_NE(first, nullptr);
    for (const std::string& spelling :
         {missing + "/", Inserted(missing, "/"), Inserted(missing, "./"), missing + "/../yet", home / "./not//made/yet"}) {
        SCOPED_TRACE(spelling);
        EXPECT_FALSE(InChild([&] { return SingleInstance::Claim(CLASS, CAPTION, spelling) != nullptr; }));
    }
    EXPECT_NE(SingleInstance::Claim(CLASS, CAPTION, home / "not/made"), nullptr);
}

// The start-up claims before it looks for a window: the holder finds no other copy (not even
// itself), its window takes the claim, and a later copy on another spelling loses it and asks
// that window to come back.
TEST(SingleInstance, TheStartUpClaimGoesToTheWindowAndALaterCopyReachesIt) {
    test::TempFolder home;
    ASSERT_TRUE(SingleInstance::ClaimFirst(CLASS, CAPTION, home.Path()));
    EXPECT_TRUE(SingleInstance::ClaimFirst(CLASS, CAPTION, home.Path()));  // a second start-up in one process
    EXPECT_EQ(SingleInstance::FindOther(CLASS, CAPTION), nullptr);
    EXPECT_EQ(SingleInstance::TakeClaim(CLASS, "another caption"), nullptr);
    std::unique_ptr<SingleInstance> window = SingleInstance::TakeClaim(CLASS, CAPTION);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(SingleInstance::TakeClaim(CLASS, CAPTION), nullptr);  // one window gets it

    EXPECT_TRUE(InChild([&] {
        window.reset();  // a forked copy of the holder's socket is not another copy's claim
        if (SingleInstance::ClaimFirst(CLASS, CAPTION, home.Path() + "/")) return false;
        auto other = SingleInstance::FindOther(CLASS, CAPTION);
        return other && other->Send(SingleInstance::Request::Restore) && other->Send(SingleInstance::Request::Raise);
    }));
    EXPECT_EQ(window->TakeRequests(), (std::vector<SingleInstance::Request>{SingleInstance::Request::Restore,
                                                                            SingleInstance::Request::Raise}));
    // Once the window is gone the folder can be claimed again, by this process or another.
    window.reset();
    EXPECT_TRUE(InChild([&] { return SingleInstance::ClaimFirst(CLASS, CAPTION, home.Path()); }));
}
