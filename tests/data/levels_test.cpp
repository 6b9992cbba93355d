// The levels file: every level meets the rules the play state relies on, the episodes agree
// with the levels present, and every layout is the one its mask in tools/levelgen describes.

#include "DataFiles.h"
#include "LevelRules.h"
#include "engine/app/FormattedText.h"
#include "game/profile/EpisodeDesc.h"
#include "game/profile/IniNumbers.h"
#include "game/profile/LevelDesc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

namespace data {
namespace {

// The ini readers used below take no file name, so a test that reads levels creates a SelectedIni
// with this name before its first read and keeps it alive until its last.
constexpr const char* LEVELS_FILE = "zell_levels.ini";

// What an episode section must hold, compared with the raw keys. Episodes count from 1 and the
// table from 0, so episode e is checked against entry e - 1.
struct EpisodeWant {
    int fonno, music, levelmax;
};
// One episode per background set; the music orders are the module's episode sections.
constexpr EpisodeWant EPISODES[] = {{0, 16, 3}, {1, 18, 3}, {2, 20, 3}, {3, 22, 3}, {4, 24, 3}, {5, 26, 3}, {6, 28, 3}};

// Both numbers count from 1, as the sections of the file do.
struct LevelId {
    int episode, level;
};

// The level's section in the levels file, which is also its section in the mask file: {2, 3} gives
// "level2-3".
std::string Name(const LevelId& id) { return "level" + std::to_string(id.episode) + "-" + std::to_string(id.level); }

// Every level in play order, from the episode table of the file itself.
std::vector<LevelId> LevelsInPlayOrder() {
    // The order matters to callers: the check of unlocked bonuses compares each level with the one
    // before it. With episodemax missing, the default of 1 still walks the first episode; the
    // episode test reads the same key with a default of 0 and fails on it.
    std::vector<LevelId> levels;
    const int episodes = ReadIniInt("GameGlobal", "episodemax", 1);
    for (int e = 1; e <= episodes; ++e) {
        EpisodeDesc d;
        d.Read(e);
        for (int l = 1; l <= d.levelmax; ++l) levels.push_back({e, l});
    }
    return levels;
}

// Reads a list as it is written, without going through LevelDesc. Callers check the size before
// they index the result.
std::vector<int32_t> Numbers(const char* section, const char* key) {
    return ExtractIntegers(ReadIniString(section, key, ""), 1000);
}

// A section counts as present only when at least one line is read from it.
bool SectionExists(const std::string& section) { return !ReadIniSectionLines(section.c_str()).empty(); }

TEST(LevelsFile, EpisodesAgreeWithTheLevelsPresent) {
    SelectedIni ini(LEVELS_FILE);
    const int episodes = ReadIniInt("GameGlobal", "episodemax", 0);
    // This has to stop the test: the loop indexes EPISODES with e - 1, and a larger count would
    // run past the table.
    ASSERT_EQ(episodes, static_cast<int>(std::size(EPISODES)));
    // Looks one past the end: with 7 episodes an "episode8" section would never be reached through
    // episodemax.
    EXPECT_FALSE(SectionExists("episode" + std::to_string(episodes + 1)));
    for (int e = 1; e <= episodes; ++e) {
        SCOPED_TRACE("episode " + std::to_string(e));
        // The default of -1 equals no wanted value, so a missing key fails here and in the two
        // checks after it.
        const std::string section = "episode" + std::to_string(e);
        // The raw keys: the description clamps what it reads.
        EXPECT_EQ(ReadIniInt(section.c_str(), "levelmax", -1), EPISODES[e - 1].levelmax);
        EXPECT_EQ(ReadIniInt(section.c_str(), "fonno", -1), EPISODES[e - 1].fonno);
        EXPECT_EQ(ReadIniInt(section.c_str(), "music", -1), EPISODES[e - 1].music);
        EpisodeDesc d;
        d.Read(e);
        // Level numbers of 10 and above would show a wrong caption (episode x 10 + level).
        EXPECT_GE(d.levelmax, 1);
        EXPECT_LE(d.levelmax, 9);
        for (int l = 1; l <= d.levelmax; ++l) EXPECT_TRUE(SectionExists(Name({e, l}))) << Name({e, l});
        // Also one past the end: with a levelmax of 3, a section "level1-4" would be a level that
        // is never played.
        EXPECT_FALSE(SectionExists(Name({e, d.levelmax + 1})));
    }
}

TEST(LevelsFile, EveryExplosionStyleHasItsEffects) {
    SelectedIni ini(LEVELS_FILE);
    const std::vector<int32_t> styles = Numbers("GameGlobal", "xplodescheme");
    ASSERT_EQ(styles.size(), 51u) << "one style per ball picture";
    for (int32_t s : styles) {
        // Both bounds stop the test before the number is built into file names. Style 4, for
        // example, needs fx_match3_4.fx and fx_bonusgame_4.fx.
        ASSERT_GE(s, 0);
        ASSERT_LE(s, 9) << "only styles 0..9 have an explosion sound";
        for (const std::string& fx : {"fx_match3_" + std::to_string(s) + ".fx", "fx_bonusgame_" + std::to_string(s) + ".fx"})
            EXPECT_TRUE(std::filesystem::is_regular_file(SourceData("fx/" + fx))) << fx;
    }
}

// The keys of each level, raw where the description would clamp a bad value into a good one.
TEST(LevelsFile, EveryLevelsKeysAreInRange) {
    SelectedIni ini(LEVELS_FILE);
    const std::vector<LevelId> levels = LevelsInPlayOrder();
    // 7 episodes of 3 levels, as in EPISODES.
    ASSERT_EQ(levels.size(), 21u);
    // The list of the previous level in play order. It starts as zeros, so the first level may
    // unlock any kind.
    std::vector<int32_t> unlockedBefore(BONUS_KINDS, 0);
    for (const LevelId& id : levels) {
        const std::string name = Name(id);
        // Points into name, so name must stay unchanged for the rest of the pass.
        const char* s = name.c_str();
        SCOPED_TRACE(name);
        // The default of -1 lies below every lower bound used here, so a missing key fails the
        // lower check even though it passes the upper one.
        EXPECT_GE(ReadIniInt(s, "rows", -1), 1);
        EXPECT_LE(ReadIniInt(s, "rows", -1), MAX_FIELD_ROWS);
        // 0 colours divides by zero, 1 leaves no move, above 8 makes non-colours.
        EXPECT_GE(ReadIniInt(s, "colors", -1), 2);
        EXPECT_LE(ReadIniInt(s, "colors", -1), MAX_BALL_COLORS);
        EXPECT_GE(ReadIniInt(s, "timer", -1), 0);
        EXPECT_GE(ReadIniInt(s, "scalefactor", -1), 29);
        EXPECT_LE(ReadIniInt(s, "scalefactor", -1), 64);
        EXPECT_TRUE(ReadIniInt(s, "isbonuslvl", -1) == 0 || ReadIniInt(s, "isbonuslvl", -1) == 1);

        LevelDesc d;
        d.Read(id.episode, id.level);
        // Only the upper limit is checked raw, as a missing key reads as -1 and passes. The loop
        // below runs on the description's own count.
        EXPECT_LE(ReadIniInt(s, "tiplines", -1), MAX_TIP_LINES);
        // The level-start pop-up is 550 px wide: about 36 characters beside its avatar.
        for (int i = 0; i < d.tiplines; ++i) {
            EXPECT_FALSE(d.tipstring[i].empty()) << "tipstring" << i;
            EXPECT_LE(d.tipstring[i].size(), 36u) << d.tipstring[i];
        }
        EXPECT_LE(d.tipavatar, 24);
        // Avatar 0 is accepted only for a level without tip lines.
        if (d.tiplines > 0) {
            EXPECT_GE(d.tipavatar, 1);
        }
        ASSERT_FALSE(d.fxname.empty());
        EXPECT_TRUE(std::filesystem::is_regular_file(SourceData("fx/" + d.fxname))) << d.fxname;
        // The ambience is a stream of the sound folder, named with its extension.
        EXPECT_TRUE(d.ambientsound.ends_with(".ogg")) << d.ambientsound;
        // The name is appended to the sound folder's path, so it must be a bare file name that
        // cannot lead to another folder.
        EXPECT_EQ(d.ambientsound.find(".."), std::string::npos);
        EXPECT_EQ(d.ambientsound.find('/'), std::string::npos);
        for (int32_t p : d.colorscheme) EXPECT_TRUE(p >= 0 && p <= 50) << "colorscheme " << p;
        // Entry 0 is left out of the range check. An empty list passes, because the loop then does
        // not run.
        for (size_t i = 1; i < d.platescheme.size(); ++i)
            EXPECT_TRUE(d.platescheme[i] >= 1 && d.platescheme[i] <= 5) << "platescheme " << d.platescheme[i];
        // A full field of 18 x 22 cells takes 1584 numbers, so this limit leaves about 20
        // characters for each number and its separator.
        EXPECT_LT(ReadIniString(s, "LevelScheme", "").size(), 32767u);

        // An empty list clears what earlier levels unlocked, so every level writes the whole
        // list so far, and never takes a kind back.
        const std::vector<int32_t> unlocked = Numbers(s, "bonusunlocked");
        // Stops the test on a short list, since the loop below reads one entry for each bonus
        // kind.
        ASSERT_EQ(unlocked.size(), static_cast<size_t>(BONUS_KINDS));
        int any = 0;
        for (int k = 0; k < BONUS_KINDS; ++k) {
            EXPECT_TRUE(unlocked[k] == 0 || unlocked[k] == 1) << "bonusunlocked " << k;
            // A kind may stay as it was or go from 0 to 1; going from 1 to 0 fails.
            EXPECT_GE(unlocked[k], unlockedBefore[k]) << "kind " << k + 1 << " taken back";
            any += unlocked[k];
        }
        EXPECT_GT(any, 0);
        // Replaced only after the whole list has been compared. After the last level it holds the
        // final state, which the check below the loop uses.
        unlockedBefore = unlocked;
    }
    // Kinds 19..21 have no effect and are never shown in the store; all 18 others are reached.
    for (int k = 0; k < 18; ++k) EXPECT_EQ(unlockedBefore[k], 1) << "kind " << k + 1 << " never unlocked";
}

TEST(LevelsFile, EveryLayoutMeetsThePlayRules) {
    SelectedIni ini(LEVELS_FILE);
    int bonusLevels = 0;
    for (const LevelId& id : LevelsInPlayOrder()) {
        const std::string name = Name(id);
        SCOPED_TRACE(name);
        LevelDesc d;
        d.Read(id.episode, id.level);
        if (d.LevelScheme.empty()) {
            // The level start lays its own 5 x 5 field of covered cells.
            EXPECT_GE(d.rows, 5);
            EXPECT_EQ(d.isbonuslvl, 0);
            // Leaves before the count below, so a level without a scheme is never counted as a
            // bonus level.
            continue;
        }
        std::vector<std::string> faults;
        // The level's real bonus flag is passed on, because it decides whether a cell without a
        // ball becomes a hole or keeps its plate.
        const Layout layout = ParseLevelScheme(d.LevelScheme, d.rows, d.isbonuslvl != 0, faults);
        const std::vector<std::string> ruleFaults = CheckLayout(layout, d.colors, d.scalefactor);
        // Format faults and rule faults are joined so that one run reports both.
        faults.insert(faults.end(), ruleFaults.begin(), ruleFaults.end());
        for (const std::string& f : faults) ADD_FAILURE() << f;
        bonusLevels += d.isbonuslvl != 0;
    }
    EXPECT_EQ(bonusLevels, 3);
}

TEST(LevelsFile, EveryAmbienceIsInTheProgramFolder) {
    const std::string sounds = ProgramFolder("sound");
    if (!std::filesystem::is_directory(sounds))
        GTEST_SKIP() << "no generated sounds in " << sounds << " (build the gamedata target)";
    SelectedIni ini(LEVELS_FILE);
    for (const LevelId& id : LevelsInPlayOrder()) {
        LevelDesc d;
        d.Read(id.episode, id.level);
        EXPECT_TRUE(std::filesystem::is_regular_file(sounds + "/" + d.ambientsound)) << Name(id) << ": " << d.ambientsound;
    }
}

// A mask: one text line per row in use, from tools/levelgen/masks.txt.
std::map<std::string, std::vector<std::string>> ReadMasks() {
    // Maps a level name such as "level2-3" to its rows, top row first.
    std::map<std::string, std::vector<std::string>> masks;
    std::istringstream in(ReadWhole(std::string(ZELL_SOURCE_DIR) + "/tools/levelgen/masks.txt"));
    std::string line, section;
    while (std::getline(in, line)) {
        // Empty lines are dropped, so a row made only of holes must still be written with at least
        // one '.'; otherwise the rows below it would move up.
        if (line.empty() || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            // Creates the entry even if no row follows, so a header without rows is still compared
            // with the levels. Rows before the first header go under an empty name, which matches
            // no level and is reported by the mask test.
            masks[section];
        } else {
            masks[section].push_back(line);
        }
    }
    return masks;
}

// What a mask symbol demands of a cell. A mask fixes where balls, bonuses and plates are but
// leaves ordinary colours open.
struct MaskCell {
    char symbol;
    bool ball;
    int colour;  // -1: any ordinary colour
    int bonus, plate;
};
// For example, 'B' is a ball of any colour 0..7 with bonus 2 on plate 2, and '_' is plate 1
// without a ball.
constexpr MaskCell MASK_CELLS[] = {
    {'.', false, COLOR_NONE, 0, 0}, {'o', true, -1, 0, 1}, {'1', true, -1, 0, 2}, {'2', true, -1, 0, 3},
    {'3', true, -1, 0, 4},          {'S', true, COLOR_SPECIAL, 0, 1}, {'a', true, -1, 1, 1}, {'b', true, -1, 2, 1},
    {'c', true, -1, 3, 1},          {'A', true, -1, 1, 2}, {'B', true, -1, 2, 2}, {'C', true, -1, 3, 2},
    {'_', false, COLOR_NONE, 0, 1},
};

TEST(LevelsFile, EveryLayoutIsItsMask) {
    const auto masks = ReadMasks();
    SelectedIni ini(LEVELS_FILE);
    std::set<std::string> layouts;
    for (const LevelId& id : LevelsInPlayOrder()) {
        const std::string name = Name(id);
        SCOPED_TRACE(name);
        LevelDesc d;
        d.Read(id.episode, id.level);
        // Skipped before the name is noted, so a mask for a level without a scheme is reported at
        // the end as belonging to no level.
        if (d.LevelScheme.empty()) continue;
        layouts.insert(name);
        const auto found = masks.find(name);
        ASSERT_NE(found, masks.end()) << "no mask";
        const std::vector<std::string>& rows = found->second;
        // Stops the test on a different row count, since rows[r] is indexed up to d.rows below.
        ASSERT_EQ(rows.size(), d.rows);
        std::vector<std::string> faults;
        // Read as a bonus level so that empty cells keep their plates for the comparison.
        const Layout layout = ParseLevelScheme(d.LevelScheme, d.rows, true, faults);
        for (int r = 0; r < d.rows; ++r)
            for (int c = 0; c < FIELD_COLUMNS; ++c) {
                // A mask line may be shorter than the field; the columns it leaves out count as
                // holes.
                const char symbol = c < static_cast<int>(rows[r].size()) ? rows[r][c] : '.';
                const MaskCell* want = nullptr;
                // A symbol not in the table leaves want null, and the assertion after the loop
                // stops the test before it is used.
                for (const MaskCell& m : MASK_CELLS)
                    if (m.symbol == symbol) want = &m;
                ASSERT_NE(want, nullptr) << "mask symbol " << symbol;
                const LayoutCell& cell = layout.At(r, c);
                // A wanted colour of -1 accepts 0..7. Otherwise the colour must match exactly: 8
                // for 'S', 10 for a cell without a ball.
                const bool sameColour = want->colour < 0 ? cell.colour >= 0 && cell.colour < COLOR_SPECIAL
                                                         : cell.colour == want->colour;
                EXPECT_TRUE(cell.HasBall() == want->ball && sameColour && cell.bonus == want->bonus &&
                            cell.plate == want->plate)
                    << "cell (" << r << ", " << c << ") is " << cell.colour << " " << cell.bonus << " " << cell.plate
                    << ", the mask says '" << symbol << "'";
            }
    }
    // The opposite direction: the loop above finds levels without a mask, this one finds masks
    // without a level.
    for (const auto& [name, rows] : masks) EXPECT_TRUE(layouts.count(name)) << "mask of no level: " << name;
}

// The checker itself, on small fields where the answer is known.
struct RuleCase {
    // A field and the answers expected for it. The value of move is not compared when explodes is
    // true.
    const char* what;
    std::vector<std::string> rows;  // digits: colours on plain boards; S special; . hole; c covered colour 0
    int colors;
    bool explodes, move;
};

// Puts the rows in the top left corner. Cells not given keep their defaults, no ball and plate 0,
// so the field is surrounded by holes. At does not check its range, so cases must stay within 18
// rows and 22 columns.
Layout FromRows(const std::vector<std::string>& rows) {
    Layout layout;
    layout.rows = static_cast<int>(rows.size());
    for (int r = 0; r < layout.rows; ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
            LayoutCell& cell = layout.At(r, c);
            const char ch = rows[r][c];
            if (ch == '.') continue;
            // Only 'c' gets plate 2, which makes it a covered cell; its ball has colour 0.
            cell.plate = ch == 'c' ? 2 : 1;
            cell.colour = ch == 'S' ? COLOR_SPECIAL : ch == 'c' ? 0 : ch - '0';
        }
    return layout;
}

TEST(LevelRuleChecker, GroupsAndMovesFollowThePlayRules) {
    // The L has three cells but at most two in any row or column. The U has three in column 0,
    // joined through the group. In "202" over "313", colour 2 in the middle of the top row makes
    // 222, which needs at least 3 colours. In "0S0", colour 0 in place of S would make three, so
    // the expected false also shows that the special ball is not recoloured.
    const RuleCase cases[] = {
        {"three in a row", {"000", "121"}, 3, true, true},
        {"an L of three does not explode", {"00", "01"}, 2, false, false},
        {"an L of three in a row and two below explodes", {"000", "0..", "0.."}, 2, true, true},
        {"a U opening sideways counts its column through the group", {"00", "01", "00"}, 2, true, true},
        {"a hole breaks a row", {"00.0"}, 2, false, false},
        {"the special ball joins nothing", {"0S0", "1.1"}, 2, false, false},
        {"a swap that makes three is a move", {"202", "313"}, 3, false, true},
        {"a move needs a colour below colors", {"202", "313"}, 2, false, false},
        {"a covered ball counts like any ball", {"c0c", "121"}, 3, true, true},
    };
    for (const RuleCase& rc : cases) {
        SCOPED_TRACE(rc.what);
        const Layout layout = FromRows(rc.rows);
        EXPECT_EQ(HasExplodingGroup(layout), rc.explodes);
        // Moves are compared only on fields where nothing explodes yet.
        if (!rc.explodes) {
            EXPECT_EQ(HasMove(layout, rc.colors), rc.move);
        }
    }
}

TEST(LevelRuleChecker, FaultsOfAWholeLevel) {
    // Apart from the first, each case changes the sound field to break one rule. That field has a
    // move: colour 0 at row 0, column 2 turns 0 0 1 0 into four of a colour.
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int scale;
        const char* fault;  // the start of the fault, or null for a sound level
    } cases[] = {
        {"sound", {"0c10", "1201"}, 64, nullptr},
        {"no cover", {"0110", "1201"}, 64, "no covered cell"},
        {"special on the bottom row", {"0c10", "12S1"}, 64, "special ball"},
        {"special above a hole", {"0cS0", "12.1"}, 64, "special ball"},
        {"colour 3 of 3 colours", {"0c13", "1201"}, 64, "colour 3"},
        {"a column beyond the field", {"0c1010101010", "120120120120"}, 56, "board cell off the field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> faults = CheckLayout(FromRows(c.rows), 3, c.scale);
        if (!c.fault) {
            // The streamed text is evaluated only when the check fails, so front() is never called
            // on an empty list.
            EXPECT_TRUE(faults.empty()) << faults.front();
            continue;
        }
        bool found = false;
        // One fault with the expected start is enough; a field may break other rules too.
        for (const std::string& f : faults) found |= f.starts_with(c.fault);
        EXPECT_TRUE(found) << c.fault;
    }
}

}  // namespace
}  // namespace data
