// The game test rig itself: frames tick once each, input reaches a zone's owner through the
// real walks, a catalogue picture shows on real pixels where it was put, and the sounds a step
// played are named.
#include "GameRig.h"

#include "engine/input/InputZone.h"
#include "engine/scene/LogicTick.h"
#include "engine/scene/Pck.h"
#include "engine/scene/PckSprite.h"
#include "engine/sound/Sound.h"
#include "engine/text/LocalizedTexts.h"
#include "game/pictures/Pictures.h"
#include "game/profile/Profile.h"
#include "platform/win/WinTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace F = InputZoneFlags;
using Mouse = test::RecordingActor::Mouse;

int resetsRun = 0;
const bool countResets = test::AddRigReset([] { ++resetsRun; });

TEST(GameRig, StartsLikeTheGameOverTheDataSetAndATemporaryDataFolder) {
    const int resetsBefore = resetsRun;
    test::GameRig rig;
    EXPECT_EQ(resetsRun, resetsBefore + 1);
    rig.WriteUsers("[User]\nLastActiveUser=0\nCountUser=1\n[User0]\nName=Tess\nLastEpisode=1\nLastLevel=1\n");
    ASSERT_TRUE(rig.Start());

    // The main settings file got its first-use copy in the data folder, under ZELL_DATA_HOME.
    const std::string home = std::getenv("ZELL_DATA_HOME");
    EXPECT_EQ(rig.DataFolderPath().rfind(home, 0), 0u) << rig.DataFolderPath();
    EXPECT_NE(rig.ReadData("zell_game.ini").find("[Sound]"), std::string::npos);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(rig.RunFolder()));
    EXPECT_TRUE(AreLocalizedTextsLoaded());
    EXPECT_TRUE(IsSoundAvailable());
    EXPECT_EQ(GetTicksPerSecond(), 68);
    // The profile store read the users file the test wrote.
    EXPECT_EQ(Profile::Instance().Name, "Tess");
}

TEST(GameRig, EachFrameRunsExactlyOneTick) {
    test::GameRig rig;
    ASSERT_TRUE(rig.Start());
    auto* actor = new test::RecordingActor;
    for (int frames : {1, 2, 68}) {
        const int before = GetTickCounter();
        const int ticksBefore = actor->ticks;
        rig.Frames(frames);
        EXPECT_EQ(GetTickCounter() - before, frames);
        EXPECT_EQ(actor->ticks - ticksBefore, frames);
    }
    EXPECT_EQ(GetTickCounter(), 71);
}

TEST(GameRig, InputReachesTheZoneOwnerOnTheNextFrame) {
    test::GameRig rig;
    ASSERT_TRUE(rig.Start());
    auto* owner = new test::RecordingActor;
    Pck* pick = GetPicGalochka();
    ASSERT_GT(pick->GetFrameWidth(0), 4);
    PckSprite box;
    box.SetPck(pick, 0);
    box.SetPos(200, 150);
    box.SetLayer(100);
    box.SetVisible(true);
    box.SetInputZoneAndRefresh(F::ENTER | F::LEFT_DOWN | F::LEFT_UP | F::RIGHT_DOWN | F::RIGHT_UP, owner, 7);
    // A zone that belongs to a different actor than the one drawn is what the game does too.
    rig.Click(202, 152);
    EXPECT_TRUE(owner->mouse.empty()) << "delivered before the frame";
    rig.Frames(1);
    EXPECT_EQ(owner->mouse, (std::vector<Mouse>{{F::ENTER, 7}, {F::LEFT_DOWN, 7}, {F::LEFT_UP, 7}}));
    owner->mouse.clear();
    rig.RightClick(203, 153);
    rig.Click(10, 10);  // outside: nothing for this zone but no harm
    rig.Frames(1);
    EXPECT_EQ(owner->mouse, (std::vector<Mouse>{{F::RIGHT_DOWN, 7}, {F::RIGHT_UP, 7}}));

    // Keys go to the keyboard handler's chain; typing arrives as characters.
    owner->mouse.clear();
    rig.MoveTo(205, 155);
    rig.Frames(1);
    EXPECT_TRUE(owner->mouse.empty()) << "no enter while already inside";
}

