// The plate overlay: the pictures of the plate levels, the diagonal flash wave, the turn-over
// of the bonus level and the fly-away at a level's end.

#include "BallFixture.h"
#include "engine/anim/SlideShow.h"
#include "engine/scene/PckSprite.h"
#include "game/field/FieldCloud.h"
#include "game/field/FieldGrid.h"
#include "game/pictures/Pictures.h"

#include <vector>

namespace {

class Cloud : public test::BallFixture {
protected:
    void SetUp() override {
        BallFixture::SetUp();
        LevelDesc& level = Profile::Instance().LevelDesc;
        level.rows = 18;
        level.platescheme = {1, 2, 3, 4, 5};
    }
    FieldCloud& Overlay() { return host->Grid().Cloud(); }
    SlideShow* Plate(CellPos pos) { return Overlay().GetPlatePicture(pos.GetIndex()); }
};

TEST_F(Cloud, LevelsShowTheirSchemePictures) {
    const CellPos pos(2, 5);
    struct Case {
        int level;
        Pck* picture;  // null: no plate picture
    };
    const Case cases[] = {{3, GetPicFieldPlate(4)}, {1, GetPicFieldPlate(2)}, {5, GetPicFieldPlate(5)},
                          {-3, GetPicFieldPlate(1)}, {0, nullptr}, {2, GetPicFieldPlate(3)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Overlay().SetLevel(pos, c.level);
        SlideShow* plate = Plate(pos);
        if (!c.picture) {
            EXPECT_EQ(plate, nullptr);
            continue;
        }
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->GetPckSprite()->GetPck(), c.picture);
        EXPECT_EQ(plate->GetSprite()->GetLayer(), LAYER_FIELD_PLATE);
        EXPECT_EQ(plate->GetSprite()->GetX(), CellScreenX(5));
        EXPECT_EQ(plate->GetSprite()->GetY(), CellScreenY(2));
    }
    // An unchecked scheme entry is used only through the bounded getter.
    Profile::Instance().LevelDesc.platescheme = {1, 2, 3, 4, 900};
    Overlay().SetLevel(pos, 4);
    ASSERT_NE(Plate(pos), nullptr);
    EXPECT_EQ(Plate(pos)->GetPckSprite()->GetPck(), GetPicFieldPlate(5));
}

// A wave from the top-left corner: (0, 0) lights at once, (2, 3) after 15 ticks; each lives
// 80 ticks of light. A new flash on a flashing cell replaces it; a new level ends it.
TEST_F(Cloud, FlashesRunTheirWaveAndRemoveThemselves) {
    const CellPos first(0, 0), later(2, 3), replaced(1, 1), levelled(4, 4);
    Overlay().Flash(first, 2);
    Overlay().Flash(later, 3);
    Overlay().Flash(replaced, 2);
    Overlay().Flash(levelled, 2);
    SlideShow* flash = Overlay().GetFlashPicture(later.GetIndex());
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->GetTag(), later.GetIndex());
    EXPECT_EQ(flash->GetSprite()->GetLayer(), LAYER_FIELD_PLATE_FLASH);
    EXPECT_EQ(flash->GetSprite()->GetAlpha(), 0);
    EXPECT_EQ(flash->GetPckSprite()->GetPck(), GetPicFieldPlateFlash(4));
    rig.Frames(10);
    Overlay().Flash(replaced, 2);
    Overlay().SetLevel(levelled, 2);
    EXPECT_EQ(Overlay().GetFlashPicture(levelled.GetIndex()), nullptr);
    std::vector<int> gone(FIELD_CELLS, -1);
    for (int t = 11; t <= 200; ++t) {
        rig.Frames(1);
        for (CellPos pos : {first, later, replaced})
            if (gone[pos.GetIndex()] < 0 && !Overlay().GetFlashPicture(pos.GetIndex())) gone[pos.GetIndex()] = t;
        if (t == 15) {
            EXPECT_EQ(Overlay().GetFlashPicture(later.GetIndex())->GetSprite()->GetAlpha(), 0);
        }
        if (t == 40) {
            EXPECT_GT(Overlay().GetFlashPicture(later.GetIndex())->GetSprite()->GetAlpha(), 0);
        }
    }
    EXPECT_EQ(gone[first.GetIndex()], 80);
    EXPECT_EQ(gone[later.GetIndex()], 95);
    EXPECT_EQ(gone[replaced.GetIndex()], 10 + 6 + 80);
}

