/*
 * Fills a level description from one section of the current settings file, so the caller must
 * select the levels file before calling Read. Sizes, counts and the time limit are clamped as they
 * are read, which lets later code use them without checks of its own. The bonus list is the one
 * field merged with its earlier contents, so its result depends on which levels were read before.
 */
#include "game/profile/LevelDesc.h"

#include "engine/app/FormattedText.h"
#include "engine/app/Settings.h"
#include "game/profile/IniNumbers.h"

namespace {

// A levels-file list: an empty text gives the fallback; otherwise the numbers read, and 0
// for every number the text lacks.
template <size_t N>
void ReadLevelList(const char* section, const char* key, std::array<int32_t, N>& out,
                   const std::array<int32_t, N>& whenEmpty) {
    std::string text = ReadIniString(section, key, "");
    if (text.empty()) {
        out = whenEmpty;
        return;
    }
    std::vector<int32_t> numbers = ExtractIntegers(text, N);
    for (size_t i = 0; i < N; ++i) out[i] = i < numbers.size() ? numbers[i] : 0;
}

// Maps each index to itself: Identity<5>() is 0, 1, 2, 3, 4, the same as the platescheme default.
template <size_t N>
std::array<int32_t, N> Identity() {
    std::array<int32_t, N> a{};
    for (size_t i = 0; i < N; ++i) a[i] = static_cast<int32_t>(i);
    return a;
}

}  // namespace

void LevelDesc::Read(int episode, int level) {
    FormattedText section("level%d-%d", episode, level);
    // The field has 18 rows; colours 0..colors-1 are drawn with rand() % colors, and 8 and
    // above are the special ball and empty cells.
    rows = static_cast<uint8_t>(ClampInt(Low8(ReadIniInt(section, "rows", 5)), 1, MAX_FIELD_ROWS));
    // The lower limit of 1 keeps rand() % colors from dividing by zero.
    colors = static_cast<uint8_t>(ClampInt(Low8(ReadIniInt(section, "colors", 6)), 1, MAX_BALL_COLORS));
    timer = ClampInt(ReadIniInt(section, "timer", 60), 0, MAX_LEVEL_SECONDS);

    int lines = Low8(ReadIniInt(section, "tiplines", 0));
    tiplines = static_cast<uint8_t>(lines > MAX_TIP_LINES ? MAX_TIP_LINES : lines);
    // Entries from tiplines up keep the text of an earlier level, so readers must stop at
    // tiplines.
    for (int i = 0; i < tiplines; ++i) tipstring[i] = ReadIniString(section, FormattedText("tipstring%d", i), "");

    tipavatar = Low8(ReadIniInt(section, "tipavatar", 0));
    fxenabled = Low8(ReadIniInt(section, "fxenabled", 0));
    fxname = ReadIniString(section, "fxname", "");
    ambientsound = ReadIniString(section, "ambientsound", "");
    hintmove = ReadIniInt(section, "hintmove", 0);
    scalefactor = ClampInt(ReadIniInt(section, "scalefactor", FULL_SCALE), 1, FULL_SCALE);
    LevelScheme = ReadIniString(section, "LevelScheme", "");
    isbonuslvl = ReadIniInt(section, "isbonuslvl", 0);

    std::string unlocked = ReadIniString(section, "bonusunlocked", "");
    // A level without the key clears the merged list.
    if (unlocked.empty()) {
        bonusunlocked.fill(0);
    } else {
        std::vector<int32_t> numbers = ExtractIntegers(unlocked, BONUS_KINDS);
        for (size_t i = 0; i < bonusunlocked.size(); ++i) {
            uint32_t read = i < numbers.size() ? static_cast<uint32_t>(numbers[i]) : 0u;
            // Held 3 and read 5 gives 5; held 3 and read 2, or no number, stays 3.
            if (read > static_cast<uint32_t>(bonusunlocked[i])) bonusunlocked[i] = static_cast<int32_t>(read);
        }
    }

    ReadLevelList(section, "colorscheme", colorscheme, Identity<COLOR_SCHEME_SIZE>());
    ReadLevelList(section, "platescheme", platescheme, Identity<PLATE_SCHEME_SIZE>());
}
