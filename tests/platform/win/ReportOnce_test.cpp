/*
 * Checks that a message reaches stderr once per key, with the return value telling whether it was
 * printed, until ForgetReports clears the keys.
 */
#include "platform/win/ReportOnce.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportOnce, EachKeyIsPrintedOnceAndAnotherReasonForTheSameFileAgain) {
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(platform::ReportOnce("users.ini|ENOSPC", "zell: cannot write users.ini: No space left on device"));
    EXPECT_FALSE(platform::ReportOnce("users.ini|ENOSPC", "zell: cannot write users.ini: No space left on device"));
    // The key holds the reason as well as the file, so EROFS counts as new although ENOSPC was
    // already reported for users.ini.
    EXPECT_TRUE(platform::ReportOnce("users.ini|EROFS", "zell: cannot write users.ini: Read-only file system"));
    EXPECT_TRUE(platform::ReportOnce("zell: missing pic/a.png"));
    EXPECT_FALSE(platform::ReportOnce("zell: missing pic/a.png"));
    std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed,
              "zell: cannot write users.ini: No space left on device\n"
              "zell: cannot write users.ini: Read-only file system\n"
              "zell: missing pic/a.png\n");
    // Reported keys outlast a stderr capture; forgetting them lets the same text print again.
    platform::ForgetReports();
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(platform::ReportOnce("zell: missing pic/a.png"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "zell: missing pic/a.png\n");
}

}  // namespace
