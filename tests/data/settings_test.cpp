// The main settings file, its tips, the map, the texts, and the copies in the program folder.

#include "DataFiles.h"
#include "engine/text/LocalizedTexts.h"
#include "game/profile/MainSettings.h"
#include "game/profile/TipDesc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace data {
namespace {

struct KeyWant {
    const char* section;
    const char* key;
    const char* value;
};

// Without the three file names nothing loads; the two folders must end with a separator
// because names are appended to them directly.
constexpr KeyWant MAIN_KEYS[] = {
    {"Game", "IniLevels", "zell_levels.ini"}, {"Game", "IniUsers", "zell_users.ini"},
    {"Game", "IniMap", "zell_map.ini"},       {"Game", "Localization", "zell_texts.loc"},
    {"Game", "Fullscreen", "0"},              {"Game", "CustomCursor", "1"},
    {"Game", "FXSystemPath", "./fx/"},        {"Game", "PicturesPath", "./pic/"},
    {"Sound", "path", "./sound/"},            {"Sound", "intro", "0"},
    {"Sound", "menu", "2"},                   {"Sound", "shop", "4"},
    {"Sound", "lost", "5"},                   {"Sound", "win", "11"},
    {"Sound", "winlevel", "7"},               {"Sound", "winepisode", "9"},
    {"Sound", "story1", "13"},                {"Sound", "story2", "14"},
    {"Sound", "story3", "15"},                {"Debug", "psLiveUpdate", "0"},
    {"Debug", "ShiftEnable", "0"},            {"Debug", "dbgstr1", "0"},
    {"Debug", "dbgstr2", "0"},
};

TEST(MainSettingsFile, EveryKeyReadsItsValue) {
    SelectedIni ini(MAIN_INI_FILE);
    for (const KeyWant& k : MAIN_KEYS)
        EXPECT_EQ(ReadIniString(k.section, k.key, "<missing>"), k.value) << "[" << k.section << "] " << k.key;
    // The readers the game uses accept them as they stand.
    EXPECT_EQ(MainSettings::ReadFileName("IniLevels", ""), "zell_levels.ini");
    EXPECT_EQ(MainSettings::ReadFileName("IniUsers", ""), "zell_users.ini");
    EXPECT_EQ(MainSettings::ReadFileName("IniMap", ""), "zell_map.ini");
    EXPECT_EQ(MainSettings::ReadMusicOrder("winepisode"), 9);
    EXPECT_FALSE(MainSettings::ReadDebugSwitch("dbgstr1"));
}

enum class Buttons { Required, None };

struct TipWant {
    int tip;
    Buttons buttons;
};

// Play tips pause the game until they report, so they need buttons; the store closes its own
// tips, which must have none.
std::vector<TipWant> RequestedTips() {
    std::vector<TipWant> tips;
    for (int t : {2, 3, 5, 6, 7, 10, 13}) tips.push_back({t, Buttons::Required});
    for (int t = 501; t <= 518; ++t) tips.push_back({t, Buttons::None});
    for (int t : {531, 532}) tips.push_back({t, Buttons::None});
    return tips;
}

TEST(MainSettingsFile, EveryRequestedTipFitsItsCaller) {
    SelectedIni ini(MAIN_INI_FILE);
    for (const TipWant& want : RequestedTips()) {
        const std::string section = "Tip" + std::to_string(want.tip);
        SCOPED_TRACE(section);
        ASSERT_FALSE(ReadIniSectionLines(section.c_str()).empty()) << "missing";
        const int buttontype = ReadIniInt(section.c_str(), "buttontype", -1);
        if (want.buttons == Buttons::Required)
            EXPECT_TRUE(buttontype == 1 || buttontype == 2) << buttontype;
        else
            EXPECT_EQ(buttontype, 0);
        // Raw sizes: the description clamps them. A frame makes 4 + 2h + 2w + 1 sprites.
        const int w = ReadIniInt(section.c_str(), "w", -1), h = ReadIniInt(section.c_str(), "h", -1);
        EXPECT_TRUE(w >= 0 && w <= 28) << w;
        EXPECT_TRUE(h >= 0 && h <= 20) << h;
        TipDesc d;
        d.Load(want.tip);
        EXPECT_TRUE(d.avatar >= 0 && d.avatar <= 24) << d.avatar;
        ASSERT_FALSE(d.lines.empty());
        // Lines are 25 px apart; the buttons take the last two rows of the frame.
        const int rowsNeeded = static_cast<int>(d.lines.size()) + (want.buttons == Buttons::Required ? 2 : 0);
        EXPECT_GE(d.h, rowsNeeded);
        if (d.avatar > 0) {
            EXPECT_GE(d.h, 2) << "an avatar needs two rows";
        }
        // About 11 px a character of the small font, right of the avatar when there is one.
        const int textWidth = 25 * d.w + 50 - 56 - (d.avatar > 0 ? 68 : 0);
        for (const std::string& line : d.lines) EXPECT_LE(static_cast<int>(line.size()) * 11, textWidth) << line;
    }
}

TEST(MapFile, AZonePerEpisodeWithItsFlagClearOfTheOthers) {
    int episodes = 0;
    {
        SelectedIni levels("zell_levels.ini");
        episodes = ReadIniInt("GameGlobal", "episodemax", 0);
    }
    SelectedIni ini("zell_map.ini");
    ASSERT_EQ(ReadIniInt("Map", "countZones", -1), episodes);
    struct Flag {
        int x, y;
    };
    std::vector<Flag> flags;
    for (int i = 0; i < episodes; ++i) {
        const std::string zone = "Zone-" + std::to_string(i);
        SCOPED_TRACE(zone);
        const Flag f{ReadIniInt(zone.c_str(), "FlagX", -1), ReadIniInt(zone.c_str(), "FlagY", -1)};
        EXPECT_TRUE(f.x >= 32 && f.x <= 768 && f.y >= 32 && f.y <= 568) << f.x << ", " << f.y;
        // The close button (613..713, 512..558) stays clickable.
        EXPECT_FALSE(f.x >= 613 - 32 && f.x <= 713 + 32 && f.y >= 512 - 32 && f.y <= 558 + 32);
        for (const Flag& other : flags)
            EXPECT_GE(std::hypot(f.x - other.x, f.y - other.y), 70.0) << "too close to (" << other.x << ", " << other.y << ")";
        flags.push_back(f);
    }
}

TEST(TextsFile, EveryKeyTheGameLooksUpHasItsText) {
    LocalizedTexts.clear();
    ASSERT_TRUE(LoadLocalizedTexts(SourceData("zell_texts.loc").c_str()));
    for (const char* key :
         {"TOKEN_LEVEL", "PROFILE_NEWUSER", "PROFILE_RENAMEUSER", "PROFILE_ENTERNAME", "PROFILE_OK", "PROFILE_CANCEL",
          "PROFILE_AREYOUSURE_STRING_1", "PROFILE_AREYOUSURE_STRING_2", "PROFILE_AREYOUSURE_STRING_3", "PROFILE_YES",
          "PROFILE_NO", "PROFILE_TOOMANYUSERS", "PROFILE_USEREXISTS_STRING_1", "PROFILE_USEREXISTS_STRING_2"})
        EXPECT_FALSE(GetLocalizedText(key).empty()) << key;
    // The too-many-users message has one line in a 300-px box.
    EXPECT_LE(GetLocalizedText("PROFILE_TOOMANYUSERS").size(), 28u);
    LocalizedTexts.clear();
}

// Every text reaches a font drawn one glyph per byte in Windows-1252: only its printable
// characters, no byte it leaves undefined, no control but the line end, and no comment line
// in the settings files.
TEST(TextData, EveryFileIsPrintableWindows1252) {
    std::vector<std::string> names = {"zell_game.ini", "zell_levels.ini", "zell_map.ini", "zell_texts.loc"};
    for (const std::string& fx : EffectFileNames()) names.push_back("fx/" + fx);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string text = ReadWhole(SourceData(name));
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        for (unsigned char c : text) {
            const bool undefined = c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
            if (c == '\n') continue;
            ASSERT_TRUE(c >= 0x20 && c != 0x7F && !undefined) << "byte " << static_cast<int>(c);
        }
        if (name.ends_with(".ini")) {
            std::istringstream in(text);
            std::string line;
            while (std::getline(in, line)) {
                // Profile strings lose enclosing blanks and quotes.
                EXPECT_FALSE(line.starts_with(";") || line.starts_with("#")) << line;
                EXPECT_FALSE(!line.empty() && (line.back() == ' ' || line.back() == '"')) << line;
            }
        }
    }
}

TEST(ProgramFolder, HoldsACopyOfEveryDataFile) {
    const std::filesystem::path source = std::string(ZELL_SOURCE_DIR) + "/data";
    if (!std::filesystem::is_directory(ProgramFolder("")))
        GTEST_SKIP() << "no program folder " << ProgramFolder("") << " (build the gamedata target)";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source)) {
        if (!entry.is_regular_file()) continue;
        const std::string rel = std::filesystem::relative(entry.path(), source).string();
        EXPECT_EQ(ReadWhole(ProgramFolder(rel)), ReadWhole(entry.path().string())) << rel;
        ++files;
    }
    EXPECT_EQ(files, 4 + 144);
}

}  // namespace
}  // namespace data
