/*
 * Loads one episode's numbers from its settings section and forces each into its range.
 */
#include "game/profile/EpisodeDesc.h"

#include "engine/app/FormattedText.h"
#include "engine/app/Settings.h"
#include "game/profile/IniNumbers.h"
#include "game/profile/MainSettings.h"

void EpisodeDesc::Read(int episode) {
    FormattedText section("episode%d", episode);
    // Low8 cuts before the clamp: 256 becomes 0, then 1; 300 becomes 44.
    levelmax = static_cast<uint8_t>(ClampInt(Low8(ReadIniInt(section, "levelmax", 1)), 1, MAX_LEVELS));
    fonno = static_cast<uint8_t>(ClampInt(Low8(ReadIniInt(section, "fonno", 1)), 0, BACKGROUND_SETS - 1));
    music = ClampInt(ReadIniInt(section, "music", 1), 0, MAX_MUSIC_ORDER);
}
