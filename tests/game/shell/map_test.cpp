// The map file and the episode map: loading and saving the zones, the flags by the finished
// episode, and closing through the close button only.
#include "engine/anim/SlideShow.h"
#include "engine/ui/Button.h"
#include "game/effects/CFlare.h"
#include "game/shell/CMap.h"
#include "game/shell/CMapFlag.h"
#include "game/shell/MapZones.h"
#include "platform/win/FileFaults.h"
#include "ShellRig.h"

#include <cerrno>

using namespace shell_test;

namespace {

// Sections count from 0 but loaded zones count from 1: [Zone-0] becomes zone 1 at (110, 470). The
// text is compared byte for byte after a save and after a close, so key order and the lack of
// blank lines are part of what is tested.
const char* const FOUR_ZONES =
    "[Map]\ncountZones=4\n"
    "[Zone-0]\nFlagX=110\nFlagY=470\n"
    "[Zone-1]\nFlagX=240\nFlagY=390\n"
    "[Zone-2]\nFlagX=190\nFlagY=260\n"
    "[Zone-3]\nFlagX=330\nFlagY=180\n";

class Map : public ShellRig {
protected:
    CMap* OpenMap() { return Adopt(new CMap, 0); }
    // The click lands 10 pixels inside the button's top-left corner and is delivered at once. The
    // owner has its message when this returns, but the map is only gone after a further tick.
    void Close(CMap* map) {
        Sprite* ok = map->CloseButton()->GetSprite();
        Click(ok->GetX() + 10, ok->GetY() + 10);
    }
};

TEST_F(Map, LoadsTheZonesAndARoundTripLeavesTheFileAsItWas) {
    WriteData("zell_map.ini", FOUR_ZONES);
    std::vector<MapZone> zones;
    ASSERT_TRUE(LoadMapZones(zones));
    EXPECT_TRUE(MainIsCurrent());
    EXPECT_EQ(zones, (std::vector<MapZone>{{1, 110, 470}, {2, 240, 390}, {3, 190, 260}, {4, 330, 180}}));
    ASSERT_TRUE(SaveMapZones(zones));
    EXPECT_TRUE(MainIsCurrent());
    EXPECT_EQ(ReadData("zell_map.ini"), FOUR_ZONES);

    CMap* map = OpenMap();
    EXPECT_EQ(map->Flags().size(), 4u);
    Close(map);
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{0, 0, 0, 0}}));
    // Closing saves the zones as well, so unchanged zones have to give back the same text.
    EXPECT_EQ(ReadData("zell_map.ini"), FOUR_ZONES);
    Tick(1);
    EXPECT_TRUE(Gone(map));
    MergePendingActors();
}

TEST_F(Map, TheMapFileIsCopiedFromTheProgramFolderOnFirstUse) {
    folder.Write("zell_map.ini", FOUR_ZONES);
    // Checked first, because a file already in the data folder would let the load succeed with no
    // copy made.
    ASSERT_FALSE(DataExists("zell_map.ini"));
    std::vector<MapZone> zones;
    ASSERT_TRUE(LoadMapZones(zones));
    EXPECT_EQ(zones.size(), 4u);
    EXPECT_TRUE(DataExists("zell_map.ini"));
}

