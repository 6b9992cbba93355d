/*
 * Checks the Windows-1252 helpers against fixed tables: which codes count as letters or digits,
 * how bytes and Unicode map to each other, and how WideCharToMultiByte composes, replaces and cuts
 * text.
 */
#include "platform/win/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, AlnumOfWindows1252DoesNotDependOnLocale) {
    struct Case {
        int c;
        bool alnum;
    } cases[] = {{'a', true}, {'Z', true},  {'5', true},  {'.', false}, {' ', false}, {'_', false},
                 {0xE9, true}, {0xC0, true}, {0xFF, true}, {0xD7, false}, {0xF7, false}, {0x8A, true},
                 {0x80, false}, {0xA9, false}, {0xBF, false}, {-1, false}, {300, false}};
    for (const Case& c : cases) EXPECT_EQ(platform::IsAlnum1252(c.c), c.alnum) << c.c;
}

TEST(CodePage, UnicodeMapping) {
    EXPECT_EQ(platform::UnicodeTo1252(0xE9), 0xE9);
    EXPECT_EQ(platform::UnicodeTo1252(0x20AC), 0x80);
    EXPECT_EQ(platform::UnicodeTo1252(0x4E2D), -1);
    EXPECT_EQ(platform::Cp1252ToUnicode(0x80), 0x20ACu);
    // Covers all 256 bytes, so even those Windows-1252 leaves undefined need a Unicode value that
    // maps back to them.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(platform::UnicodeTo1252(platform::Cp1252ToUnicode(static_cast<uint8_t>(b))), b);
}

TEST(CodePage, WideToBytesComposesAndReplaces) {
    const char16_t composed[] = {u'e', 0x0301, u'x', 0x0308, u'\u4e2d', 0};
    char out[16];
    // Length -1 means up to and including the terminating zero, so the zero is counted in n.
    int n = WideCharToMultiByte(CP_ACP, WC_COMPOSITECHECK | WC_DISCARDNS | WC_DEFAULTCHAR, composed, -1, out,
                                sizeof out, "?", nullptr);
    ASSERT_EQ(n, 4);  // é, x (its mark dropped), ?, terminating zero
    EXPECT_EQ(static_cast<unsigned char>(out[0]), 0xE9);
    EXPECT_EQ(out[1], 'x');
    EXPECT_EQ(out[2], '?');
    EXPECT_EQ(out[3], 0);
    // Output never runs past the buffer.
    const char16_t longText[] = u"abcdefgh";
    // Eight characters into three bytes give 3, a cut text, and not the 0 of a failure.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, longText, 8, out, 3, "?", nullptr), 3);
}
