/*
 * Checks how Profile turns the text of a levels file into episode and level descriptions. A test
 * writes the file through StartWith, which runs Init, then calls LoadEpisode or LoadLevel and
 * compares the public fields. With no saved position in the users file the section read is
 * level1-1, and setting LastLevel picks another level of the same episode. The descriptions live
 * in the one Profile instance and survive from load to load, so several tests check what a second
 * load replaces, merges or leaves alone.
 */
#include "ProfileFixture.h"

namespace test {
namespace {

class LevelFile : public ProfileFixture {
protected:
    // The single user has no LastEpisode or LastLevel key, so both start at 1 and the first
    // LoadLevel reads level1-1.
    Profile& StartWith(const std::string& levels) { return Start("[User]\nCountUser=1\n[User0]\nName=A\n", levels); }
};

TEST_F(LevelFile, MissingKeysGiveTheFileDefaultsNotTheInitialValues) {
    // SetUp destroyed the previous instance, so these are the values of a new Profile before Init.
    // They differ from the defaults used on reading: rows is 3 here but 5 once a section without
    // the key is loaded.
    Profile& p = Profile::Instance();
    EXPECT_EQ(p.EpisodeDesc.fonno, 0);
    EXPECT_EQ(p.LevelDesc.rows, 3);
    EXPECT_EQ(p.LevelDesc.colors, 2);
    EXPECT_EQ(p.LevelDesc.timer, 0);

    StartWith("[episode1]\n[level1-1]\n");
    ASSERT_TRUE(p.LoadEpisode());
    ASSERT_TRUE(p.LoadLevel());
    EXPECT_EQ(p.episodemax, 1);
    EXPECT_EQ(p.EpisodeDesc.levelmax, 1);
    EXPECT_EQ(p.EpisodeDesc.fonno, 1);
    EXPECT_EQ(p.EpisodeDesc.music, 1);
    const LevelDesc& d = p.LevelDesc;
    EXPECT_EQ(d.rows, 5);
    EXPECT_EQ(d.colors, 6);
    EXPECT_EQ(d.timer, 60);
    EXPECT_EQ(d.tiplines, 0);
    EXPECT_EQ(d.scalefactor, 64);
    EXPECT_EQ(d.isbonuslvl, 0);
    EXPECT_EQ(d.hintmove, 0);
    EXPECT_EQ(d.LevelScheme, "");
    // A missing scheme gives the identity mapping, where entry i holds i, while a missing
    // xplodescheme below gives zeros.
    EXPECT_EQ(d.colorscheme, (std::array<int32_t, 9>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(d.platescheme, (std::array<int32_t, 5>{0, 1, 2, 3, 4}));
    EXPECT_EQ(p.xplodescheme, (std::array<int32_t, 51>{}));
}

TEST_F(LevelFile, EveryKeyIsRead) {
    // The numbers differ from the defaults checked in the test above, so a key that is skipped or
    // read under a wrong name shows up as a default.
    Profile& p = StartWith(
        "[GameGlobal]\nepisodemax=2\nxplodescheme=4 5 6\n[episode1]\nlevelmax=3\nfonno=4\nmusic=17\n"
        "[level1-1]\nrows=9\ncolors=5\ntimer=120\ntiplines=2\ntipstring0=Hello\ntipstring1=World\n"
        "tipavatar=7\nfxenabled=1\nfxname=leaves.fx\nambientsound=wind.ogg\nhintmove=1\nscalefactor=48\n"
        "LevelScheme=0 1 0 2 \nisbonuslvl=1\nbonusunlocked=0 1\ncolorscheme=9 8 7\nplatescheme=1 2 3 4 5\n");
    ASSERT_TRUE(p.LoadEpisode());
    ASSERT_TRUE(p.LoadLevel());
    EXPECT_EQ(p.episodemax, 2);
    // Compares one entry more than the file lists, to show that the entry after the last number is
    // 0.
    EXPECT_EQ((std::vector<int32_t>(p.xplodescheme.begin(), p.xplodescheme.begin() + 4)),
              (std::vector<int32_t>{4, 5, 6, 0}));
    EXPECT_EQ(p.EpisodeDesc.levelmax, 3);
    EXPECT_EQ(p.EpisodeDesc.fonno, 4);
    EXPECT_EQ(p.EpisodeDesc.music, 17);
    const LevelDesc& d = p.LevelDesc;
    EXPECT_EQ(d.rows, 9);
    EXPECT_EQ(d.colors, 5);
    EXPECT_EQ(d.timer, 120);
    EXPECT_EQ(d.tiplines, 2);
    EXPECT_EQ(d.tipstring[0], "Hello");
    EXPECT_EQ(d.tipstring[1], "World");
    EXPECT_EQ(d.tipavatar, 7);
    EXPECT_EQ(d.fxenabled, 1);
    EXPECT_EQ(d.fxname, "leaves.fx");
    EXPECT_EQ(d.ambientsound, "wind.ogg");
    EXPECT_EQ(d.hintmove, 1);
    EXPECT_EQ(d.scalefactor, 48);
    // The file has a space after the last number, and reading the string drops it.
    EXPECT_EQ(d.LevelScheme, "0 1 0 2");
    EXPECT_EQ(d.isbonuslvl, 1);
    EXPECT_EQ(d.bonusunlocked[1], 1);
    // A list that is present but short is filled up with zeros, not with the identity values.
    EXPECT_EQ(d.colorscheme, (std::array<int32_t, 9>{9, 8, 7, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(d.platescheme, (std::array<int32_t, 5>{1, 2, 3, 4, 5}));
}

// One key set to one value in one section, with the number the field must hold after loading.
struct ClampCase {
    const char* section;
    const char* key;
    const char* value;
    int expected;
};

// Finds a field by its key name so that the cases can be a plain table. An unknown key fails the
// test and returns -1, which no case expects, so a misspelt key cannot pass.
int Field(const Profile& p, const std::string& key) {
    if (key == "episodemax") return p.episodemax;
    if (key == "levelmax") return p.EpisodeDesc.levelmax;
    if (key == "fonno") return p.EpisodeDesc.fonno;
    if (key == "music") return p.EpisodeDesc.music;
    if (key == "rows") return p.LevelDesc.rows;
    if (key == "colors") return p.LevelDesc.colors;
    if (key == "timer") return p.LevelDesc.timer;
    if (key == "scalefactor") return p.LevelDesc.scalefactor;
    if (key == "tiplines") return p.LevelDesc.tiplines;
    if (key == "tipavatar") return p.LevelDesc.tipavatar;
    ADD_FAILURE() << key;
    return -1;
}

// Out-of-range numbers are limited where they are read; 8-bit fields take their low 8 bits first.
TEST_F(LevelFile, ValuesAreLimitedWhereTheyAreRead) {
    // For an 8-bit field the wrap comes before the limit: rows=260 becomes 4 and is in range,
    // rows=-1 becomes 255 and then 18, levelmax=356 becomes 100 and then 99. Music and timer are
    // limited at full width instead, so music=256 gives 255, not 0. For scalefactor, 4294967295
    // reads as -1 and ends at 1.
    const ClampCase cases[] = {
        {"level1-1", "rows", "260", 4},          {"level1-1", "rows", "0", 1},
        {"level1-1", "rows", "19", 18},          {"level1-1", "rows", "-1", 18},
        {"level1-1", "rows", "18", 18},          {"level1-1", "colors", "0", 1},
        {"level1-1", "colors", "9", 8},          {"level1-1", "colors", "256", 1},
        {"level1-1", "colors", "8", 8},          {"level1-1", "scalefactor", "-5", 1},
        {"level1-1", "scalefactor", "0", 1},     {"level1-1", "scalefactor", "65", 64},
        {"level1-1", "scalefactor", "4294967295", 1}, {"level1-1", "timer", "-1", 0},
        {"level1-1", "timer", "3601", 3600},     {"level1-1", "timer", "3600", 3600},
        {"level1-1", "tiplines", "7", 4},        {"level1-1", "tiplines", "256", 0},
        {"level1-1", "tiplines", "259", 3},      {"level1-1", "tipavatar", "300", 44},
        {"episode1", "fonno", "7", 6},           {"episode1", "fonno", "255", 6},
        {"episode1", "fonno", "0", 0},           {"episode1", "fonno", "6", 6},
        {"episode1", "levelmax", "0", 1},        {"episode1", "levelmax", "100", 99},
        {"episode1", "levelmax", "356", 99},     {"episode1", "levelmax", "256", 1},
        {"episode1", "music", "-1", 0},          {"episode1", "music", "256", 255},
        {"GameGlobal", "episodemax", "0", 1},    {"GameGlobal", "episodemax", "120", 99},
        {"GameGlobal", "episodemax", "-1", 99},  {"GameGlobal", "episodemax", "257", 1},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + c.key + "=" + c.value);
        // A new instance for each case, so that no value of the previous case can remain.
        Profile::Destroy();
        Profile& p = StartWith(std::string("[") + c.section + "]\n" + c.key + "=" + c.value + "\n");
        // Both loads succeed even though the file holds a single section: a missing section gives
        // defaults, not a failure.
        ASSERT_TRUE(p.LoadEpisode());
        ASSERT_TRUE(p.LoadLevel());
        EXPECT_EQ(Field(p, c.key), c.expected);
    }
}

TEST_F(LevelFile, ListsGiveZeroForMissingNumbersAndIdentityWhenEmpty) {
    // Reading stops at the first thing that is not a number, so in "x 3" the 3 is not stored
    // either.
    Profile& p = StartWith("[GameGlobal]\nxplodescheme=x 3\n[level1-1]\ncolorscheme=3 4\nplatescheme=2\n"
                           "[level1-2]\ncolorscheme=\nplatescheme=7 7 7 7 7 7 7\n");
    EXPECT_EQ(p.xplodescheme, (std::array<int32_t, 51>{}));
    ASSERT_TRUE(p.LoadLevel());
    EXPECT_EQ(p.LevelDesc.colorscheme, (std::array<int32_t, 9>{3, 4, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(p.LevelDesc.platescheme, (std::array<int32_t, 5>{2, 0, 0, 0, 0}));
    // Level 1-2 has an empty colorscheme, which acts like a missing key, and seven plate numbers,
    // of which the first five are kept.
    p.LastLevel = 2;
    ASSERT_TRUE(p.LoadLevel());
    EXPECT_EQ(p.LevelDesc.colorscheme, (std::array<int32_t, 9>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(p.LevelDesc.platescheme, (std::array<int32_t, 5>{7, 7, 7, 7, 7}));
}

TEST_F(LevelFile, BonusUnlocksGrowAcrossLevelsUntilALevelWithoutTheKey) {
    Profile& p = StartWith(
        "[episode1]\nlevelmax=4\n[level1-1]\nbonusunlocked=0 0 0 0 0 1\n"
        "[level1-2]\nbonusunlocked=0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "[level1-3]\nbonusunlocked=-1 2\n[level1-4]\n");
    // A reference into the Profile, so each later LoadLevel is visible through it.
    const std::array<int32_t, 21>& b = p.LevelDesc.bonusunlocked;
    ASSERT_TRUE(p.LoadLevel());
    EXPECT_EQ(b[5], 1);
    // Each entry keeps the larger of its old and new value, so the order in which levels are
    // loaded matters here.
    p.LastLevel = 2;
    ASSERT_TRUE(p.LoadLevel());
    EXPECT_EQ(b[5], 1) << "an all-zero list keeps what earlier levels unlocked";
    p.LastLevel = 3;
    ASSERT_TRUE(p.LoadLevel());
    EXPECT_EQ(b[0], -1) << "compared as unsigned, -1 is the larger";
    EXPECT_EQ(b[1], 2);
    EXPECT_EQ(b[5], 1);
    // Level 1-4 has no bonusunlocked key. That clears all 21 entries, unlike the list of zeros in
    // level 1-2.
    p.LastLevel = 4;
    ASSERT_TRUE(p.LoadLevel());
    EXPECT_EQ(b, (std::array<int32_t, 21>{}));
}

// The second level has tiplines=1, so only entry 0 is read: tipstring1=ignored is skipped and b,
// c, d stay from the first level. Code that shows tips must therefore go by tiplines and not by
// which strings are non-empty.
TEST_F(LevelFile, TipLinesReplaceOnlyTheLinesTheLevelHas) {
    Profile& p = StartWith(
        "[level1-1]\ntiplines=4\ntipstring0=a\ntipstring1=b\ntipstring2=c\ntipstring3=d\n"
        "[level1-2]\ntiplines=1\ntipstring0=z\ntipstring1=ignored\n");
    ASSERT_TRUE(p.LoadLevel());
    p.LastLevel = 2;
    ASSERT_TRUE(p.LoadLevel());
    EXPECT_EQ(p.LevelDesc.tiplines, 1);
    EXPECT_EQ(p.LevelDesc.tipstring, (std::array<std::string, 4>{"z", "b", "c", "d"}));
}

TEST_F(LevelFile, LevelsFileThatCannotBeSelectedKeepsTheDescriptions) {
    Profile& p = StartWith("[episode1]\nfonno=3\n[level1-1]\nrows=7\n");
    ASSERT_TRUE(p.LoadEpisode());
    ASSERT_TRUE(p.LoadLevel());
    // The copy in the data folder goes away while the program folder gets one with rows=2. If a
    // load fell back to that copy, rows would become 2 instead of staying 7.
    RemoveData("zell_levels.ini");
    folder.Write("zell_levels.ini", "[level1-1]\nrows=2\n");  // a default is never copied again here
    EXPECT_FALSE(p.LoadEpisode());
    EXPECT_FALSE(p.LoadLevel());
    EXPECT_EQ(p.EpisodeDesc.fonno, 3);
    EXPECT_EQ(p.LevelDesc.rows, 7);
    // A failed selection must still end with the main settings file current, since later reads of
    // main settings depend on it.
    EXPECT_TRUE(MainIsCurrent());
    EXPECT_EQ(ProfileMessages().back(), "Cant load ini file : zell_levels.ini");
}

}  // namespace
}  // namespace test
