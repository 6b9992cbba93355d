#pragma once
// The game's own keys of the main settings file. Every reader reads the current file, which
// is the main settings file between the profile store's operations.

#include <string>
#include <string_view>

inline constexpr const char* MAIN_INI_FILE = "zell_game.ini";
inline constexpr int MAX_MUSIC_ORDER = 255;

class MainSettings {
public:
    // [Game] "IniLevels", "IniUsers", "IniMap", "Localization": a file name inside the data or
    // program folder. A name that climbs out with ".." or is absolute gives the default, and
    // the refusal is noted.
    static std::string ReadFileName(const char* key, const char* defaultName);
    // [Sound] "intro", "menu", "shop", "lost", "win", "winlevel", "winepisode", "story1".."story3".
    static int ReadMusicOrder(const char* key);
    // [Debug] "dbgstr1", "dbgstr2": true when the key is not 0.
    static bool ReadDebugSwitch(const char* key);

    static bool IsContainedFileName(std::string_view name);
};
