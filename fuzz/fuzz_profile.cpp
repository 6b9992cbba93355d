// Feeds an arbitrary levels file and users file (the input split at its first zero byte)
// through the profile store's start-up, level loading and user operations, and checks that
// every value the rest of the game relies on stayed within its range.
#include "FuzzData.h"
#include "engine/app/Settings.h"
#include "game/profile/MainSettings.h"
#include "game/profile/Profile.h"
#include "platform/win/IniFile.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using fuzz::Check;
using fuzz::Bytes;
using fuzz::WriteFile;



bool MainIsCurrent() {
    std::string path = MAIN_INI_FILE;
    MakeDataPath(path);
    return CurrentIniFile == path;
}

void CheckRanges(const Profile& p) {
    Check(p.episodemax >= 1 && p.episodemax <= MAX_EPISODES);
    Check(p.CountUser >= 0 && p.CountUser <= MAX_USERS);
    Check(p.LastActiveUser >= 0 && p.LastActiveUser < USER_SECTIONS && (p.CountUser > 0 || p.LastActiveUser == 0));
    Check(p.LastEpisode >= 1 && p.LastEpisode <= p.episodemax);
    Check(p.LastLevel >= 1 && p.LastLevel <= MAX_LEVELS);
    const struct UserRecord& r = p.UserRecord;
    Check(r.Lifes >= 0 && r.Lifes <= MAX_LIVES);
    Check(r.MusicVolume >= 0 && r.MusicVolume <= MAX_VOLUME);
    Check(r.SoundFXVolume >= 0 && r.SoundFXVolume <= MAX_VOLUME);
    for (int32_t v : r.UserBonusSelected) Check(v >= 0 && v <= MAX_SLOT_BONUS);
    for (int32_t v : r.UserBonusesUnlocked) Check(v == 0 || v == 1);
    const struct EpisodeDesc& e = p.EpisodeDesc;
    Check(e.levelmax >= 1 && e.levelmax <= MAX_LEVELS);
    Check(e.fonno < BACKGROUND_SETS);
    Check(e.music >= 0 && e.music <= MAX_MUSIC_ORDER);
    const struct LevelDesc& d = p.LevelDesc;
    Check(d.rows >= 1 && d.rows <= MAX_FIELD_ROWS);
    Check(d.colors >= 1 && d.colors <= MAX_BALL_COLORS);
    Check(d.timer >= 0 && d.timer <= MAX_LEVEL_SECONDS);
    Check(d.scalefactor >= 1 && d.scalefactor <= FULL_SCALE);
    Check(d.tiplines <= MAX_TIP_LINES);
    const struct TipDesc& t = p.TipDesc;
    Check(t.w >= 0 && t.w <= MAX_TIP_COLUMNS && t.h >= 0 && t.h <= MAX_TIP_ROWS);
    Check(t.lines.size() == t.colours.size() && t.lines.size() <= MAX_TIP_TEXT_LINES);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every store operation rewrites the files many times: the folder lives in memory.
    fuzz::MakeDataFolder("fuzz_profile");
    static const char MAIN[] = "[Game]\nIniLevels=zell_levels.ini\nIniUsers=zell_users.ini\n";
    WriteFile(MAIN_INI_FILE, std::string_view(MAIN, sizeof MAIN - 1));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t split = 0;
    while (split < size && data[split] != 0) ++split;
    WriteFile("zell_levels.ini", Bytes(data, split));
    if (split < size) WriteFile("zell_users.ini", Bytes(data + split + 1, size - split - 1));
    else ::unlink((fuzz::Folder() + "zell_users.ini").c_str());
    platform::ForgetIniCache();

    Profile::Destroy();
    Profile& p = Profile::Instance();
    Check(SelectIniFile(MAIN_INI_FILE, false));
    bool loaded = p.Init();
    Check(MainIsCurrent());
    if (loaded) {
        Check(p.LoadEpisode() && p.LoadLevel() && MainIsCurrent());
        Check(p.LastLevel <= p.EpisodeDesc.levelmax);
        Check(p.LoadUser() && MainIsCurrent());
        std::vector<UserEntry> users = p.ReadUserList();
        Check(static_cast<int>(users.size()) == p.CountUser);
        // The current user is one of the players listed, and every one listed has a name.
        Check(users.empty() || std::any_of(users.begin(), users.end(), [&](const UserEntry& u) {
                  return u.section == p.LastActiveUser;
              }));
        for (const UserEntry& u : users) Check(!u.name.empty());
        // The writers rewrite the file many times over; half the inputs only read.
        if (split & 1) {
            if (!users.empty()) users.front().name += "x";
            users.push_back({"new", -1, 0});
            Check(p.ApplyUserList(users, static_cast<int>(split % 11) - 1) && MainIsCurrent());
            Check(p.SaveUser() && MainIsCurrent());
        }
        // Tip sections from the levels file: the same reader the main settings file goes through.
        Check(SelectIniFile("zell_levels.ini", false));
        p.TipDesc.Load(static_cast<int>(size % 4));
        Check(p.SelectMainIni());
    }
    CheckRanges(p);
    return 0;
}
