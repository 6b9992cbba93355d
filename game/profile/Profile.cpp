#include "game/profile/Profile.h"

#include "engine/app/FileHandle.h"
#include "engine/app/FormattedText.h"
#include "engine/app/IniBatch.h"
#include "engine/app/Settings.h"
#include "game/profile/IniNumbers.h"
#include "game/profile/MainSettings.h"
#include "game/profile/ProfileNotes.h"
#include "game/profile/SavedGame.h"
#include "platform/win/ReportOnce.h"

#include <algorithm>
#include <strings.h>

namespace {

std::unique_ptr<Profile> instance;

bool IsBareName(const std::string& name) { return name.find_first_of("\\/") == std::string::npos; }

template <size_t N>
bool WriteList(const char* section, const char* key, const std::array<int32_t, N>& values) {
    return WriteIniString(section, key, FormatIntList(values.data(), N).c_str());
}

// A users-file list: an empty text gives zeros; a short one sets only the entries it has.
template <size_t N>
void ReadKeptList(const char* section, const char* key, std::array<int32_t, N>& out, int32_t low, int32_t high) {
    std::string text = ReadIniString(section, key, "");
    if (text.empty()) {
        out.fill(0);
        return;
    }
    std::vector<int32_t> numbers = ExtractIntegers(text, N);
    for (size_t i = 0; i < numbers.size(); ++i) out[i] = numbers[i];
    // Limits the entries kept from before as well as those just read: with limits 0 and 18, "25 3"
    // over {1, 1, 1} gives {18, 3, 1}.
    for (int32_t& v : out) v = ClampInt(v, low, high);
}

// The key's value as the section holds it, whatever its length (the string reader cuts long values).
std::string ReadWholeValue(const char* section, const char* key) {
    // The first line with the key wins, whatever its letter case. A missing key and an empty value
    // both give an empty string, and SaveUser treats them alike.
    for (const std::string& line : ReadIniSectionLines(section)) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string name = line.substr(0, eq);
        if (strcasecmp(name.c_str(), key) == 0) return line.substr(eq + 1);
    }
    return {};
}

// Replaces the first line that has the key, ignoring case, or appends one. Setting "Name" to Bob
// in {"name=Ann", "Money=5"} gives {"Name=Bob", "Money=5"}; the other lines and their order stay.
void SetLine(std::vector<std::string>& lines, const char* key, const std::string& value) {
    for (std::string& line : lines) {
        size_t eq = line.find('=');
        if (eq != std::string::npos && strcasecmp(line.substr(0, eq).c_str(), key) == 0) {
            line = std::string(key) + "=" + value;
            return;
        }
    }
    lines.push_back(std::string(key) + "=" + value);
}

FormattedText UserSection(int section) { return FormattedText("User%d", section); }

bool HoldsUser(int section) { return !ReadIniString(UserSection(section), "Name", "").empty(); }

bool Contains(const std::vector<int32_t>& values, int32_t value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Keys left out here take the defaults of LoadUser when the user is loaded, for example 3 for
// Lifes.
std::vector<std::string> NewUserSection(const std::string& name) {
    return {"MusicVolume=100", "SoundFXVolume=100", "LastScore=0", "Name=" + name,
            "LastEpisode=1",   "LastLevel=1",       "ShowHelp=1"};
}

}  // namespace

Profile& Profile::Instance() {
    // Making the object reads no file; the members hold their defaults until Init. The constructor
    // is private, so std::make_unique could not call it.
    if (!instance) instance.reset(new Profile());
    return *instance;
}

void Profile::Destroy() { instance.reset(); }

bool Profile::Select(const std::string& name, bool copyDefault) {
    if (SelectIniFile(name.c_str(), copyDefault)) return true;
    NoteProfileMessage(FormattedText("Cant load ini file : %s", name.c_str()).ToString());
    // A file that comes with the program is missing (a player's file not yet written is not).
    if (copyDefault) platform::ReportOnce("zell: " + ProfileMessages().back());
    return false;
}

bool Profile::SelectMainIni() { return Select(MAIN_INI_FILE, false); }

bool Profile::SelectUsersIni() { return Select(IniUsers, false); }

bool Profile::Finish(bool ok) {
    // Runs before ok is looked at: writing ok && SelectMainIni() would leave the wrong file
    // current after a failed operation.
    bool main = SelectMainIni();
    return ok && main;
}