TEST_F(Map, FilesThatGiveNoOrPartialZones) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<MapZone> zones;
        // The close rewrites the loaded zones: a key that was absent is added at the end of its
        // section, here FlagX=0 after FlagY=300, and a value out of range is replaced in place.
        std::string afterClose;  // empty: unchanged
    };
    // A count of -4 loads nothing, so [Zone-0] is neither read nor rewritten. Far coordinates are
    // limited to 100000 either way; without that, taking half the flag's width from -2147483648
    // would leave the range of a 32-bit int.
    const Case cases[] = {
        {"no [Map]", "[Other]\nkey=1\n", {}, ""},
        {"a zone without FlagX", "[Map]\ncountZones=1\n[Zone-0]\nFlagY=300\n", {{1, 0, 300}},
         "[Map]\ncountZones=1\n[Zone-0]\nFlagY=300\nFlagX=0\n"},
        {"a negative count", "[Map]\ncountZones=-4\n[Zone-0]\nFlagX=1\nFlagY=2\n", {}, ""},
        {"coordinates far off", "[Map]\ncountZones=1\n[Zone-0]\nFlagX=999999999\nFlagY=-2147483648\n",
         {{1, MAX_MAP_COORDINATE, -MAX_MAP_COORDINATE}}, "[Map]\ncountZones=1\n[Zone-0]\nFlagX=100000\nFlagY=-100000\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole message list is compared below, so the closing message of the previous case
        // must not stay in it.
        owner->messages.clear();
        WriteData("zell_map.ini", c.file);
        CMap* map = OpenMap();
        EXPECT_EQ(map->Zones(), c.zones);
        // Fatal on a mismatch, because the first flag is indexed next.
        ASSERT_EQ(map->Flags().size(), c.zones.size());
        if (!c.zones.empty()) {
            // Centred on its point: the 32 x 48 flag's top-left corner is 16 and 24 off.
            Sprite& flag = map->Flags()[0]->Picture();
            EXPECT_EQ(flag.GetX(), c.zones[0].flagX - 16);
            EXPECT_EQ(flag.GetY(), c.zones[0].flagY - 24);
        }
        Close(map);
        EXPECT_EQ(owner->messages, (std::vector<Msg>{{0, 0, 0, 0}}));
        EXPECT_EQ(ReadData("zell_map.ini"), c.afterClose.empty() ? c.file : c.afterClose);
        Tick(1);
        EXPECT_TRUE(Gone(map));
    }
}

TEST_F(Map, ThousandsOfZonesStopAt99) {
    // No zone sections at all: each of the 99 zones comes from absent keys, which do not end the
    // load.
    WriteData("zell_map.ini", "[Map]\ncountZones=5000\n");
    CMap* map = OpenMap();
    EXPECT_EQ(map->Zones().size(), size_t(MAX_MAP_ZONES));
    EXPECT_EQ(map->Flags().size(), size_t(MAX_MAP_ZONES));
    EXPECT_EQ(map->Zones().back().zone, 99);
    Close(map);
    std::string text = ReadData("zell_map.ini");
    // Zone 99 is the last one loaded and lives in [Zone-98]; the save makes a section for each
    // loaded zone and none beyond.
    EXPECT_NE(text.find("[Zone-98]"), std::string::npos);
    EXPECT_EQ(text.find("[Zone-99]"), std::string::npos);
    EXPECT_NE(text.find("countZones=5000"), std::string::npos) << "the count is never written";
}

// The flags are one write of the map file, and a write that fails says so.
TEST_F(Map, TheFlagsAreOneWriteAndAFailedOneIsNoSuccess) {
    WriteData("zell_map.ini", FOUR_ZONES);
    std::vector<MapZone> zones;
    ASSERT_TRUE(LoadMapZones(zones));
    // Both coordinates of each zone move by one, so a save that stopped partway would differ from
    // the old text and from the new zones alike.
    for (MapZone& z : zones) {
        z.flagX += 1;
        z.flagY += 1;
    }
    ::testing::internal::CaptureStderr();
    // The first write fails as on a full disk. The save has to return false, select the main file
    // again and leave the old text whole.
    platform::InjectFileFault(platform::FileOp::Write, 1, ENOSPC);
    EXPECT_FALSE(SaveMapZones(zones));
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(MainIsCurrent());
    EXPECT_EQ(ReadData("zell_map.ini"), FOUR_ZONES) << "no flag moved";

    platform::ClearFileFaults();
    // The second rename is set to fail. A save that replaced the file once per flag or per key
    // would run into it; one that replaces the file once never gets that far.
    platform::InjectFileFault(platform::FileOp::Rename, 2, EIO);
    EXPECT_TRUE(SaveMapZones(zones));
    std::vector<MapZone> read;
    ASSERT_TRUE(LoadMapZones(read));
    EXPECT_EQ(read, zones) << "every flag moved in the one write";
}

TEST_F(Map, AMapFileThatCannotBeSelected) {
    // A folder under the file's name can be neither selected nor made.
    std::filesystem::create_directories(folder / "data/zell_map.ini");
    // Without this, text cached from an earlier read could answer in place of the folder on disk.
    platform::ForgetIniCache();
    // Filled beforehand, so that a failed load which cleared or overwrote the list would show.
    std::vector<MapZone> zones{{1, 5, 6}};
    EXPECT_FALSE(LoadMapZones(zones));
    EXPECT_EQ(zones, (std::vector<MapZone>{{1, 5, 6}})) << "what was read before stays";
    EXPECT_TRUE(MainIsCurrent());
    ASSERT_FALSE(ProfileMessages().empty());
    EXPECT_EQ(ProfileMessages().back(), "Cant load ini file : zell_map.ini");
    EXPECT_FALSE(SaveMapZones(zones));
    EXPECT_TRUE(MainIsCurrent());

    // The map still opens without its file: it has no flags, and the close button reports as
    // usual.
    CMap* map = OpenMap();
    EXPECT_TRUE(map->Flags().empty());
    Close(map);
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{0, 0, 0, 0}}));
    EXPECT_TRUE(MainIsCurrent());
}

