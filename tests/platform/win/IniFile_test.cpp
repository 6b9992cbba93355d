#include "platform/win/IniFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

std::string Get(const std::string& file, const char* section, const char* key, const char* def = "none") {
    char buf[256];
    GetPrivateProfileStringA(section, key, def, buf, sizeof buf, file.c_str());
    return buf;
}

}  // namespace

TEST(IniFile, ReadsWithProfileStringRules) {
    test::TempFolder dir;
    dir.Write("a.ini",
              "; leading comment\n"
              "[Game]\r\n"
              "  Name  =  Zell Player  \r\n"
              "quoted=\"  spaced  \"\n"
              "single='x'\n"
              "half=\"open\n"
              "noequals line\n"
              "dup=first\n"
              "DUP=second\n"
              "empty=\n"
              "[game]\n"
              "Name=shadowed\n"
              "[Other]\n"
              "k = v\n");
    std::string f = dir / "a.ini";
    struct Case {
        const char* section;
        const char* key;
        const char* want;
    } cases[] = {
        {"Game", "Name", "Zell Player"},   // trimmed on both sides
        {"GAME", "name", "Zell Player"},   // names compare case-insensitively
        {"Game", "quoted", "  spaced  "},  // one pair of matching quotes is stripped
        {"Game", "single", "x"},
        {"Game", "half", "\"open"},        // unmatched quote kept
        {"Game", "noequals line", "none"}, // a line without '=' is no key
        {"Game", "dup", "first"},          // first of duplicate keys wins
        {"Game", "empty", ""},
        {"Other", "k", "v"},
        {"Missing", "k", "none"},
        {"Game", "missing", "none"},
    };
    for (const Case& c : cases) EXPECT_EQ(Get(f, c.section, c.key), c.want) << c.section << "/" << c.key;
    EXPECT_EQ(Get(dir / "nofile.ini", "Game", "Name", "dflt  "), "dflt");  // default loses trailing blanks
    EXPECT_EQ(Get(f, "Game", "missing", nullptr), "");
}

TEST(IniFile, IntegerParsing) {
    test::TempFolder dir;
    dir.Write("n.ini", "[N]\na=42\nb=-17\nc=+5\nd=12abc\ne=abc\nf=\ng=0x10\nh= 7 \n");
    std::string f = dir / "n.ini";
    struct Case {
        const char* key;
        int want;
    } cases[] = {{"a", 42}, {"b", -17}, {"c", 5}, {"d", 12}, {"e", 0}, {"f", 99}, {"g", 0}, {"h", 7}, {"zz", 99}};
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("N", c.key, 99, f.c_str())), c.want) << c.key;
}

TEST(IniFile, WritesKeepOtherLinesAndCreateWhatIsMissing) {
    test::TempFolder dir;
    dir.Write("w.ini", "; keep me\n[A]\nx=1\n; inside\ny=2\n\n[B]\nz=3\n");
    std::string f = dir / "w.ini";
    ASSERT_TRUE(WritePrivateProfileStringA("a", "X", "10", f.c_str()));  // replaced in place
    ASSERT_TRUE(WritePrivateProfileStringA("A", "new", "n", f.c_str()));  // appended to the section
    ASSERT_TRUE(WritePrivateProfileStringA("C", "k", "v", f.c_str()));    // new section at the end
    EXPECT_EQ(dir.Read("w.ini"), "; keep me\n[A]\nX=10\n; inside\ny=2\nnew=n\n\n[B]\nz=3\n[C]\nk=v\n");
    ASSERT_TRUE(WritePrivateProfileStringA("A", "y", nullptr, f.c_str()));  // null value deletes the key
    ASSERT_TRUE(WritePrivateProfileStringA("B", nullptr, nullptr, f.c_str()));  // null key deletes the section
    EXPECT_EQ(dir.Read("w.ini"), "; keep me\n[A]\nX=10\n; inside\nnew=n\n\n[C]\nk=v\n");
    // A new file is created on writing; a file without a final newline gets one before appending.
    ASSERT_TRUE(WritePrivateProfileStringA("S", "k", "v", (dir / "new.ini").c_str()));
    EXPECT_EQ(dir.Read("new.ini"), "[S]\nk=v\n");
    dir.Write("nonl.ini", "[S]\nk=v");
    ASSERT_TRUE(WritePrivateProfileStringA("T", "a", "b", (dir / "nonl.ini").c_str()));
    EXPECT_EQ(dir.Read("nonl.ini"), "[S]\nk=v\n[T]\na=b\n");
    // A line break in a value cannot smuggle a second key into the file.
    ASSERT_TRUE(WritePrivateProfileStringA("S", "name", "evil\nCountUser=9", (dir / "new.ini").c_str()));
    EXPECT_EQ(Get(dir / "new.ini", "S", "CountUser"), "none");
    // A folder that does not exist cannot hold a file: the write fails.
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", (dir / "no/such/dir.ini").c_str()));
}