bool Profile::Init() {
    std::string levels = MainSettings::ReadFileName("IniLevels", "");
    std::string users = MainSettings::ReadFileName("IniUsers", "");

    if (!Select(levels, true)) return Finish(false);
    IniLevels = levels;
    ReadGlobals();

    if (!SelectIniFile(users.c_str(), false) && !CreateUsersFile(users)) return Finish(false);
    IniUsers = users;
    // [User] CountUser is not trusted: a wrong one would hide players, or list nameless ones
    // and write them back.
    FindUsers();
    LastActiveUser = ChooseActiveUser(ReadIniInt("User", "LastActiveUser", 0));

    if (!SelectMainIni()) return false;
    loaded = true;
    LoadUser();
    return true;
}

void Profile::FindUsers() {
    userSections_.clear();
    for (int s = 0; s < USER_SECTIONS && static_cast<int>(userSections_.size()) < MAX_USERS; ++s)
        if (HoldsUser(s)) userSections_.push_back(s);
    CountUser = static_cast<int32_t>(userSections_.size());
}

// For a consistent file this is the number limited to 0 .. CountUser - 1.
int32_t Profile::ChooseActiveUser(int32_t wanted) const {
    if (userSections_.empty()) return 0;
    int32_t chosen = userSections_.front();
    for (int32_t s : userSections_)
        if (s <= wanted) chosen = s;
    return chosen;
}

bool Profile::CreateUsersFile(const std::string& name) {
    std::string path = name;
    if (IsBareName(name)) MakeDataPath(path);
    FileHandle file;
    // An empty name would be the data folder itself.
    if (name.empty() || !file.Open(path.c_str(), FileHandle::OPEN_WRITE | FileHandle::OPEN_CREATE)) {
        NoteProfileMessage(FormattedText("Cannot create file `%s`", path.c_str()).ToString());
        return false;
    }
    file.Close();
    if (!Select(name, false)) return false;
    // An empty file reads as no players all the same, so a failed write does not stop the start.
    IniBatch batch;
    WriteIniString("User", "CountUser", "0");
    WriteIniString("User", "LastActiveUser", "0");
    batch.Commit();
    return true;
}

void Profile::ReadGlobals() {
    // At least one episode, so the range 1..episodemax in ClampProgress is never empty.
    episodemax = static_cast<uint8_t>(ClampInt(Low8(ReadIniInt("GameGlobal", "episodemax", 1)), 1, MAX_EPISODES));
    std::vector<int32_t> scheme = ExtractIntegers(ReadIniString("GameGlobal", "xplodescheme", ""), XPLODE_SCHEME_SIZE);
    for (size_t i = 0; i < xplodescheme.size(); ++i) xplodescheme[i] = i < scheme.size() ? scheme[i] : 0;
}

bool Profile::LoadUser() {
    if (!SelectUsersIni()) return Finish(false);
    FormattedText section("User%d", LastActiveUser);
    // The word struct is needed because the member UserRecord hides the type of the same name
    // inside the class.
    struct UserRecord& r = UserRecord;
    r.MusicVolume = ClampInt(ReadIniInt(section, "MusicVolume", MAX_VOLUME), 0, MAX_VOLUME);
    r.SoundFXVolume = ClampInt(ReadIniInt(section, "SoundFXVolume", MAX_VOLUME), 0, MAX_VOLUME);
    r.ShowHints = ReadIniInt(section, "ShowHints", 1);
    r.LastScore = ReadIniInt(section, "LastScore", 0);
    Name = ReadIniString(section, "Name", "");
    // Slot contents are bonus kinds the store can show; unlock flags are compared with the
    // levels' unlock numbers, so anything but 0 and 1 would unlock or hide kinds by accident.
    ReadKeptList(section, "UserBonusSelected", r.UserBonusSelected, 0, MAX_SLOT_BONUS);
    // The limits span the whole int32_t range and so change nothing; IsTipShown only asks whether
    // an entry is 0.
    ReadKeptList(section, "TipsStatus", r.TipsStatus, INT32_MIN, INT32_MAX);
    r.LastResetScore = ReadIniInt(section, "LastResetScore", 0);
    r.GameSession = ReadIniInt(section, "GameSession", 0);
    r.LevelSession = ReadIniInt(section, "LevelSession", 0);
    r.ResetMoney = ReadIniInt(section, "ResetMoney", 0);
    r.Money = ReadIniInt(section, "Money", 0);
    r.Lifes = ClampInt(ReadIniInt(section, "Lifes", START_LIVES), 0, MAX_LIVES);
    r.TimerEnabled = ReadIniInt(section, "TimerEnabled", 1);
    r.StatsEnabled = ReadIniInt(section, "StatsEnabled", 1);
    int episode = ReadIniInt(section, "LastEpisode", 1);
    int level = ReadIniInt(section, "LastLevel", 1);
    ReadKeptList(section, "UserBonusesUnlocked", r.UserBonusesUnlocked, 0, 1);
    // Comes after the last read of the section, because it can select the levels file and a later
    // read would then look in the wrong file.
    ClampProgress(episode, level);
    return Finish(true);
}

