/*
 * Checks path splitting, listing files by extension, printf-style text with a length cap, and
 * opening and closing a file handle. The tests share no state. Those that touch the disk first
 * create a test::TempFolder and then use relative names, so they depend on that folder being the
 * current one for as long as the object lives.
 */
#include "engine/app/FileHandle.h"
#include "engine/app/FormattedText.h"
#include "engine/app/PathUtil.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

TEST(PathUtil, SplitPath) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        const char* ext;
    } cases[] = {
        {"./fx/fire.fx", "./fx/", "fire", ".fx"},
        {"C:\\data\\pic.map", "C:\\data\\", "pic", ".map"},
        {"noext", "", "noext", ""},
        {"a.b.c", "", "a.b", ".c"},
        {"dir.d/file", "dir.d/", "file", ""},
        {"", "", "", ""},
    };
    // The extension starts at the last dot after the last separator: "a.b.c" gives "a.b" and ".c",
    // while the dot in "dir.d/file" belongs to the folder and leaves the extension empty.
    for (const Case& c : cases) {
        std::string f, n, e;
        SplitPath(c.path, f, n, e);
        EXPECT_EQ(f, c.folder) << c.path;
        EXPECT_EQ(n, c.name) << c.path;
        EXPECT_EQ(e, c.ext) << c.path;
    }
    // Starting from "x" proves that a failed split clears all three outputs instead of leaving old
    // text in them.
    std::string f = "x", n = "x", e = "x";
    SplitPath((std::string(300, 'a') + ".fx").c_str(), f, n, e);  // a part too long for its buffer
    EXPECT_EQ(f + n + e, "");
}

TEST(PathUtil, ListFilesMatchesTheExtensionExactly) {
    test::TempFolder dir;
    for (const char* name : {"a.fx", "b.fx", "a.fxb", "a.FX", "fx", "c.ogg"}) dir.Write(std::string("fx/") + name, "");
    std::filesystem::create_directories(dir.Path() + "/fx/folder.fx");
    // The seeded entry shows that ListFiles appends. Sorting starts after it because a directory
    // listing has no fixed order.
    std::vector<std::string> out{"kept"};
    ListFiles(out, "./fx/", ".fx");
    std::sort(out.begin() + 1, out.end());
    EXPECT_EQ(out, (std::vector<std::string>{"kept", "./fx/a.fx", "./fx/b.fx"}));
    std::vector<std::string> all;
    ListFiles(all, "./fx/", ".*");
    EXPECT_EQ(all.size(), 5u);  // files with a dot only, folders never
    std::vector<std::string> none;
    ListFiles(none, "./nowhere/", ".fx");
    EXPECT_TRUE(none.empty());
    std::vector<std::string> win;
    ListFiles(win, ".\\fx\\", ".ogg");
    EXPECT_EQ(win, (std::vector<std::string>{".\\fx\\c.ogg"}));
}

TEST(FormattedText, FormatsAndCutsAt1023) {
    FormattedText t("%d/%s", 7, "abc");
    EXPECT_STREQ(t.Text(), "7/abc");
    EXPECT_EQ(t.ToString(), "7/abc");
    // The formatted text would be 5002 characters; the cut keeps '[' and 1022 of the z's and loses
    // the closing bracket.
    std::string huge(5000, 'z');
    FormattedText cut("[%s]", huge.c_str());
    EXPECT_EQ(cut.ToString().size(), 1023u);
    EXPECT_EQ(cut.ToString().front(), '[');
}

TEST(FileHandle, OpensCreatesAndCloses) {
    test::TempFolder dir;
    FileHandle h;
    EXPECT_FALSE(h.Open("users.ini", 0));  // open existing: there is none
    EXPECT_TRUE(h.Open("users.ini", FileHandle::OPEN_WRITE | FileHandle::OPEN_CREATE));
    EXPECT_TRUE(dir.Exists("users.ini"));
    h.Close();
    EXPECT_EQ(h.handle, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(h.Open("users.ini", 0));
    // Both flags ask for creation, so this failure comes from the 300-character name and not from
    // a missing file.
    EXPECT_FALSE(h.Open(std::string(300, 'n').c_str(), FileHandle::OPEN_CREATE | FileHandle::OPEN_WRITE));
}
