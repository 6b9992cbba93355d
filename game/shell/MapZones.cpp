#include "game/shell/MapZones.h"

#include "engine/app/FormattedText.h"
#include "engine/app/IniBatch.h"
#include "engine/app/Settings.h"
#include "game/profile/IniNumbers.h"
#include "game/profile/MainSettings.h"
#include "game/profile/ProfileNotes.h"
#include "platform/win/ReportOnce.h"

#include <algorithm>
#include <string>

namespace {

bool Select(const std::string& name) {
    if (SelectIniFile(name.c_str(), true)) return true;
    NoteProfileMessage(FormattedText("Cant load ini file : %s", name.c_str()).ToString());
    // Both files come with the program: the map shows no flags, and standard error says why.
    platform::ReportOnce("zell: " + ProfileMessages().back());
    return false;
}

// Selects the map file through the main settings file's "IniMap".
bool SelectMapFile() {
    if (!Select(MAIN_INI_FILE)) return false;
    return Select(MainSettings::ReadFileName("IniMap", ""));
}

bool Finish(bool ok) {
    // A statement of its own, because in ok && Select(...) a false ok would skip the switch back.
    bool main = Select(MAIN_INI_FILE);
    return ok && main;
}

}  // namespace

bool LoadMapZones(std::vector<MapZone>& zones) {
    if (!SelectMapFile()) return Finish(false);
    // A count of 150 becomes 99 and a negative one becomes 0, so the loop is then skipped.
    int count = ClampInt(ReadIniInt("Map", "countZones", 0), 0, MAX_MAP_ZONES);
    for (int i = 0; i < count; ++i) {
        FormattedText section("Zone-%d", i);
        int y = ReadIniInt(section, "FlagY", 0);
        int x = ReadIniInt(section, "FlagX", 0);
        zones.push_back({i + 1, ClampInt(x, -MAX_MAP_COORDINATE, MAX_MAP_COORDINATE),
                         ClampInt(y, -MAX_MAP_COORDINATE, MAX_MAP_COORDINATE)});
    }
    return Finish(true);
}

bool SaveMapZones(const std::vector<MapZone>& zones) {
    if (!SelectMapFile()) return Finish(false);
    int count = static_cast<int>(std::min<size_t>(zones.size(), MAX_MAP_ZONES));
    // Every flag in one write of the file, so a crash cannot leave half of them moved.
    IniBatch batch;
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        FormattedText section("Zone-%d", i);
        ok = WriteIniInt(section, "FlagX", zones[i].flagX) && ok;
        ok = WriteIniInt(section, "FlagY", zones[i].flagY) && ok;
    }
    ok = batch.Commit() && ok;
    return Finish(ok);
}
