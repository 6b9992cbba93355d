/*
 * Checks how a [TipN] section of the main settings file becomes a tip's position, frame size, text
 * lines and colours. Tests that supply text write it under [Tip5], reload the one tip held by the
 * Profile singleton and compare its fields. Those loads share that object, so a reference from an
 * earlier load shows the newest data.
 */
#include "ProfileFixture.h"

namespace test {
namespace {

class TipFile : public ProfileFixture {
protected:
    const TipDesc& LoadTip(const std::string& body) {
        WriteData(MAIN_INI_FILE, std::string(MAIN_TEXT) + "[Tip5]\n" + body);
        TipDesc& tip = Profile::Instance().TipDesc;
        tip.Load(5);
        return tip;
    }
};

TEST_F(TipFile, ReadsLayoutLinesAndColours) {
    const TipDesc& t = LoadTip("x=400\ny=300\nw=10\nh=4\navatar=3\nbuttontype=2\nfonttype=1\n"
                               "tl0=First\ntl0colors=255 39 3\ntl1=Second\ntl1colors=300 0 0\n"
                               "tl2=Third\ntl2colors=10 20\ntl3=Fourth\n");
    EXPECT_EQ(t.x, 400);
    EXPECT_EQ(t.y, 300);
    EXPECT_EQ(t.w, 10);
    EXPECT_EQ(t.h, 4);
    EXPECT_EQ(t.avatar, 3);
    EXPECT_EQ(t.buttontype, 2);
    EXPECT_EQ(t.fonttype, 1);
    EXPECT_EQ(t.lines, (std::vector<std::string>{"First", "Second", "Third", "Fourth"}));
    // 300 wraps to 300 - 256 = 44, a missing component becomes 255, and a line without a colours
    // entry is white.
    EXPECT_EQ(t.colours, (std::vector<TipColor>{{255, 39, 3}, {44, 0, 0}, {10, 20, 255}, {255, 255, 255}}));
}

TEST_F(TipFile, LinesEndAtTheFirstMissingOne) {
    const TipDesc& t = LoadTip("tl0=one\ntl2=three\n");
    EXPECT_EQ(t.lines, (std::vector<std::string>{"one"}));
    EXPECT_EQ(t.colours.size(), 1u);

    std::string many;
    for (int n = 0; n < 20; ++n) many += "tl" + std::to_string(n) + "=line\n";
    EXPECT_EQ(LoadTip(many).lines.size(), 15u);
}

TEST_F(TipFile, MissingSectionGivesAnEmptyTipAtTheOrigin) {
    TipDesc& t = Profile::Instance().TipDesc;
    // Old contents go in first, to show that loading an absent section clears both lists.
    t.lines = {"old"};
    t.colours = {{1, 2, 3}};
    t.Load(42);
    EXPECT_TRUE(t.lines.empty());
    EXPECT_TRUE(t.colours.empty());
    EXPECT_EQ(t.w, 0);
    EXPECT_EQ(t.h, 0);
    EXPECT_EQ(t.x, 0);
    EXPECT_EQ(t.y, 0);
}

TEST_F(TipFile, FrameSizeIsLimitedToTheScreen) {
    struct Case {
        const char* w;
        const char* h;
        int expectedW, expectedH;
    };
    // Width is held to 0..30 and height to 0..22; 31 by 23 is one past each limit.
    const Case cases[] = {{"1000000", "1000000", 30, 22}, {"-3", "-1", 0, 0}, {"30", "22", 30, 22}, {"31", "23", 30, 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.w) + "x" + c.h);
        const TipDesc& t = LoadTip(std::string("w=") + c.w + "\nh=" + c.h + "\ntl0=a\n");
        EXPECT_EQ(t.w, c.expectedW);
        EXPECT_EQ(t.h, c.expectedH);
    }
}

}  // namespace
}  // namespace test
