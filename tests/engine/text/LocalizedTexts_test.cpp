#include "engine/text/LocalizedTexts.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(LocalizedTexts, EmptyBeforeLoading) {
    LocalizedTexts["k"] = "v";
    EXPECT_EQ(GetLocalizedText("k"), "");
}

TEST(LocalizedTexts, FileGrammar) {
    test::TempFolder dir;
    dir.Write("t.loc",
              "\xEF\xBB\xBF" "First first text\n"
              "Spaced   two words  \r\n"
              "Tabbed\tword\n"
              "Inner\tx\ty\n"
              "single\n"
              " leading space ignored\n"
              "\n"
              "OnlySpaces   \n"
              "Dup one\n"
              "Dup two\n"
              "Accent caf\xE9\n"
              "Last no newline");
    EXPECT_TRUE(LoadLocalizedTexts("t.loc"));
    struct Case {
        const char* key;
        const char* want;
    } cases[] = {
        {"First", "first text"},              // the byte-order mark is not part of the key
        {"Spaced", "two words  "},            // inner and trailing spaces kept, CR dropped
        {"Tabbed", "word"},                   // a tab counts as a space
        {"Inner", "x y"},                     // a tab inside a text is a space
        {"single", ""},                       // a line without a space is no entry
        {"leading", ""},
        {"OnlySpaces", ""},
        {"Dup", "two"},                       // the later line wins
        {"Accent", "caf\xE9"},                // bytes kept as they are
        {"Last", "no newline"},
        {"Missing", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(GetLocalizedText(c.key), c.want) << c.key;
    EXPECT_TRUE(LocalizedTexts.count("Missing"));  // a missed key is entered with an empty text
    EXPECT_EQ(LocalizedTexts.count(""), 0u);
}

TEST(LocalizedTexts, MissingFileLeavesTableAndStillLoads) {
    test::TempFolder dir;
    EXPECT_TRUE(LoadLocalizedTexts("nothing.loc"));
    EXPECT_TRUE(AreLocalizedTextsLoaded());
    EXPECT_EQ(GetLocalizedText("Any"), "");
    dir.Write("crlf.loc", "A one\r\nB two\r\n");
    dir.Write("lf.loc", "A one\nB two\n");
    LocalizedTexts.clear();
    LoadLocalizedTexts("crlf.loc");
    auto crlf = LocalizedTexts;
    LocalizedTexts.clear();
    LoadLocalizedTexts("lf.loc");
    EXPECT_EQ(LocalizedTexts, crlf);
}
