#pragma once
// The game's settings and progress store: the names of the levels and users files, the current
// user, and the descriptions of the current episode, level and tip.
//
// Every operation that touches a file selects that file, works, and selects the main settings
// file again on every path, failures included, so the main file is current between operations.
// A file that cannot be selected is noted (ProfileNotes.h) and the operation fails quietly.
// A save is one write of the users file; one that does not reach the disk returns false (the
// settings layer says why on standard error) and leaves the players and the current user as
// the disk has them.
// Values from the levels and users files are limited where they are read, so nothing later
// sees a size, count or index that the game cannot use.

#include "game/profile/EpisodeDesc.h"
#include "game/profile/LevelDesc.h"
#include "game/profile/TipDesc.h"
#include "game/profile/UserEntry.h"
#include "game/profile/UserRecord.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SavedGame;

inline constexpr int MAX_USERS = 9;
// The players are looked for in the sections [User0] to [User9], and applying the user list
// rewrites those.
inline constexpr int USER_SECTIONS = 10;
inline constexpr int XPLODE_SCHEME_SIZE = 51;

class Profile {
public:
    static Profile& Instance();
    // Ends the one instance (at shutdown); the next Instance() starts again from the defaults.
    static void Destroy();

    ~Profile() = default;
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    // Reads the file names and global values, makes the users file when missing, reads [User]
    // and loads the current user.
    bool Init();
    bool LoadUser();
    // The current user's progress and, when LevelSession is above 0, the game in progress, as
    // one write of the file; false when it is not on disk.
    bool SaveUser();
    // The same save with the disk written off the game thread: false only when a write was
    // refused at once; a write that fails later is reported on standard error and the file is
    // read again from the disk.
    bool SaveUserInBackground();
    bool SaveLastActiveUser();
    // The players as the file holds them now: the sections that hold a name, in order.
    std::vector<UserEntry> ReadUserList();
    // Position p of the list becomes section [User p]; the selected position becomes current.
    // A section holding a player that the store never listed (the file was changed behind its
    // back) is left as it is, and the list takes the sections around it.
    bool ApplyUserList(const std::vector<UserEntry>& list, int selected);
    bool SetMusicVolume(int volume);
    bool SetSoundFXVolume(int volume);
    // Writes the in-memory GameSession of the current user, that key alone, at once.
    bool SaveGameSession();
    bool ToggleShowHints();
    // A new game, in memory only.
    void ResetProgress();
    bool IsTipShown(int tip) const;
    int LoadSavedGame();
    bool SelectUsersIni();
    bool SelectMainIni();
    bool LoadEpisode();
    bool LoadLevel();

    // The game in progress while one exists (not owned; null when none).
    void SetSavedGame(SavedGame* game) { savedGame_ = game; }
    SavedGame* GetSavedGame() const { return savedGame_; }

    bool loaded = false;
    std::string IniLevels;
    std::string IniUsers;
    int32_t LastActiveUser = 0;
    int32_t CountUser = 0;
    std::string Name = "Player";
    struct UserRecord UserRecord;
    uint8_t LastEpisode = 1;
    uint8_t LastLevel = 1;
    uint8_t episodemax = 1;
    // Entry v is the explosion style of balls whose colour-scheme value is v.
    std::array<int32_t, XPLODE_SCHEME_SIZE> xplodescheme{};
    struct EpisodeDesc EpisodeDesc;
    struct LevelDesc LevelDesc;
    struct TipDesc TipDesc;

private:
    Profile() = default;

    bool Select(const std::string& name, bool copyDefault);
    // Selects the main settings file again; the operation's result holds only when that works.
    bool Finish(bool ok);
    bool CreateUsersFile(const std::string& name);
    bool WriteUser(bool inBackground);
    bool WriteUserKey(const char* key, int value);
    // The players' sections as the selected users file holds them; CountUser follows.
    void FindUsers();
    // The section of the player to make current when the file asks for `wanted`.
    int32_t ChooseActiveUser(int32_t wanted) const;
    void ReadGlobals();
    void ClampProgress(int episode, int level);

    SavedGame* savedGame_ = nullptr;
    // The sections of the players the store knows, in order (CountUser of them).
    std::vector<int32_t> userSections_;
};
