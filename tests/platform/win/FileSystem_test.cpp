// Whole-file writes: the old file or the new one, through links, with the file's permissions.
#include "platform/win/FileFaults.h"
#include "platform/win/FileSystem.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

namespace {

mode_t ModeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

bool IsLink(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

TEST(WriteFileAtomic, AFailureAtAnyStepLeavesTheOldFile) {
    struct Case {
        platform::FileOp op;
        int error;
    } cases[] = {
        {platform::FileOp::Create, EROFS},
        {platform::FileOp::Write, ENOSPC},
        {platform::FileOp::Fsync, EIO},
        {platform::FileOp::Rename, EXDEV},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        test::TempFolder dir;
        dir.Write("users.ini", "[User]\nCountUser=3\n");
        ::chmod((dir / "users.ini").c_str(), 0600);
        platform::InjectFileFault(c.op, 1, c.error);
        errno = 0;
        EXPECT_FALSE(platform::WriteFileAtomic(dir / "users.ini", "[User]\nCountUser=0\n"));
        EXPECT_EQ(errno, c.error);
        EXPECT_EQ(dir.Read("users.ini"), "[User]\nCountUser=3\n");
        EXPECT_EQ(ModeOf(dir / "users.ini"), 0600u);
        size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) files += entry.exists();
        EXPECT_EQ(files, 1u);  // no temporary file is left behind
        platform::ClearFileFaults();
    }
}

// The second flush is the folder's: the new file is in place, but the rename may not survive a
// power loss, so the write is not reported as done.
// Once renamed, the new file is what every reader sees: the write counts, and the folder that
// could not be flushed is said once.
TEST(WriteFileAtomic, AFolderThatIsNotFlushedIsSaidButTheWriteCounts) {
    test::TempFolder dir;
    dir.Write("a.ini", "old");
    platform::InjectFileFault(platform::FileOp::Fsync, 2, EIO);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(platform::WriteFileAtomic(dir / "a.ini", "new"));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(dir.Read("a.ini"), "new");
    EXPECT_NE(said.find("cannot flush the folder"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST(WriteFileAtomic, WritesThroughSymbolicLinksAndKeepsPermissions) {
    test::TempFolder dir;
    dir.Write("store/users.ini", "old");
    ::chmod((dir / "store/users.ini").c_str(), 0640);
    ASSERT_EQ(::symlink("store/users.ini", (dir / "link.ini").c_str()), 0);       // relative
    ASSERT_EQ(::symlink((dir / "link.ini").c_str(), (dir / "chain.ini").c_str()), 0);  // a link to a link

    ASSERT_TRUE(platform::WriteFileAtomic(dir / "chain.ini", "new"));
    EXPECT_TRUE(IsLink(dir / "chain.ini"));
    EXPECT_TRUE(IsLink(dir / "link.ini"));
    EXPECT_EQ(dir.Read("store/users.ini"), "new");
    EXPECT_EQ(ModeOf(dir / "store/users.ini"), 0640u);

    // A link to a file not made yet makes that file.
    ASSERT_EQ(::symlink("store/later.ini", (dir / "later.ini").c_str()), 0);
    ASSERT_TRUE(platform::WriteFileAtomic(dir / "later.ini", "made"));
    EXPECT_TRUE(IsLink(dir / "later.ini"));
    EXPECT_EQ(dir.Read("store/later.ini"), "made");

    dir.Write("private.ini", "x");
    ::chmod((dir / "private.ini").c_str(), 0600);
    ASSERT_TRUE(platform::WriteFileAtomic(dir / "private.ini", "y"));
    EXPECT_EQ(ModeOf(dir / "private.ini"), 0600u);
}
