#include "engine/app/Utf8.h"

#include <gtest/gtest.h>

#include <string>

TEST(Utf8, DecodeOneSequence) {
    struct Case {
        std::string bytes;
        uint32_t want;
    } cases[] = {
        {"A", 0x41},
        {"\xC3\xA9", 0xE9},
        {"\x80", 0},
        {"\xE2\x82\xAC", 0x20AC},
        {"\xF0\x9F\x98\x80", 0x1F600},
        {"\xF8\x80", 0},
        {"\xC3", 0},          // cut short by the terminating zero
        {"\xE2\x82", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8Char(c.bytes.c_str()), c.want) << c.bytes;
    const char bytes[] = "\xE2\x82\xAC";
    EXPECT_EQ(DecodeUtf8Char(bytes, bytes + 2), 0u);  // the end falls inside the sequence
    EXPECT_EQ(DecodeUtf8Char(bytes, bytes + 3), 0x20ACu);
}

TEST(Utf8, ToWindows1252) {
    struct Case {
        std::string in;
        std::string want;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xE9"},
        {"\xE2\x82\xAC" "5", "\x80" "5"},
        {"\xE4\xB8\xAD!", "?!"},
        {"e\xCC\x81", "\xE9"},         // a combining accent composes
        {"\xF0\x9F\x98\x80", "?"},
        {"a\x80" "b", "ab"},             // continuation bytes after a whole character are skipped
        {"\x80" "b", "?b"},              // a sequence starting with a continuation byte
        {"ab\xC3", "ab?"},               // a cut-off sequence at the end
    };
    for (const Case& c : cases) {
        char out[64];
        int n = Utf8ToAnsi(out, sizeof out, c.in.c_str(), -1);
        EXPECT_EQ(std::string(out, n), c.want) << c.in;
        EXPECT_EQ(out[n], 0);
    }
    char small[4];
    int n = Utf8ToAnsi(small, sizeof small, "abcdef", -1);
    EXPECT_EQ(n, 3);
    EXPECT_STREQ(small, "abc");
    n = Utf8ToAnsi(small, sizeof small, "abcdef", 2);
    EXPECT_STREQ(small, "ab");
}
