/*
 * Reads single values of the main settings file and limits them before the game uses them. It
 * reads whatever file is current, so callers must not have another one selected.
 */
#include "game/profile/MainSettings.h"

#include "engine/app/FormattedText.h"
#include "engine/app/Settings.h"
#include "game/profile/IniNumbers.h"
#include "game/profile/ProfileNotes.h"

#include <cstdio>

bool MainSettings::IsContainedFileName(std::string_view name) {
    // An empty name passes, so callers have to handle it themselves.
    if (name.empty()) return true;
    if (name.front() == '\\' || name.front() == '/') return false;
    // A drive letter ("C:...") is absolute on the system the files were written for.
    if (name.size() >= 2 && name[1] == ':') return false;
    // Checks each part between separators: "a\..\b" is refused for its middle part, while "a..b"
    // is one ordinary name and passes.
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string MainSettings::ReadFileName(const char* key, const char* defaultName) {
    // The default goes through the same check when the key is missing.
    std::string name = ReadIniString("Game", key, defaultName);
    if (IsContainedFileName(name)) return name;
    FormattedText note("[Game] %s \"%s\" leaves the data folder; using \"%s\"", key, name.c_str(),
                       defaultName ? defaultName : "");
    std::fprintf(stderr, "%s\n", note.Text());
    NoteProfileMessage(note.ToString());
    return defaultName ? defaultName : "";
}

int MainSettings::ReadMusicOrder(const char* key) { return ClampInt(ReadIniInt("Sound", key, 0), 0, MAX_MUSIC_ORDER); }

bool MainSettings::ReadDebugSwitch(const char* key) { return ReadIniInt("Debug", key, 0) != 0; }
