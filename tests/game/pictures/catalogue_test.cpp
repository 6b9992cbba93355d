// The named-picture catalogue: names built from bounded arguments, one pack per slot, load
// parameters, missing files not retried, the preload groups, and the generated data set
// holding a picture for every name the catalogue can ask for.
#include "engine/scene/Pck.h"
#include "game/pictures/Pictures.h"
#include "GameRig.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The file the pack was read from, without the folder and extension.
std::string NameOf(Pck* pck) {
    // A null pack gives an empty name, so a getter that returns nothing shows up as a name
    // mismatch rather than a crash.
    std::string n = pck ? pck->GetName() : std::string();
    const std::string folder = Pck::PicturesFolder() + "/";
    // rfind with position 0 tests the prefix only; a name outside the pictures folder keeps its
    // full path.
    if (n.rfind(folder, 0) == 0) n = n.substr(folder.size());
    return n.substr(0, n.rfind('.'));
}

class Catalogue : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test asks for pictures on a rig
    // that did not start.
    void SetUp() override { ASSERT_TRUE(rig.Start()); }
    test::GameRig rig;
};

TEST_F(Catalogue, NamesComeFromTheBoundedArgument) {
    struct Case {
        Pck* pck;
        const char* name;
    };
    // Arguments past the range stop at its ends: plate 0 gives 01 and plate 9 gives 05. The second
    // argument of GetPicEyes counts from zero, so (9, 2) ends in 07_03.
    const Case cases[] = {
        {GetPicMessage(30), "messages//msg_bonusgame_points"},
        {GetPicMessage(-1), "messages//msg_level"},
        {GetPicFieldPlate(0), "field_objects//field_plate01"},
        {GetPicFieldPlate(9), "field_objects//field_plate05"},
        {GetPicFieldObject(7), "field_objects//object//object07"},
        {GetPicFieldObject(51), "field_objects//object//object50"},
        {GetPicEyes(9, 2), "bkg//eyes//07_03"},
        {GetPicFonObject(0, 12), "bkg//fon_01//01_object_10"},
        {GetPicAvatar(7), "avatars//avatar_01"},
        {GetPicAvatar(30), "avatars//avatar_18"},
        {GetPicLoadingLine(2), "title//loading_line02"},
        {GetPicComix(1), "bkg//comix_1"},
        {GetPicBack(0), "bkg//back_01_back"},
        {GetPicButton(1), "menu//Buttons_m_HiScores"},
        {GetPicButton(40), "menu//Buttons_s_next_stage"},
        {GetPicProfileButton(-3), "menu//profile//button_rename"},
        {GetPicEyes(0, 9), "bkg//eyes//01_05"},
        {GetPicMenuFieldB(), "_mo_menu_FIELDB"},
        {GetPicFrontBorder(), "bkg//front_border"},
    };
    for (const Case& c : cases) {
        std::string want = c.name;
        // Both sides are reduced to single slashes, so only the path itself is compared. Each pass
        // shortens the string by one and searches from the start again, so a run of three slashes
        // also shrinks to one.
        for (size_t p; (p = want.find("//")) != std::string::npos;) want.replace(p, 2, "/");
        std::string got = NameOf(c.pck);
        for (size_t p; (p = got.find("//")) != std::string::npos;) got.replace(p, 2, "/");
        EXPECT_EQ(got, want) << c.name;
    }
}

TEST_F(Catalogue, BoundedDuplicatesAreOnePackAndAvatarZeroIsNone) {
    // These compare pointers, not names: two arguments bounded to the same picture must share one
    // pack.
    EXPECT_EQ(GetPicFieldPlate(0), GetPicFieldPlate(1));
    EXPECT_EQ(GetPicMessage(99), GetPicMessage(25));
    EXPECT_EQ(GetPicButton(32), GetPicButton(31));
    EXPECT_EQ(GetPicCursor(), GetPicCursor());
    // Avatars are bounded at the top only; zero and below give null, which callers have to expect.
    EXPECT_EQ(GetPicAvatar(0), nullptr);
    EXPECT_EQ(GetPicAvatar(-4), nullptr);
}

TEST_F(Catalogue, FrameLayoutsOfThePicturesThatHaveThem) {
    EXPECT_EQ(GetFont1()->GetFrameCount(), 256);
    EXPECT_EQ(GetPicLevelNo()->GetFrameCount(), 10);
    EXPECT_EQ(GetPicZelUp()->GetFrameCount(), 5);
    EXPECT_EQ(GetPicZelDown()->GetFrameCount(), 6);
    EXPECT_EQ(GetPicFrame()->GetFrameCount(), 9);
    EXPECT_EQ(GetPicSmallRamka()->GetFrameCount(), 9);
    EXPECT_EQ(GetPicButton(0)->GetFrameCount(), 3);
    EXPECT_EQ(GetPicProfileButton(2)->GetFrameCount(), 3);
    EXPECT_EQ(GetPicGalochka()->GetFrameCount(), 2);
}

TEST_F(Catalogue, GroupsLoadWhatTheyNameAndNothingLazy) {
    // Numbers that name no group go first, while nothing is loaded yet; after the real groups a
    // stray load could not be told apart.
    for (int g : {-1, 11, 15}) PreloadPictures(g);
    for (const std::string& n : pictures::AllNames()) EXPECT_FALSE(pictures::IsLoaded(n)) << n;
    for (int g = 0; g <= 15; ++g) PreloadPictures(g);
    for (const std::string& n : pictures::AllNames()) {
        // The cursor's state after the preload is deliberately not pinned.
        if (n == "_cursor") continue;
        EXPECT_EQ(pictures::IsLoaded(n), !pictures::IsLazy(n)) << n;
    }
}

TEST_F(Catalogue, GroupZeroTrimsAFontFetchedBeforeItInPlace) {
    // Fetching the font first fills its slot untrimmed. The preload must then narrow that same
    // pack, so that pointers taken earlier stay valid.
    Pck* font = GetFont1();
    int before = font->GetFrameWidth('i');
    PreloadPictures(0);
    EXPECT_EQ(GetFont1(), font);
    EXPECT_LT(font->GetFrameWidth('i'), before);
}

TEST_F(Catalogue, AMissingPictureFillsItsSlotForGood) {
    std::filesystem::path moved = std::filesystem::path(rig.DataFolderPath()) / "pic";
    Pck::SetPicturesFolder(moved.string());  // a folder with no pictures at all
    Pck* first = GetPicMap();
    // A failed load still yields a pack, one with zero width, so null is not the sign of a missing
    // file.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetImageWidth(), 0u);
    // With the usual folder back, a second request must still return the empty pack from the slot
    // instead of reading again.
    Pck::SetPicturesFolder("./pic/");
    EXPECT_EQ(GetPicMap(), first);
    EXPECT_EQ(GetPicMap()->GetImageWidth(), 0u);
}

// This one needs no rig: it only looks on disk, in the build's run folder, where one file with any
// of the four extensions is enough for a name.
TEST(CatalogueData, TheDataSetHoldsAPictureForEveryName) {
    const std::string pic = std::string(ZELL_BINARY_DIR) + "/run/pic/";
    std::vector<std::string> names = pictures::AllNames();
    // Adding or removing a catalogue name means changing this count too.
    EXPECT_EQ(names.size(), 345u);
    for (std::string n : names) {
        for (size_t p; (p = n.find("//")) != std::string::npos;) n.replace(p, 2, "/");
        bool found = false;
        for (const char* ext : {".dds", ".png", ".jpg", ".tga"}) found = found || std::filesystem::exists(pic + n + ext);
        EXPECT_TRUE(found) << n;
    }
}

}  // namespace