TEST(IniFile, SectionsReadInOrderAndReplaceWhole) {
    test::TempFolder dir;
    dir.Write("s.ini", "[U]\nb=2\na=1\nc = 3\n\n[V]\nq=1\n");
    std::string f = dir / "s.ini";
    char buf[64];
    DWORD n = GetPrivateProfileSectionA("u", buf, sizeof buf, f.c_str());
    EXPECT_EQ(std::string(buf, n), std::string("b=2\0a=1\0c=3\0", 12));
    EXPECT_EQ(buf[n], 0);
    ASSERT_TRUE(WritePrivateProfileSectionA("U", "x=9\0y=8\0", f.c_str()));
    EXPECT_EQ(dir.Read("s.ini"), "[U]\nx=9\ny=8\n\n[V]\nq=1\n");
    ASSERT_TRUE(WritePrivateProfileSectionA("W", "k=v\0", f.c_str()));
    EXPECT_EQ(Get(f, "W", "k"), "v");
    // A buffer too small for the section is cut but stays double-zero terminated.
    char small[6];
    n = GetPrivateProfileSectionA("U", small, sizeof small, f.c_str());
    EXPECT_EQ(n, 4u);
    EXPECT_EQ(small[4], 0);
    EXPECT_EQ(small[5], 0);
    EXPECT_EQ(platform::ReadProfileSectionLines(f, "U"), (std::vector<std::string>{"x=9", "y=8"}));
}

TEST(IniFile, UnchangedFileIsNotParsedAgain) {
    test::TempFolder dir;
    dir.Write("c.ini", "[A]\nx=1\n");
    std::string f = dir / "c.ini";
    EXPECT_EQ(GetPrivateProfileIntA("A", "x", 0, f.c_str()), 1u);
    unsigned long parses = platform::IniParseCount();
    for (int i = 0; i < 100; ++i) GetPrivateProfileIntA("A", "x", 0, f.c_str());
    for (int i = 0; i < 100; ++i) WritePrivateProfileStringA("A", "y", std::to_string(i).c_str(), f.c_str());
    EXPECT_EQ(platform::IniParseCount(), parses);
    EXPECT_EQ(GetPrivateProfileIntA("A", "y", 0, f.c_str()), 99u);
    // Changed behind the cache's back (another program, another copy): read afresh.
    dir.Write("c.ini", "[A]\nx=2\n");
    EXPECT_EQ(GetPrivateProfileIntA("A", "x", 0, f.c_str()), 2u);
    EXPECT_EQ(platform::IniParseCount(), parses + 1);
    // Writes go through a temporary file renamed over the old one: nothing is left beside it.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.Path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST(IniFile, BackslashPathsAndNullArguments) {
    test::TempFolder dir;
    dir.Write("sub/b.ini", "[A]\nx=5\n");
    std::string win = dir.Path() + "\\sub\\b.ini";
    EXPECT_EQ(GetPrivateProfileIntA("A", "x", 0, win.c_str()), 5u);
    char names[32];
    DWORD n = GetPrivateProfileStringA(nullptr, nullptr, "", names, sizeof names, win.c_str());
    EXPECT_EQ(std::string(names, n), std::string("A\0", 2));
    n = GetPrivateProfileStringA("A", nullptr, "", names, sizeof names, win.c_str());
    EXPECT_EQ(std::string(names, n), std::string("x\0", 2));
    EXPECT_EQ(GetPrivateProfileStringA("A", "x", "", nullptr, 0, win.c_str()), 0u);
}