// The bonus level's turn: the plate narrows to nothing and widens again mirrored.
TEST_F(Cloud, PulseEndsMirrored) {
    Profile::Instance().LevelDesc.scalefactor = 48;
    const CellPos pos(1, 1);
    Overlay().SetLevel(pos, 1);
    Overlay().Pulse();
    rig.Frames(20);
    EXPECT_NEAR(Plate(pos)->GetSprite()->GetProperties().scaleX, 0.0f, 1e-5f);
    rig.Frames(20);
    EXPECT_FLOAT_EQ(Plate(pos)->GetSprite()->GetProperties().scaleX, -0.75f);
    EXPECT_FLOAT_EQ(Plate(pos)->GetSprite()->GetProperties().scaleY, 0.75f);
}

// Plates spanning columns 2..9 and rows 0..5 fly from the centre (392, 200): plate (0, 2),
// 273 pixels away, waits 23 ticks and goes to (-63, -125), turning twice on the way.
TEST_F(Cloud, FlyAwayFromTheCentreOfThePlates) {
    const CellPos corner(0, 2);
    for (CellPos pos : {corner, CellPos(5, 9), CellPos(0, 9), CellPos(3, 5)}) Overlay().SetLevel(pos, 1);
    Overlay().Flash(CellPos(3, 5), 1);
    Overlay().FlyAway();
    EXPECT_EQ(Overlay().GetFlashPicture(CellPos(3, 5).GetIndex()), nullptr);
    Sprite* sprite = Plate(corner)->GetSprite();
    // The move's first step stands on its start, so a wait of 23 first shows at tick 25.
    rig.Frames(24);
    EXPECT_EQ(sprite->GetX(), 169);
    EXPECT_EQ(sprite->GetY(), 41);
    rig.Frames(1);
    EXPECT_NE(sprite->GetX(), 169);
    rig.Frames(38);
    EXPECT_EQ(sprite->GetX(), -63);
    EXPECT_EQ(sprite->GetY(), -125);
    EXPECT_NEAR(sprite->GetProperties().angle, 4 * 3.14159265f, 1e-3f);
    EXPECT_EQ(Plate(corner)->GetPckSprite()->GetPck(), nullptr);
    EXPECT_NE(Plate(CellPos(3, 5))->GetPckSprite()->GetPck(), nullptr);  // nearer: still waiting
}

// Plates 500 pixels or more from the centre would get a wait of 0 or less, which never ends:
// they leave at once. A plate right at the centre flies straight up after the longest wait.
TEST_F(Cloud, FarAndCentralPlatesFlyToo) {
    struct Case {
        int scalefactor;
        std::vector<CellPos> plates;
        CellPos watched;
        int wait, x, y;
    };
    const Case cases[] = {
        {64, {CellPos(0, 0), CellPos(17, 21)}, CellPos(0, 0), 1, 712 - 435, 584 - 352},
        {63, {CellPos(1, 1)}, CellPos(1, 1), 50, 104, 104 - 560},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scalefactor);
        Profile::Instance().LevelDesc.scalefactor = c.scalefactor;
        for (int i = 0; i < FIELD_CELLS; ++i) Overlay().SetLevel(CellPos(i / 22, i % 22, 18), 0);
        for (CellPos pos : c.plates) Overlay().SetLevel(pos, 2);
        Overlay().FlyAway();
        rig.Frames(c.wait + 40);
        Sprite* sprite = Plate(c.watched)->GetSprite();
        EXPECT_EQ(sprite->GetX(), c.x);
        EXPECT_EQ(sprite->GetY(), c.y);
        EXPECT_EQ(Plate(c.watched)->GetPckSprite()->GetPck(), nullptr);
        EXPECT_TRUE(Plate(c.watched)->IsIdle());
    }
}

}  // namespace
