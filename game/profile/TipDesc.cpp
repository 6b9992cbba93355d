#include "game/profile/TipDesc.h"

#include "engine/app/FormattedText.h"
#include "engine/app/Settings.h"
#include "game/profile/IniNumbers.h"

namespace {
constexpr int SCREEN_W = 800;
constexpr int SCREEN_H = 600;
}  // namespace

void TipDesc::Load(int tip) {
    lines.clear();
    colours.clear();
    FormattedText section("Tip%d", tip);
    // The centre stays on the screen: the frame's corners are then sums that cannot overflow,
    // and its middle, where a right click closes it, is always within reach.
    x = ClampInt(ReadIniInt(section, "x", 0), 0, SCREEN_W);
    y = ClampInt(ReadIniInt(section, "y", 0), 0, SCREEN_H);
    // The pop-up makes a sprite per border tile: an edited size must not ask for millions.
    w = ClampInt(ReadIniInt(section, "w", 0), 0, MAX_TIP_COLUMNS);
    h = ClampInt(ReadIniInt(section, "h", 0), 0, MAX_TIP_ROWS);
    avatar = ReadIniInt(section, "avatar", 0);
    buttontype = ReadIniInt(section, "buttontype", 0);
    fonttype = ReadIniInt(section, "fonttype", 0);
    for (int n = 0; n < MAX_TIP_TEXT_LINES; ++n) {
        std::string line = ReadIniString(section, FormattedText("tl%d", n), "");
        if (line.empty()) break;
        lines.push_back(std::move(line));
        std::vector<int32_t> rgb = ExtractIntegers(ReadIniString(section, FormattedText("tl%dcolors", n), "255 255 255"), 3);
        // A colour written with fewer than three numbers is white in the parts it leaves out.
        while (rgb.size() < 3) rgb.push_back(255);
        colours.push_back({Low8(rgb[0]), Low8(rgb[1]), Low8(rgb[2])});
    }
}