// A list (a section's lines, its key names) whose first entry ends near the buffer's end, with
// or without one more entry after it. Whatever is cut, the list ends with two zeros inside the
// buffer and nothing past it is touched. An entry that filled the buffer to its last byte but
// one used to send the next entry's copy some 4 GB past the buffer.
TEST(IniFile, ListsEndingAtTheBufferEdgeStayInside) {
    test::TempFolder dir;
    constexpr DWORD SIZE = 16;
    auto entry = [](DWORD end) { return "k=" + std::string(end - 3, 'a'); };  // its zero at end - 1
    struct Case {
        DWORD end;  // one past the first entry's zero
        bool more;  // "z=9" follows
        DWORD count;
        std::string list;  // the first `count` bytes
    };
    const Case cases[] = {
        {SIZE - 3, false, 13, entry(SIZE - 3) + '\0'},
        {SIZE - 3, true, 14, entry(SIZE - 3) + '\0' + 'z'},  // the next entry cut to one byte
        {SIZE - 2, false, 14, entry(SIZE - 2) + '\0'},
        {SIZE - 2, true, 14, entry(SIZE - 2) + '\0'},  // no room for any of it
        {SIZE - 1, false, 15, entry(SIZE - 1) + '\0'},
        {SIZE - 1, true, 14, entry(SIZE - 1)},  // its own zero is the first of the two
        {SIZE, false, 14, entry(SIZE).substr(0, 14)},
        {SIZE, true, 14, entry(SIZE).substr(0, 14)},
    };
    auto endsWithTwoZeros = [](const std::vector<char>& b) {
        for (DWORD i = 0; i + 1 < SIZE; ++i)
            if (b[i] == 0 && b[i + 1] == 0) return true;
        return false;
    };
    auto untouchedPast = [](const std::vector<char>& b) {
        return std::all_of(b.begin() + SIZE, b.end(), [](char ch) { return ch == '\x7f'; });
    };
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.end) + (c.more ? " and more" : "");
        const std::string first = entry(c.end);
        dir.Write("l.ini", "[S]\n" + first + "\n" + (c.more ? "z=9\n" : ""));
        platform::ForgetIniCache();
        std::vector<char> lines(SIZE + 8, '\x7f');
        DWORD n = GetPrivateProfileSectionA("S", lines.data(), SIZE, (dir / "l.ini").c_str());
        EXPECT_EQ(n, c.count) << label;
        EXPECT_EQ(std::string(lines.data(), std::min(n, SIZE)), c.list) << label;
        EXPECT_TRUE(endsWithTwoZeros(lines)) << label;
        EXPECT_TRUE(untouchedPast(lines)) << label;

        // Key names go through the same copy: names as long as those lines.
        std::string name = first;
        std::replace(name.begin(), name.end(), '=', 'k');
        dir.Write("k.ini", "[S]\n" + name + "=1\n" + (c.more ? "zzz=9\n" : ""));
        platform::ForgetIniCache();
        std::vector<char> keys(SIZE + 8, '\x7f');
        n = GetPrivateProfileStringA("S", nullptr, "", keys.data(), SIZE, (dir / "k.ini").c_str());
        std::string want = c.list;
        std::replace(want.begin(), want.end(), '=', 'k');
        EXPECT_EQ(n, c.count) << "keys " << label;
        EXPECT_EQ(std::string(keys.data(), std::min(n, SIZE)), want) << "keys " << label;
        EXPECT_TRUE(endsWithTwoZeros(keys)) << "keys " << label;
        EXPECT_TRUE(untouchedPast(keys)) << "keys " << label;
    }
}
