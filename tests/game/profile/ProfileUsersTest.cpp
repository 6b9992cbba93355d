/*
 * Checks how the player store loads, limits, rewrites and saves the users file, working on real
 * files in the fixture's folder. A typical test writes the levels and users files, lets Init load
 * them, calls the store, and then reads the users file through a selection of its own, so memory
 * and disk are compared separately. Two pieces of shared state tie the steps together: the single
 * Profile instance, destroyed wherever a test wants a fresh load, and CurrentIniFile, which the
 * store is expected to leave at the main file. Players live in sections [User0] upward, and the
 * ApplyUserList tests follow how those sections are kept, moved, filled or emptied.
 */
#include "ProfileFixture.h"

#include <algorithm>

namespace test {
namespace {

using UsersFile = ProfileFixture;

// Each player carries a key the others lack (Game_Field, MusicVolume, LastLevel), so a section
// that moves can be recognised by its lines. LastActiveUser=2 makes Cid current, and [Top10]
// stands for data that player changes must leave alone.
const char* const THREE_USERS =
    "[User]\nCountUser=3\nLastActiveUser=2\n"
    "[User0]\nName=Ann\nLastScore=10\nGameSession=1\nGame_Field=1 2 3 4 \n"
    "[User1]\nName=Bob\nLastScore=20\nMusicVolume=40\n"
    "[User2]\nName=Cid\nLastScore=30\nLastLevel=3\n"
    "[Top10]\nscore_0=5\nname_0=Ann\n";

// An empty text makes Start skip the users file, so Init has to create it. No player exists yet:
// the count is 0 and the name is empty, but the record in memory still holds usable defaults.
TEST_F(UsersFile, FirstStartCreatesTheUsersFileAndLoadsADefaultUser) {
    Profile& p = Start("");
    EXPECT_TRUE(p.loaded);
    EXPECT_TRUE(folder.Exists("data/zell_users.ini"));
    EXPECT_EQ(UsersValue("User", "CountUser"), "0");
    EXPECT_EQ(UsersValue("User", "LastActiveUser"), "0");
    EXPECT_EQ(p.CountUser, 0);
    EXPECT_EQ(p.LastActiveUser, 0);
    EXPECT_EQ(p.Name, "");
    EXPECT_EQ(p.UserRecord.MusicVolume, 100);
    EXPECT_EQ(p.UserRecord.Lifes, 3);
    EXPECT_EQ(p.LastEpisode, 1);
    EXPECT_EQ(p.LastLevel, 1);
    EXPECT_TRUE(MainIsCurrent());
}

// Start is not used here because it would write the levels file into the data folder itself. The
// file is put in the program folder alone, and Init must both read it and leave an identical copy
// under data/.
TEST_F(UsersFile, LevelsFileIsCopiedFromTheProgramFolderOnFirstUse) {
    folder.Write("zell_levels.ini", "[GameGlobal]\nepisodemax=5\n");
    Profile& p = Profile::Instance();
    ASSERT_TRUE(p.Init());
    EXPECT_EQ(p.episodemax, 5);
    EXPECT_EQ(ReadData("zell_levels.ini"), "[GameGlobal]\nepisodemax=5\n");
    EXPECT_EQ(p.IniLevels, "zell_levels.ini");
    EXPECT_EQ(p.IniUsers, "zell_users.ini");
}

// The two failures come from different stages of Init. First no levels file exists in either
// folder; then the levels file is there but the users file lies in a folder that does not exist,
// and Init does not create that folder. The second attempt runs on the same instance, so a failed
// Init can be repeated without Destroy.
TEST_F(UsersFile, InitFailuresLeaveTheProfileUnloadedWithTheMainFileCurrent) {
    Profile& p = Profile::Instance();
    EXPECT_FALSE(p.Init()) << "no levels file anywhere";
    EXPECT_FALSE(p.loaded);
    EXPECT_TRUE(MainIsCurrent());
    EXPECT_EQ(ProfileMessages().back(), "Cant load ini file : zell_levels.ini");

    WriteData("zell_levels.ini", DefaultLevels());
    WriteData(MAIN_INI_FILE, "[Game]\nIniLevels=zell_levels.ini\nIniUsers=nofolder/users.ini\n");
    EXPECT_FALSE(p.Init()) << "the users file cannot be created";
    EXPECT_FALSE(p.loaded);
    EXPECT_TRUE(MainIsCurrent());
    EXPECT_EQ(ProfileMessages().back(), "Cannot create file `nofolder/users.ini`");
}

// A refused name is treated like a missing one: ReadFileName returns the caller's fallback and
// adds one message. With fallbacks "" and "zell_texts.loc" the two reads give exactly those values
// and two messages. Init has no levels name left to work with and fails with IniLevels empty.
TEST_F(UsersFile, FileNamesThatLeaveTheirFoldersAreRefused) {
    const char* const refused[] = {"../zell_levels.ini", "/etc/zell_levels.ini", "\\zell_levels.ini",
                                   "C:\\zell_levels.ini", "sub\\..\\..\\x.ini"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        WriteData(MAIN_INI_FILE, std::string("[Game]\nIniLevels=") + name + "\nIniMap=" + name +
                                     "\nLocalization=" + name + "\n");
        // The store's messages pile up from one name to the next, so they are cleared before the
        // two reads that are counted.
        ClearProfileMessages();
        EXPECT_EQ(MainSettings::ReadFileName("IniMap", ""), "");
        EXPECT_EQ(MainSettings::ReadFileName("Localization", "zell_texts.loc"), "zell_texts.loc");
        EXPECT_EQ(ProfileMessages().size(), 2u);
        Profile::Destroy();
        EXPECT_FALSE(Profile::Instance().Init());
        EXPECT_EQ(Profile::Instance().IniLevels, "");
    }
    // Accepted names come back unchanged, without being normalised. Two dots inside a name, as in
    // "a..b.ini", are not a step to the parent folder, and a subfolder or a leading ".\" stays
    // inside the data folder.
    for (const char* name : {"zell_map.ini", "maps/zell_map.ini", "a..b.ini", ".\\zell_map.ini"}) {
        WriteData(MAIN_INI_FILE, std::string("[Game]\nIniMap=") + name + "\n");
        EXPECT_EQ(MainSettings::ReadFileName("IniMap", ""), name);
    }
}

// A music order is held to 0..255: -4 gives 0, 256 gives 255, and 255 itself passes. The key
// "lost" is absent and gives 0. A debug switch is on for a value other than 1 too, as 2 shows.
TEST_F(UsersFile, MainFileMusicOrdersAreLimitedAndDebugSwitchesRead) {
    WriteData(MAIN_INI_FILE, std::string(MAIN_TEXT) +
                                 "[Sound]\nintro=3\nmenu=-4\nshop=256\nwin=255\n[Debug]\ndbgstr1=2\ndbgstr2=0\n");
    EXPECT_EQ(MainSettings::ReadMusicOrder("intro"), 3);
    EXPECT_EQ(MainSettings::ReadMusicOrder("menu"), 0);
    EXPECT_EQ(MainSettings::ReadMusicOrder("shop"), 255);
    EXPECT_EQ(MainSettings::ReadMusicOrder("win"), 255);
    EXPECT_EQ(MainSettings::ReadMusicOrder("lost"), 0);
    EXPECT_TRUE(MainSettings::ReadDebugSwitch("dbgstr1"));
    EXPECT_FALSE(MainSettings::ReadDebugSwitch("dbgstr2"));
}

// LastActiveUser=1 sends the writes to [User1], so a store that always used section 0 would be
// caught. The chosen values differ from the defaults where they can, because a key that was never
// written would otherwise load back as its default and pass unnoticed.
TEST_F(UsersFile, EveryUserKeyRoundTrips) {
    Profile& p = Start("[User]\nCountUser=2\nLastActiveUser=1\n[User0]\nName=Ann\n[User1]\nName=Eve\n");
    struct UserRecord& r = p.UserRecord;
    r.TimerEnabled = 0;
    r.StatsEnabled = 0;
    r.LastScore = 12345;
    r.LastResetScore = 999;
    r.ResetMoney = 7;
    r.Money = 8;
    r.Lifes = 5;
    r.UserBonusSelected = {3, 18, 0};
    r.UserBonusesUnlocked.fill(0);
    // Index 20 is the last of the 21 entries, so a list cut short by one entry would fail the
    // comparison.
    r.UserBonusesUnlocked[0] = r.UserBonusesUnlocked[17] = r.UserBonusesUnlocked[20] = 1;
    r.TipsStatus = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    r.GameSession = 1;
    r.LevelSession = 0;
    p.LastEpisode = 2;
    p.LastLevel = 2;
    ASSERT_TRUE(p.SaveUser());
    ASSERT_TRUE(p.SetMusicVolume(35));
    ASSERT_TRUE(p.SetSoundFXVolume(0));
    ASSERT_TRUE(p.ToggleShowHints());
    // This has to be a copy: r refers to the record inside the instance that is destroyed below,
    // and the reloaded values are compared after that.
    const struct UserRecord saved = r;

    // The raw file text is searched because ReadIniString returns values without the space at
    // their end, so UsersValue could not show it.
    EXPECT_NE(ReadData("zell_users.ini").find("UserBonusSelected=3 18 0 \n"), std::string::npos)
        << "lists end with a space";
    EXPECT_EQ(UsersValue("User1", "MusicVolume"), "35");
    EXPECT_EQ(UsersValue("User1", "ShowHints"), "0");

    Profile::Destroy();
    Profile& q = Profile::Instance();
    ASSERT_TRUE(q.Init());
    const struct UserRecord& l = q.UserRecord;
    EXPECT_EQ(q.Name, "Eve");
    EXPECT_EQ(l.MusicVolume, 35);
    EXPECT_EQ(l.SoundFXVolume, 0);
    EXPECT_EQ(l.ShowHints, 0);
    EXPECT_EQ(l.TimerEnabled, saved.TimerEnabled);
    EXPECT_EQ(l.StatsEnabled, saved.StatsEnabled);
    EXPECT_EQ(l.LastScore, saved.LastScore);
    EXPECT_EQ(l.LastResetScore, saved.LastResetScore);
    EXPECT_EQ(l.ResetMoney, saved.ResetMoney);
    EXPECT_EQ(l.Money, saved.Money);
    EXPECT_EQ(l.Lifes, saved.Lifes);
    EXPECT_EQ(l.UserBonusSelected, saved.UserBonusSelected);
    EXPECT_EQ(l.UserBonusesUnlocked, saved.UserBonusesUnlocked);
    EXPECT_EQ(l.TipsStatus, saved.TipsStatus);
    EXPECT_EQ(l.GameSession, 1);
    EXPECT_EQ(l.LevelSession, 0);
    EXPECT_EQ(q.LastEpisode, 2);
    EXPECT_EQ(q.LastLevel, 2);
    EXPECT_EQ(q.LastActiveUser, 1);
    EXPECT_EQ(q.CountUser, 2);
}

// A list in the file overwrites only as many entries as it has. Five zeros for TipsStatus leave
// the other nine of its 14 entries at 1, and a single 1 leaves the rest of UserBonusesUnlocked
// alone. An empty list is different: it sets the whole array to 0, so {4, 5, 6} becomes {0, 0, 0}.
TEST_F(UsersFile, ShortListsKeepTheirLaterEntriesAndEmptyListsClear) {
    Profile& p = Start("[User]\nCountUser=1\n[User0]\nTipsStatus=1 1 1 1 1\nUserBonusSelected=\n");
    // The arrays are filled after Init, and LoadUser is called on the same instance, because the
    // entries that survive are the ones already in memory.
    p.UserRecord.TipsStatus.fill(1);
    p.UserRecord.UserBonusSelected = {4, 5, 6};
    WriteData("zell_users.ini", "[User]\nCountUser=1\n[User0]\nTipsStatus=0 0 0 0 0\nUserBonusSelected=\n"
                                "UserBonusesUnlocked=1\n");
    p.UserRecord.UserBonusesUnlocked.fill(1);
    ASSERT_TRUE(p.LoadUser());
    const std::array<int32_t, 14> tips{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(p.UserRecord.TipsStatus, tips);
    EXPECT_EQ(p.UserRecord.UserBonusSelected, (std::array<int32_t, 3>{0, 0, 0}));
    std::array<int32_t, 21> unlocked;
    unlocked.fill(1);
    EXPECT_EQ(p.UserRecord.UserBonusesUnlocked, unlocked);
}

// Sections [User0] .. [User n-1], each holding a name.
std::string Named(int n) {
    // The [User] section is left to the caller, so CountUser and the number of named sections can
    // be set independently.
    std::string out;
    for (int i = 0; i < n; ++i) out += "[User" + std::to_string(i) + "]\nName=U" + std::to_string(i) + "\n";
    return out;
}

// One users file, the value to look at after Init, and what it must be. The field is a function
// returning int so that members of different types and array entries fit in one table.
struct UserClamp {
    std::string users;
    std::function<int(const Profile&)> field;
    int expected;
};

// Limits depend on other values read first. LastActiveUser stops at the last player, or at 0 when
// there is none. LastLevel stops at the level count of the episode already limited: episode 2 has
// two levels, so LastLevel=3 becomes 2, while episode 1 turns 5 into 4. LastEpisode=257 must give
// 3; cut to eight bits before the comparison it would be 1 and pass as a valid episode.
TEST_F(UsersFile, ValuesAreLimitedWhereTheyAreRead) {
    auto count = [](const Profile& p) { return p.CountUser; };
    auto active = [](const Profile& p) { return p.LastActiveUser; };
    auto lives = [](const Profile& p) { return p.UserRecord.Lifes; };
    auto episode = [](const Profile& p) { return int{p.LastEpisode}; };
    auto level = [](const Profile& p) { return int{p.LastLevel}; };
    auto music = [](const Profile& p) { return p.UserRecord.MusicVolume; };
    auto effects = [](const Profile& p) { return p.UserRecord.SoundFXVolume; };
    // The inner function captures i by value because it runs in the loop below, long after the
    // parameter of the outer one is gone.
    auto slot = [](int i) { return [i](const Profile& p) { return p.UserRecord.UserBonusSelected[i]; }; };
    auto unlocked = [](int i) { return [i](const Profile& p) { return p.UserRecord.UserBonusesUnlocked[i]; }; };
    // Levels: 3 episodes of 4, 2 and 1 levels.
    const UserClamp cases[] = {
        {"[User]\nCountUser=12\n" + Named(12), count, 9},
        {"[User]\nCountUser=-1\n", count, 0},
        {"[User]\nCountUser=2\nLastActiveUser=5\n" + Named(2), active, 1},
        {"[User]\nCountUser=2\nLastActiveUser=-3\n" + Named(2), active, 0},
        {"[User]\nCountUser=0\nLastActiveUser=4\n", active, 0},
        {"[User]\nCountUser=1\n[User0]\nLifes=100\n", lives, 99},
        {"[User]\nCountUser=1\n[User0]\nLifes=-1\n", lives, 0},
        {"[User]\nCountUser=1\n[User0]\nLastEpisode=4\n", episode, 3},
        {"[User]\nCountUser=1\n[User0]\nLastEpisode=0\n", episode, 1},
        {"[User]\nCountUser=1\n[User0]\nLastEpisode=257\n", episode, 3},
        {"[User]\nCountUser=1\n[User0]\nLastEpisode=1\nLastLevel=5\n", level, 4},
        {"[User]\nCountUser=1\n[User0]\nLastEpisode=2\nLastLevel=3\n", level, 2},
        {"[User]\nCountUser=1\n[User0]\nLastEpisode=2\nLastLevel=-7\n", level, 1},
        {"[User]\nCountUser=1\n[User0]\nMusicVolume=150\n", music, 100},
        {"[User]\nCountUser=1\n[User0]\nSoundFXVolume=-2\n", effects, 0},
        {"[User]\nCountUser=1\n[User0]\nUserBonusSelected=19 -1 18\n", slot(0), 18},
        {"[User]\nCountUser=1\n[User0]\nUserBonusSelected=19 -1 18\n", slot(1), 0},
        {"[User]\nCountUser=1\n[User0]\nUserBonusSelected=19 -1 18\n", slot(2), 18},
        {"[User]\nCountUser=1\n[User0]\nUserBonusesUnlocked=2 -1 1\n", unlocked(0), 1},
        {"[User]\nCountUser=1\n[User0]\nUserBonusesUnlocked=2 -1 1\n", unlocked(1), 0},
        {"[User]\nCountUser=1\n[User0]\nUserBonusesUnlocked=2 -1 1\n", unlocked(2), 1},
    };
    for (const UserClamp& c : cases) {
        SCOPED_TRACE(c.users);
        // Without a new instance, values left in memory by the previous case could hide a key that
        // was not read.
        Profile::Destroy();
        const Profile& p = Start(c.users);
        EXPECT_EQ(c.field(p), c.expected);
    }
}

// The level count comes from the levels file, so without it the episode's own limit is unknown.
// LoadUser still succeeds and falls back to a fixed upper limit: 300 becomes 99 instead of 4.
TEST_F(UsersFile, LastLevelIsLimitedEvenWhenTheLevelsFileIsGoneLater) {
    Profile& p = Start("[User]\nCountUser=1\n[User0]\nLastLevel=3\n");
    EXPECT_EQ(p.LastLevel, 3);
    RemoveData("zell_levels.ini");
    WriteData("zell_users.ini", "[User]\nCountUser=1\n[User0]\nLastLevel=300\n");
    EXPECT_TRUE(p.LoadUser());
    EXPECT_EQ(p.LastLevel, 99);
    EXPECT_TRUE(MainIsCurrent());
}

TEST_F(UsersFile, ReadUserListGivesNameSectionAndScore) {
    Profile& p = Start(THREE_USERS);
    EXPECT_EQ(p.ReadUserList(), (std::vector<UserEntry>{{"Ann", 0, 10}, {"Bob", 1, 20}, {"Cid", 2, 30}}));
    EXPECT_TRUE(MainIsCurrent());
}

// The players are the sections that hold a name, whatever [User] CountUser says; adding one
// keeps them all and puts the file right.
struct WrongCount {
    const char* what;
    std::string users;
    // What ReadUserList must return before the new player is added; its size is also the CountUser
    // expected after Init, in place of the number in the file.
    std::vector<UserEntry> listed;
    // The player loaded by Init. When LastActiveUser points at a section without a name, this is
    // the nearest named one before it: with LastActiveUser=1 and [User1] nameless, Ann in [User0].
    const char* current;
    // [User0] .. [User3] after "Dan" is added and chosen, one line per section.
    std::vector<std::vector<std::string>> after;
};

// Adding a player closes the gaps. With Ann in section 0 and Bob in section 2, Bob moves to 1 with
// his lines unchanged and Dan gets 2, so Bob's lines have to be taken before Dan's are written
// there. A nameless section is not a player and passes nothing on: where [User2] held
// LastScore=70, Dan still starts with 0.
TEST_F(UsersFile, TheNamedSectionsAreThePlayersWhateverTheCountSays) {
    const std::string annBob = "[User0]\nName=Ann\nLastScore=10\n[User1]\nName=Bob\nLastScore=20\nGameSession=1\n";
    const std::vector<std::string> ann = {"Name=Ann", "LastScore=10"};
    const std::vector<std::string> bob = {"Name=Bob", "LastScore=20", "GameSession=1"};
    // The lines a new section gets, in file order. The comparison is exact, so a key added to new
    // players or written in another place has to be changed here too.
    const std::vector<std::string> dan = {"MusicVolume=100", "SoundFXVolume=100", "LastScore=0", "Name=Dan",
                                          "LastEpisode=1",   "LastLevel=1",       "ShowHelp=1"};
    const std::vector<UserEntry> annAndBob = {{"Ann", 0, 10}, {"Bob", 1, 20}};
    const WrongCount cases[] = {
        {"negative", "[User]\nCountUser=-2\nLastActiveUser=1\n" + annBob, annAndBob, "Bob", {ann, bob, dan, {}}},
        {"not a number", "[User]\nCountUser=two\nLastActiveUser=1\n" + annBob, annAndBob, "Bob", {ann, bob, dan, {}}},
        {"no [User]", annBob, annAndBob, "Ann", {ann, bob, dan, {}}},
        {"above the named sections",
         "[User]\nCountUser=4\nLastActiveUser=3\n" + annBob + "[User2]\nLastScore=70\n[User3]\nName=\n",
         annAndBob,
         "Bob",
         {ann, bob, dan, {}}},
        {"a gap in the middle",
         "[User]\nCountUser=3\nLastActiveUser=2\n[User0]\nName=Ann\nLastScore=10\n[User2]\nName=Bob\nLastScore=20\n"
         "GameSession=1\n",
         {{"Ann", 0, 10}, {"Bob", 2, 20}},
         "Bob",
         {ann, bob, dan, {}}},
        {"a nameless one in the middle",
         "[User]\nCountUser=3\nLastActiveUser=1\n[User0]\nName=Ann\nLastScore=10\n[User1]\nName=\nLastScore=5\n"
         "[User2]\nName=Bob\nLastScore=20\nGameSession=1\n",
         {{"Ann", 0, 10}, {"Bob", 2, 20}},
         "Ann",
         {ann, bob, dan, {}}},
    };
    for (const WrongCount& c : cases) {
        SCOPED_TRACE(c.what);
        Profile::Destroy();
        RemoveData("zell_users.ini");
        Profile& p = Start(c.users);
        EXPECT_EQ(p.CountUser, static_cast<int>(c.listed.size()));
        EXPECT_EQ(p.Name, c.current);
        std::vector<UserEntry> list = p.ReadUserList();
        EXPECT_EQ(list, c.listed);

        // Section -1 marks a player who has no section in the file yet. The entries read from the
        // store keep their section numbers, which tell ApplyUserList where their saved lines are.
        list.push_back({"Dan", -1, 0});
        ASSERT_TRUE(p.ApplyUserList(list, static_cast<int>(list.size()) - 1));
        for (int s = 0; s < 4; ++s) EXPECT_EQ(UsersSection("User" + std::to_string(s)), c.after[s]) << "User" << s;
        EXPECT_EQ(UsersValue("User", "CountUser"), "3");
        EXPECT_EQ(UsersValue("User", "LastActiveUser"), "2");
        EXPECT_EQ(p.Name, "Dan");
        EXPECT_EQ(p.CountUser, 3);
    }
}

// LastActiveUser is a section number, not a position in the list: 4 means Cid although he is the
// second player. An unnamed section falls back to the nearest named one before it, so 5 gives Cid
// and 3 gives Bob. For 0 there is none before, and the first player, Bob, is taken.
TEST_F(UsersFile, TheCurrentUserOfAFileWithGapsIsTheOneItNames) {
    const std::pair<int, const char*> cases[] = {{4, "Cid"}, {5, "Cid"}, {3, "Bob"}, {0, "Bob"}, {9, "Dee"}};
    for (auto [active, name] : cases) {
        SCOPED_TRACE(active);
        Profile::Destroy();
        Profile& p = Start("[User]\nCountUser=2\nLastActiveUser=" + std::to_string(active) +
                           "\n[User1]\nName=Bob\n[User4]\nName=Cid\n[User7]\nName=Dee\n");
        EXPECT_EQ(p.Name, name);
        EXPECT_EQ(p.CountUser, 3);
    }
}

// Another copy of the game, or a hand, added a player after the store listed them: a list
// made without it takes other sections.
TEST_F(UsersFile, APlayerTheListNeverHeldIsNeverOverwritten) {
    Profile& p = Start("[User]\nCountUser=1\n[User0]\nName=Ann\n");
    ASSERT_EQ(p.CountUser, 1);
    // The file changes while the store still remembers a list with Ann alone. Bob is therefore a
    // player the store never listed, not one the caller removed.
    WriteData("zell_users.ini", "[User]\nCountUser=2\n[User0]\nName=Ann\n[User1]\nName=Bob\nLastScore=20\n");
    // The second argument is a position in the list. Cid is at position 1 but lands in section 2,
    // because Bob holds section 1, and LastActiveUser must follow the section.
    ASSERT_TRUE(p.ApplyUserList({{"Ann", 0, 0}, {"Cid", -1, 0}}, 1));
    EXPECT_EQ(UsersSection("User1"), (std::vector<std::string>{"Name=Bob", "LastScore=20"}));
    EXPECT_EQ(UsersValue("User2", "Name"), "Cid");
    EXPECT_EQ(p.Name, "Cid");
    EXPECT_EQ(p.LastActiveUser, 2);
    EXPECT_EQ(p.CountUser, 3);

    // A player the store listed and the list left out is removed.
    std::vector<UserEntry> list = p.ReadUserList();
    ASSERT_EQ(list.size(), 3u);
    // Now Bob is in the list the store handed out, so leaving him out means removal, and Cid moves
    // from section 2 to 1.
    list.erase(list.begin() + 1);
    ASSERT_TRUE(p.ApplyUserList(list, 0));
    EXPECT_EQ(UsersValue("User1", "Name"), "Cid");
    EXPECT_TRUE(UsersSection("User2").empty());

    // The first user typed into an empty list while a player appeared meanwhile.
    Profile::Destroy();
    Profile& q = Start("[User]\nCountUser=0\n");
    ASSERT_EQ(q.CountUser, 0);
    WriteData("zell_users.ini", "[User]\nCountUser=1\n[User0]\nName=Ann\nLastScore=10\n");
    // Section 0 was free when the store last looked, but Ann holds it now. Bob goes to section 1,
    // and both are counted.
    ASSERT_TRUE(q.ApplyUserList({{"Bob", -1, 0}}, 0));
    EXPECT_EQ(UsersSection("User0"), (std::vector<std::string>{"Name=Ann", "LastScore=10"}));
    EXPECT_EQ(UsersValue("User1", "Name"), "Bob");
    EXPECT_EQ(q.Name, "Bob");
    EXPECT_EQ(q.CountUser, 2);
}

// Nine players are the most the store lists, so U9 in section 9 stays outside. After U0 is
// removed, U1 to U8 move into sections 0 to 7 and section 8 is emptied, but section 9 must survive
// because the list never contained it.
TEST_F(UsersFile, ATenthNamedSectionIsNotListedAndNotOverwritten) {
    Profile& p = Start("[User]\nCountUser=10\n" + Named(10));
    std::vector<UserEntry> list = p.ReadUserList();
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list.back().name, "U8");
    list.erase(list.begin());
    ASSERT_TRUE(p.ApplyUserList(list, 0));
    EXPECT_EQ(UsersValue("User0", "Name"), "U1");
    EXPECT_EQ(UsersValue("User7", "Name"), "U8");
    EXPECT_EQ(UsersValue("User9", "Name"), "U9");
    EXPECT_TRUE(UsersSection("User8").empty());
}

TEST_F(UsersFile, RemovingTheFirstOfThreeMovesTheOthersUp) {
    Profile& p = Start(THREE_USERS);
    std::vector<UserEntry> list = p.ReadUserList();
    list.erase(list.begin());
    // A rename changes the name alone. The entry still points at section 1, so Bob's score and
    // volume come along under the new name.
    list[0].name = "Bobby";
    ASSERT_TRUE(p.ApplyUserList(list, 1));
    EXPECT_EQ(UsersSection("User0"), (std::vector<std::string>{"Name=Bobby", "LastScore=20", "MusicVolume=40"}));
    EXPECT_EQ(UsersSection("User1"), (std::vector<std::string>{"Name=Cid", "LastScore=30", "LastLevel=3"}));
    for (int s = 2; s < 10; ++s) EXPECT_TRUE(UsersSection("User" + std::to_string(s)).empty()) << s;
    EXPECT_EQ(UsersValue("User", "CountUser"), "2");
    EXPECT_EQ(UsersValue("User", "LastActiveUser"), "1");
    EXPECT_EQ(UsersValue("Top10", "name_0"), "Ann") << "the high scores stay";
    EXPECT_EQ(p.CountUser, 2);
    EXPECT_EQ(p.Name, "Cid");
    EXPECT_EQ(p.LastLevel, 3);
    EXPECT_TRUE(MainIsCurrent());
}

// The new player takes the section the old one had. If the old lines were not cleared first,
// GameSession, LevelSession and Game_Field would give the new player somebody else's unfinished
// game.
TEST_F(UsersFile, ReplacingTheOnlyUserLeavesNothingOfTheOldOne) {
    Profile& p = Start("[User]\nCountUser=1\n[User0]\nName=Old\nGameSession=1\nLevelSession=1\nGame_Field=1 2 3 4 \n");
    ASSERT_TRUE(p.ApplyUserList({{"New", -1, 0}}, 0));
    EXPECT_EQ(UsersSection("User0"),
              (std::vector<std::string>{"MusicVolume=100", "SoundFXVolume=100", "LastScore=0", "Name=New",
                                        "LastEpisode=1", "LastLevel=1", "ShowHelp=1"}));
    EXPECT_EQ(p.Name, "New");
    EXPECT_EQ(p.UserRecord.GameSession, 0);
    EXPECT_EQ(p.UserRecord.LevelSession, 0);
}

// A value of 40000 characters must survive the move from section 1 to 0. Lifes=4 follows it, so a
// section cut off inside or just after the long value would be noticed.
TEST_F(UsersFile, LongSectionsMoveWhole) {
    std::string longValue(40000, '7');
    Profile& p = Start("[User]\nCountUser=2\n[User0]\nName=A\n[User1]\nName=B\nGame_Field=" + longValue + "\nLifes=4\n");
    ASSERT_TRUE(p.ApplyUserList({{"B", 1, 0}}, 0));
    std::vector<std::string> lines = UsersSection("User0");
    EXPECT_EQ(lines, (std::vector<std::string>{"Name=B", "Game_Field=" + longValue, "Lifes=4"}));
    EXPECT_EQ(p.UserRecord.Lifes, 4);
}

// Surplus entries are dropped from the end and the call still succeeds. The chosen position 11 no
// longer exists, so the last kept player, U8 in section 8, becomes current.
TEST_F(UsersFile, ApplyingMoreThanNineUsersKeepsNine) {
    Profile& p = Start("");
    std::vector<UserEntry> list;
    for (int i = 0; i < 12; ++i) list.push_back({"U" + std::to_string(i), -1, 0});
    ASSERT_TRUE(p.ApplyUserList(list, 11));
    EXPECT_EQ(p.CountUser, 9);
    EXPECT_EQ(p.LastActiveUser, 8);
    EXPECT_EQ(p.Name, "U8");
    EXPECT_TRUE(UsersSection("User9").empty());
}

// LevelSession decides whether SaveUser calls the registered game: at 0 it does not, at 3 it calls
// it once. The game writes through WriteIniString without naming a file, so the users file must be
// current during the call and the main file again after it.
TEST_F(UsersFile, SaveUserWritesTheGameInProgressOnlyAfterTheLevelStart) {
    Profile& p = Start("[User]\nCountUser=2\nLastActiveUser=1\n[User1]\nName=B\n");
    FakeSavedGame game;
    game.write = [] { WriteIniString("User1", "Game_lvTimer", "42"); };
    p.SetSavedGame(&game);

    p.UserRecord.LevelSession = 0;
    ASSERT_TRUE(p.SaveUser());
    EXPECT_EQ(game.saves, 0);
    EXPECT_EQ(UsersValue("User1", "Game_lvTimer"), "<missing>");
    EXPECT_EQ(UsersValue("User1", "LevelSession"), "0");

    p.UserRecord.LevelSession = 3;
    ASSERT_TRUE(p.SaveUser());
    EXPECT_EQ(game.saves, 1);
    std::string users = "zell_users.ini";
    // MakeDataPath rewrites the string in place to the full data path, the form in which
    // CurrentIniFile holds a file.
    MakeDataPath(users);
    EXPECT_EQ(game.fileDuringSave, users);
    EXPECT_EQ(UsersValue("User1", "Game_lvTimer"), "42");
    EXPECT_EQ(UsersValue("User1", "LevelSession"), "3");
    EXPECT_TRUE(MainIsCurrent());
}

// The game writes an empty Game_Field during SaveGame, yet the field saved earlier must still be
// in the file when SaveUser is done. A field with content replaces it as usual.
TEST_F(UsersFile, AnEmptyFieldNeverReplacesASavedOne) {
    Profile& p = Start("[User]\nCountUser=1\n[User0]\nName=A\nLevelSession=1\nGame_Field=0 1 0 2 1 3 0 1 \n");
    FakeSavedGame game;
    std::string field;
    // The field is captured by reference, so changing it below changes what the next save writes.
    game.write = [&] { WriteIniString("User0", "Game_Field", field.c_str()); };
    p.SetSavedGame(&game);

    ASSERT_TRUE(p.SaveUser());
    EXPECT_EQ(UsersValue("User0", "Game_Field"), "0 1 0 2 1 3 0 1");

    field = "0 4 0 1 ";
    ASSERT_TRUE(p.SaveUser());
    EXPECT_EQ(UsersValue("User0", "Game_Field"), "0 4 0 1");
}

TEST_F(UsersFile, LoadSavedGameLetsTheGameReadTheUsersFile) {
    Profile& p = Start("[User]\nCountUser=1\n[User0]\nName=A\n");
    EXPECT_EQ(p.LoadSavedGame(), 0) << "no game registered";
    FakeSavedGame game;
    game.loadResult = 17;
    p.SetSavedGame(&game);
    EXPECT_EQ(p.LoadSavedGame(), 17);
    std::string users = "zell_users.ini";
    MakeDataPath(users);
    EXPECT_EQ(game.fileDuringLoad, users);
    EXPECT_TRUE(MainIsCurrent());

    // A folder now stands where the users file was, so selecting it fails. The result is 0, the
    // same as with no game registered, and the load count stays at 1 because the game is not
    // asked.
    BlockData("zell_users.ini");
    EXPECT_EQ(p.LoadSavedGame(), 0);
    EXPECT_EQ(game.loads, 1);
    EXPECT_TRUE(MainIsCurrent());
}

// The fields that ResetProgress may touch are set away from their defaults first. The expected
// record starts from the defaults and takes over only the volumes, the three switches and the
// tips, so progress that was not reset, or a setting that was, makes the records differ.
TEST_F(UsersFile, ResetProgressKeepsSettingsAndShownTips) {
    Profile& p = Start("");
    struct UserRecord& r = p.UserRecord;
    r = {};
    r.MusicVolume = 20;
    r.SoundFXVolume = 30;
    r.ShowHints = 0;
    r.TimerEnabled = 0;
    r.StatsEnabled = 0;
    r.TipsStatus.fill(1);
    r.LastScore = r.LastResetScore = r.ResetMoney = r.Money = 50;
    r.Lifes = 9;
    r.UserBonusSelected = {1, 2, 3};
    r.UserBonusesUnlocked.fill(1);
    r.GameSession = 1;
    r.LevelSession = 4;
    p.LastEpisode = 3;
    p.LastLevel = 2;
    p.ResetProgress();
    struct UserRecord expected;
    expected.MusicVolume = 20;
    expected.SoundFXVolume = 30;
    expected.ShowHints = 0;
    expected.TimerEnabled = 0;
    expected.StatsEnabled = 0;
    expected.TipsStatus.fill(1);
    EXPECT_TRUE(r == expected);
    EXPECT_EQ(p.LastEpisode, 1);
    EXPECT_EQ(p.LastLevel, 1);
}

// TipsStatus has entries 0 to 13. Tip 13 is set and 12 is not, which shows that the last entry is
// really read; -1, 14 and 1000 have no entry and are answered without one.
TEST_F(UsersFile, TipsAboveThirteenOrNegativeCountAsShown) {
    Profile& p = Profile::Instance();
    p.UserRecord.TipsStatus.fill(0);
    p.UserRecord.TipsStatus[13] = 1;
    const std::pair<int, bool> cases[] = {{-1, true}, {0, false}, {12, false}, {13, true}, {14, true}, {1000, true}};
    for (auto [tip, shown] : cases) EXPECT_EQ(p.IsTipShown(tip), shown) << tip;
}

// A value other than 0 counts as on, so 5 becomes 0 and not another nonzero number; the next call
// gives 1.
TEST_F(UsersFile, ToggleShowHintsFlipsAnyValueAndWritesIt) {
    Profile& p = Start("[User]\nCountUser=1\n[User0]\nShowHints=5\n");
    ASSERT_TRUE(p.ToggleShowHints());
    EXPECT_EQ(p.UserRecord.ShowHints, 0);
    ASSERT_TRUE(p.ToggleShowHints());
    EXPECT_EQ(p.UserRecord.ShowHints, 1);
    EXPECT_EQ(UsersValue("User0", "ShowHints"), "1");
}

// Both players start with GameSession=1, so the value left in [User0] shows that the write went to
// the current player's section and nowhere else.
TEST_F(UsersFile, SaveGameSessionWritesThatKeyAlone) {
    Profile& p = Start("[User]\nCountUser=2\nLastActiveUser=1\n[User0]\nName=A\nGameSession=1\n[User1]\nName=B\nGameSession=1\n"
                       "LastScore=40\n");
    p.UserRecord.GameSession = 0;
    p.UserRecord.LastScore = 999;  // in memory only: not written by this call
    ASSERT_TRUE(p.SaveGameSession());
    EXPECT_EQ(UsersValue("User1", "GameSession"), "0");
    EXPECT_EQ(UsersValue("User1", "LastScore"), "40");
    EXPECT_EQ(UsersValue("User0", "GameSession"), "1");
}

// A false result does not mean that nothing was written. The users file is updated first and the
// return to the main file fails afterwards, so LastScore=77 and the volume 12 are already on disk
// and in memory.
TEST_F(UsersFile, WorkIsDoneWhenOnlyTheMainFileIsMissing) {
    Profile& p = Start("[User]\nCountUser=1\n[User0]\nName=A\n");
    p.UserRecord.LastScore = 77;
    p.LastActiveUser = 0;
    RemoveData(MAIN_INI_FILE);
    EXPECT_FALSE(p.SaveUser());
    EXPECT_EQ(UsersValue("User0", "LastScore"), "77");
    EXPECT_FALSE(p.SetMusicVolume(12));
    EXPECT_EQ(p.UserRecord.MusicVolume, 12);
    EXPECT_EQ(UsersValue("User0", "MusicVolume"), "12");
}

// Every operation ends with the main settings file current, whichever one selection fails and
// whichever file another service left current before it (Init reads the file names from the
// main file, so it starts there).
TEST_F(UsersFile, MainFileIsCurrentAfterEveryOperationWhateverFails) {
    enum Failing { NONE, LEVELS, USERS };
    struct Op {
        const char* name;
        std::function<bool(Profile&)> run;
        // Tells which missing file must make the operation report failure. LoadUser does not need
        // the levels file, since it can limit the level without it.
        bool needsLevels, needsUsers;
    };
    const Op ops[] = {
        {"Init", [](Profile& p) { return p.Init(); }, true, true},
        {"LoadUser", [](Profile& p) { return p.LoadUser(); }, false, true},
        {"SaveUser", [](Profile& p) { return p.SaveUser(); }, false, true},
        {"SaveLastActiveUser", [](Profile& p) { return p.SaveLastActiveUser(); }, false, true},
        {"ReadUserList", [](Profile& p) { return !p.ReadUserList().empty(); }, false, true},
        {"ApplyUserList", [](Profile& p) { return p.ApplyUserList({{"X", 0, 0}}, 0); }, false, true},
        {"SetMusicVolume", [](Profile& p) { return p.SetMusicVolume(5); }, false, true},
        {"SetSoundFXVolume", [](Profile& p) { return p.SetSoundFXVolume(5); }, false, true},
        {"ToggleShowHints", [](Profile& p) { return p.ToggleShowHints(); }, false, true},
        {"LoadSavedGame", [](Profile& p) { return p.LoadSavedGame() == 3; }, false, true},
        {"LoadEpisode", [](Profile& p) { return p.LoadEpisode(); }, true, false},
        {"LoadLevel", [](Profile& p) { return p.LoadLevel(); }, true, false},
    };
    for (const Op& op : ops) {
        for (Failing failing : {NONE, LEVELS, USERS}) {
            SCOPED_TRACE(std::string(op.name) + " failing " + std::to_string(failing));
            Profile::Destroy();
            // The previous pass may have left a folder under this name, and Start could not write
            // the file over it.
            RemoveData("zell_users.ini");
            // LevelSession=2 makes SaveUser go through the registered game as well, so its file
            // selection is covered too.
            Profile& p = Start("[User]\nCountUser=1\n[User0]\nName=A\nLevelSession=2\n");
            FakeSavedGame game;
            game.loadResult = 3;
            p.SetSavedGame(&game);
            if (failing == LEVELS) RemoveData("zell_levels.ini");
            // Deleting the file would not be enough, because Init creates a missing users file; a
            // folder in its place makes both selecting and creating fail.
            if (failing == USERS) BlockData("zell_users.ini");
            WriteData("other.ini", "[Other]\n");
            if (std::string(op.name) != "Init") {
                ASSERT_TRUE(SelectIniFile("other.ini", false));
            }
            // An operation must succeed unless the file that fails is one it needs: with the
            // levels file gone SaveUser still returns true, while LoadEpisode returns false.
            bool expected = !((failing == LEVELS && op.needsLevels) || (failing == USERS && op.needsUsers));
            EXPECT_EQ(op.run(p), expected);
            EXPECT_TRUE(MainIsCurrent()) << CurrentIniFile;
        }
    }
}

}  // namespace
}  // namespace test