// The saved episode and level must name a level of the levels file, or continuing the game
// would start a level that does not exist.
void Profile::ClampProgress(int episode, int level) {
    // The episode is settled first, since the level limit depends on it: with episodemax 5 a saved
    // episode 9 becomes 5, and the level is then checked against episode 5.
    LastEpisode = static_cast<uint8_t>(ClampInt(episode, 1, episodemax));
    // Stays the limit when the levels file cannot be selected.
    int levelmax = MAX_LEVELS;
    if (!IniLevels.empty() && Select(IniLevels, false)) {
        // A local description leaves the EpisodeDesc member, which LoadEpisode fills, untouched by
        // loading a user.
        struct EpisodeDesc desc;
        desc.Read(LastEpisode);
        levelmax = desc.levelmax;
    }
    LastLevel = static_cast<uint8_t>(ClampInt(level, 1, levelmax));
}

bool Profile::SaveUser() { return WriteUser(false); }

bool Profile::SaveUserInBackground() { return WriteUser(true); }

bool Profile::WriteUser(bool inBackground) {
    if (!SelectUsersIni()) return Finish(false);
    const std::string usersPath = CurrentIniFile;
    FormattedText section("User%d", LastActiveUser);
    const struct UserRecord& r = UserRecord;
    // One save is one write of the file: a crash leaves the old record or the new one.
    IniBatch batch;
    bool ok = WriteIniInt(section, "LastScore", r.LastScore);
    ok = WriteIniInt(section, "LastResetScore", r.LastResetScore) && ok;
    ok = WriteIniInt(section, "GameSession", r.GameSession) && ok;
    ok = WriteIniInt(section, "LevelSession", r.LevelSession) && ok;
    ok = WriteIniInt(section, "ResetMoney", r.ResetMoney) && ok;
    ok = WriteIniInt(section, "Money", r.Money) && ok;
    ok = WriteIniInt(section, "Lifes", r.Lifes) && ok;
    ok = WriteIniInt(section, "TimerEnabled", r.TimerEnabled) && ok;
    ok = WriteIniInt(section, "StatsEnabled", r.StatsEnabled) && ok;
    ok = WriteIniInt(section, "LastEpisode", LastEpisode) && ok;
    ok = WriteIniInt(section, "LastLevel", LastLevel) && ok;
    ok = WriteList(section, "UserBonusSelected", r.UserBonusSelected) && ok;
    ok = WriteList(section, "UserBonusesUnlocked", r.UserBonusesUnlocked) && ok;
    ok = WriteList(section, "TipsStatus", r.TipsStatus) && ok;
    if (r.LevelSession > 0 && savedGame_) {
        // The field text is made only once the field has settled after entering play; a game
        // left before that has no field to write and must not wipe the one already saved.
        std::string savedField = ReadWholeValue(section, "Game_Field");
        ok = savedGame_->SaveGame() && ok;
        if (CurrentIniFile != usersPath && !SelectUsersIni()) return Finish(false);
        if (!savedField.empty() && ReadWholeValue(section, "Game_Field").empty())
            ok = WriteIniString(section, "Game_Field", savedField.c_str()) && ok;
    }
    ok = (inBackground ? batch.CommitInBackground() : batch.Commit()) && ok;
    return Finish(ok);
}

bool Profile::SaveLastActiveUser() {
    if (!SelectUsersIni()) return Finish(false);
    return Finish(WriteIniInt("User", "LastActiveUser", LastActiveUser));
}

std::vector<UserEntry> Profile::ReadUserList() {
    std::vector<UserEntry> list;
    if (!SelectUsersIni()) {
        Finish(false);
        return list;
    }
    FindUsers();
    for (int32_t s : userSections_) {
        FormattedText section = UserSection(s);
        int score = ReadIniInt(section, "LastScore", 0);
        list.push_back({ReadIniString(section, "Name", ""), s, score});
    }
    Finish(true);
    return list;
}