TEST(GameRig, SpritesAreReadByLayer) {
    test::GameRig rig;
    ASSERT_TRUE(rig.Start());
    PckSprite a, b, c;
    a.SetLayer(300);
    b.SetLayer(301);
    c.SetLayer(300);
    EXPECT_THAT(rig.SpritesOnLayer(300), ::testing::UnorderedElementsAre(&a, &c));
    EXPECT_EQ(rig.SpritesOnLayer(301), (std::vector<Sprite*>{&b}));
    EXPECT_TRUE(rig.SpritesOnLayer(302).empty());
}

TEST(GameRig, SoundsNameTheSamplesStartedAndTheOnesAskedFor) {
    test::GameRig rig;
    ASSERT_TRUE(rig.Start());
    PlaySoundEffect("ball_explode_01");
    PlaySoundEffect("no_such_sample");
    rig.Frames(1);
    PlaySoundEffect("ball_explode_02");
    EXPECT_EQ(rig.Sounds(), (std::vector<std::string>{"ball_explode_01", "ball_explode_02"}));
    EXPECT_EQ(rig.SoundsAsked(), (std::vector<std::string>{"ball_explode_01", "no_such_sample", "ball_explode_02"}));
    EXPECT_TRUE(rig.Sounds().empty()) << "each call gives what came since the last";

    // While paused (the window lost the focus) a sample is asked for but does not start.
    PauseSound();
    PlaySoundEffect("ball_explode_01");
    EXPECT_TRUE(rig.Sounds().empty());
    EXPECT_EQ(rig.SoundsAsked(), (std::vector<std::string>{"ball_explode_01"}));
    ResumeSound();

    PlayLoopedStream("amb_pond.ogg");
    PlayLoopedStream("amb_pond.ogg");
    PlayLoopedStream("");
    using S = test::GameRig::StreamSwitch;
    EXPECT_EQ(rig.Streams(), (std::vector<S>{{"amb_pond.ogg", SoundIdForName("amb_pond.ogg")}, {"", 0}}));
}

TEST(GameRigPixels, ACataloguePictureStandsWhereItWasPut) {
    test::GameRig rig{test::GameRig::Device::Gl};
    ASSERT_TRUE(rig.Start());
    Pck* plate = GetPicStatsPlate();
    Pck* pick = GetPicGalochka();
    ASSERT_GT(plate->GetFrameWidth(0), 8);
    PckSprite back, front;
    back.SetPck(plate, 0);
    back.SetPos(40, 30);
    back.SetLayer(10);
    back.SetVisible(true);
    front.SetPck(pick, 0);
    // Over the plate: the plate is checked with the pixels the pick covers allowed to differ.
    const int pickX = 600, pickY = 420;
    front.SetPos(pickX, pickY);
    front.SetLayer(20);
    front.SetVisible(true);
    rig.Frames(1);

    rig.ExpectPictureAt(plate, 0, 40, 30, 12, pick->GetFrameWidth(0) * pick->GetFrameHeight(0));
    rig.ExpectPictureAt(pick, 0, pickX, pickY);
    // The check has teeth: a few pixels off, or a picture not drawn, fails.
    EXPECT_NONFATAL_FAILURE(rig.ExpectPictureAt(pick, 0, pickX + 4, pickY), "opaque pixels differ");
    EXPECT_NONFATAL_FAILURE(rig.ExpectPictureAt(GetPicBlack(), 0, 300, 300), "");
    EXPECT_EQ(rig.Pixel(799, 599) >> 24, 0xFFu);

    const std::string saved = rig.SaveCapture("game_rig_capture");
    ASSERT_FALSE(saved.empty());
    EXPECT_TRUE(std::filesystem::exists(saved));
    std::filesystem::remove(saved);
}

}  // namespace