TEST_F(Map, FlagsFollowTheFinishedEpisode) {
    struct Case {
        int lastEpisode;
        std::array<const char*, 4> flags;  // g green, p position, r red
    };
    // Zones up to the last finished episode are green, the next one is the position and the rest
    // are red. With 2 finished, zones 1 and 2 are green, 3 is the position and 4 is red; with 7,
    // no zone is left to be the position.
    const Case cases[] = {{0, {"p", "r", "r", "r"}}, {2, {"g", "g", "p", "r"}}, {7, {"g", "g", "g", "g"}}};
    WriteData("zell_map.ini", FOUR_ZONES);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastEpisode);
        // Set before the map is opened, since each case expects a newly opened map to show it.
        Profile::Instance().LastEpisode = static_cast<uint8_t>(c.lastEpisode);
        CMap* map = OpenMap();
        ASSERT_EQ(map->Flags().size(), 4u);
        for (int i = 0; i < 4; ++i) {
            CMapFlag* flag = map->Flags()[i];
            std::string kind = c.flags[i];
            Pck* expected = kind == "g" ? GetPicMapFlagGreen() : kind == "p" ? GetPicMapFlagPos() : GetPicMapFlagRed();
            EXPECT_EQ(flag->Picture().GetPck(), expected) << "zone " << i + 1;
            EXPECT_EQ(flag->Picture().GetLayer(), 606);
            EXPECT_TRUE(flag->Picture().HasInputZone());
            // The glow belongs to the position flag alone, so the case with four green flags has
            // none.
            EXPECT_EQ(flag->Flare() != nullptr, kind == "p");
            if (CFlare* flare = flag->Flare()) {
                // The 64 x 64 glow centred on the flag's point, two copies on 605.
                EXPECT_EQ(flare->GetX(), flag->GetX() - 32);
                EXPECT_EQ(flare->GetY(), flag->GetY() - 32);
                EXPECT_EQ(flare->Glows().size(), 2u);
                EXPECT_EQ(flare->GetState(), CAbstractFlare::RUNNING);
                EXPECT_EQ(flare->params.alphaMin, 196.0f);
                EXPECT_EQ(flare->params.alphaMax, 255.0f);
                EXPECT_EQ(flare->params.scaleMinRunning, 1.5f);
                EXPECT_EQ(flare->params.scaleMax, 2.0f);
                for (const auto& glow : flare->Glows()) EXPECT_EQ(glow->GetSprite()->GetLayer(), 605);
            }
        }
        Tick(10);
        for (CMapFlag* flag : map->Flags())
            if (CFlare* flare = flag->Flare())
                for (const auto& glow : flare->Glows()) {
                    int a = glow->GetSprite()->GetAlpha();
                    EXPECT_GE(a, 196);
                    EXPECT_LE(a, 255);
                }
        Close(map);
        Tick(1);
        EXPECT_TRUE(Gone(map));
    }
    MergePendingActors();
}

TEST_F(Map, OnlyTheCloseButtonClosesAndOnlyOnce) {
    WriteData("zell_map.ini", FOUR_ZONES);
    CMap* map = OpenMap();
    // Messages sent straight to the map with these tags must not pass for its close button.
    for (int tag : {0, 5, 10}) map->OnMessage(tag, 0, 4, 0);
    Click(400, 300);  // on the map picture
    Click(110, 470);  // on a flag
    EXPECT_TRUE(owner->messages.empty());
    EXPECT_FALSE(map->IsClosed());
    Sprite* ok = map->CloseButton()->GetSprite();
    // The false holds back delivery, so three clicks are waiting when Deliver runs and reach the
    // map together. One closing message has to come out of them.
    for (int i = 0; i < 3; ++i) Click(ok->GetX() + 10, ok->GetY() + 10, false);
    Deliver();
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{0, 0, 0, 0}}));
    Tick(1);
    EXPECT_TRUE(Gone(map));
}

}  // namespace