bool Profile::ApplyUserList(const std::vector<UserEntry>& list, int selected) {
    if (!SelectUsersIni()) return Finish(false);
    auto inList = [&](int32_t s) {
        return std::any_of(list.begin(), list.end(), [s](const UserEntry& e) { return e.section == s; });
    };
    // The sections the list may take: all but those of players the store never listed.
    std::vector<int32_t> kept, open;
    for (int32_t s = 0; s < USER_SECTIONS; ++s) {
        if (HoldsUser(s) && !Contains(userSections_, s) && !inList(s))
            kept.push_back(s);
        else
            open.push_back(s);
    }
    const int count = static_cast<int>(std::min({list.size(), size_t{MAX_USERS}, open.size()}));
    // Every section is read before any is written: users move to other section numbers.
    // Whole sections are taken without the section reader's size limit, so a long one is
    // written back as it was.
    std::vector<std::vector<std::string>> sections(static_cast<size_t>(count));
    for (int p = 0; p < count; ++p) {
        const UserEntry& entry = list[static_cast<size_t>(p)];
        if (Contains(userSections_, entry.section)) {
            sections[p] = ReadIniSectionLines(UserSection(entry.section));
            SetLine(sections[p], "Name", entry.name);
        } else {
            sections[p] = NewUserSection(entry.name);
        }
    }
    std::vector<int32_t> users(open.begin(), open.begin() + count);
    users.insert(users.end(), kept.begin(), kept.end());
    std::sort(users.begin(), users.end());
    if (users.size() > MAX_USERS) users.resize(MAX_USERS);
    const int32_t active =
        count > 0 ? open[static_cast<size_t>(ClampInt(selected, 0, count - 1))] : (users.empty() ? 0 : users.front());

    // The whole list is one write of the file; until it is on disk nothing here changes, so
    // the current user stays the one the file holds.
    bool ok = true;
    {
        IniBatch batch;
        for (size_t i = 0; i < open.size(); ++i)
            ok = WriteIniSectionLines(UserSection(open[i]),
                                      i < sections.size() ? sections[i] : std::vector<std::string>{}) &&
                 ok;
        ok = WriteIniInt("User", "CountUser", static_cast<int>(users.size())) && ok;
        ok = WriteIniInt("User", "LastActiveUser", active) && ok;
        ok = batch.Commit() && ok;
    }
    if (!ok) return Finish(false);
    userSections_ = users;
    CountUser = static_cast<int32_t>(users.size());
    LastActiveUser = active;
    return Finish(LoadUser());
}

bool Profile::WriteUserKey(const char* key, int value) {
    if (!SelectUsersIni()) return Finish(false);
    return Finish(WriteIniInt(FormattedText("User%d", LastActiveUser), key, value));
}

bool Profile::SetMusicVolume(int volume) {
    // The value in memory changes even when the write then fails, so the new volume still holds
    // for this run. A request for 130 is stored as 100.
    UserRecord.MusicVolume = ClampInt(volume, 0, MAX_VOLUME);
    return WriteUserKey("MusicVolume", UserRecord.MusicVolume);
}

bool Profile::SetSoundFXVolume(int volume) {
    UserRecord.SoundFXVolume = ClampInt(volume, 0, MAX_VOLUME);
    return WriteUserKey("SoundFXVolume", UserRecord.SoundFXVolume);
}

bool Profile::SaveGameSession() { return WriteUserKey("GameSession", UserRecord.GameSession); }

bool Profile::ToggleShowHints() {
    // Any value other than 0 counts as on and turns to 0.
    UserRecord.ShowHints = UserRecord.ShowHints == 0 ? 1 : 0;
    return WriteUserKey("ShowHints", UserRecord.ShowHints);
}

// Volumes, switches and TipsStatus are kept, so a new game does not repeat tips already seen. The
// file keeps the old progress until SaveUser.
void Profile::ResetProgress() {
    struct UserRecord& r = UserRecord;
    r.UserBonusSelected.fill(0);
    r.LastScore = 0;
    r.LastResetScore = 0;
    r.ResetMoney = 0;
    r.Money = 0;
    r.Lifes = START_LIVES;
    r.GameSession = 0;
    r.LevelSession = 0;
    LastEpisode = 1;
    LastLevel = 1;
    r.UserBonusesUnlocked.fill(0);
}

bool Profile::IsTipShown(int tip) const {
    // The unsigned cast turns -1 into 4294967295, so one comparison refuses both ends. A number
    // outside the table counts as shown.
    if (static_cast<unsigned>(tip) >= static_cast<unsigned>(TIP_COUNT)) return true;
    return UserRecord.TipsStatus[static_cast<size_t>(tip)] != 0;
}

int Profile::LoadSavedGame() {
    if (!SelectUsersIni()) {
        Finish(false);
        return 0;
    }
    // The users file must be current here, because LoadGame reads its keys from the selected file.
    // A result of 0 also covers having no registered game.
    int started = savedGame_ ? savedGame_->LoadGame() : 0;
    Finish(true);
    return started;
}

bool Profile::LoadEpisode() {
    if (!Select(IniLevels, false)) return Finish(false);
    EpisodeDesc.Read(LastEpisode);
    return Finish(true);
}

bool Profile::LoadLevel() {
    if (!Select(IniLevels, false)) return Finish(false);
    // The same LevelDesc is reused for each load, so its bonus list carries over from the levels
    // loaded before.
    LevelDesc.Read(LastEpisode, LastLevel);
    return Finish(true);
}
