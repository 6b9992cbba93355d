// The thrower: the row slot of the pointer, the throw picture, the smoke trail's puffs, the
// ball that stays put during a shot, the report to the owner, the front border's click and the
// ball kept in the users file.

#include "BallFixture.h"
#include "engine/anim/SlideShow.h"
#include "engine/anim/SlideShowFX.h"
#include "engine/app/Settings.h"
#include "engine/input/InputZone.h"
#include "engine/scene/FXSprite.h"
#include "engine/scene/PckSprite.h"
#include "game/field/PlatformShoot.h"
#include "game/pictures/Pictures.h"
#include "game/play/GameMessages.h"

#include <string>
#include <vector>

namespace {

using Message = test::FieldTestHost::Message;

class Thrower : public test::BallFixture {
protected:
    PlatformShoot* MakeThrower(int colour = 2) {
        auto* shooter = new PlatformShoot;
        shooter->Init();
        shooter->ShowBall();
        shooter->SetBallColor(colour);
        return shooter;
    }
    // The pointer at (x, y), followed by the thrower in the next frame.
    void PointAt(int x, int y) {
        rig.MoveTo(x, y);
        rig.Frames(1);
    }
};

TEST_F(Thrower, RowSlotsAndThrowPictureFollowThePointer) {
    struct Slot {
        int y, slot;
    };
    for (const Slot& s : {Slot{41, 0}, Slot{76, 0}, Slot{126, 0}, Slot{127, 1}, Slot{176, 1}, Slot{477, 8}, Slot{590, 8}})
        EXPECT_EQ(PlatformShoot::SlotOf(s.y), s.slot) << s.y;

    struct Throw {
        int y, slot;
        Pck* picture;
    };
    const Throw throws[] = {{101, 0, GetPicZelUp()}, {102, 0, GetPicZelDown()}, {151, 1, GetPicZelUp()},
                            {152, 1, GetPicZelDown()}, {560, 8, GetPicZelDown()}};
    for (const Throw& t : throws) {
        SCOPED_TRACE(t.y);
        PlatformShoot* shooter = MakeThrower();
        PointAt(500, t.y);
        shooter->Shoot(CellScreenX(3), CellScreenY(2), 4, 0);
        SlideShow* animation = shooter->GetThrowAnimation();
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(animation->GetPckSprite()->GetPck(), t.picture);
        EXPECT_EQ(animation->GetSprite()->GetX(), 679);
        EXPECT_EQ(animation->GetSprite()->GetY(), 59 + 50 * t.slot);
        EXPECT_EQ(animation->GetSprite()->GetLayer(), SHOOTER_MARKER_LAYER);
        for (int i = 0; i < SHOOTER_SLOTS; ++i) EXPECT_EQ(shooter->GetMarker(i).IsVisible(), i != t.slot) << i;
        // A second shot while the throw runs makes no second one.
        shooter->Shoot(CellScreenX(3), CellScreenY(2), 4, 0);
        EXPECT_EQ(shooter->GetThrowAnimation(), animation);
        rig.Frames(7);
        EXPECT_EQ(shooter->GetThrowAnimation(), nullptr);
        EXPECT_TRUE(shooter->GetMarker(t.slot).IsVisible());
        shooter->Kill();
        rig.Frames(20);
    }
}

// Cell (2, 3) at full scale, shot with the pointer at y 300 (slot 4): the trail runs from
// (699, 302) to the cell's centre (265, 201), the puffs spaced 1/120 of it.
TEST_F(Thrower, SmokePuffsRunSideBySideTowardTheCell) {
    PlatformShoot* shooter = MakeThrower();
    PointAt(500, 300);
    shooter->Shoot(CellScreenX(3), CellScreenY(2), 4, 0);
    struct Puff {
        int i, x0, y0, x1, y1;
    };
    const Puff puffs[] = {{0, 699, 302, 301, 209}, {9, 667, 295, 268, 201}};
    for (const Puff& p : puffs) {
        FXSprite* fx = shooter->GetPuff(p.i)->GetFXSprite();
        EXPECT_EQ(fx->GetX(), p.x0) << p.i;
        EXPECT_EQ(fx->GetY(), p.y0) << p.i;
        EXPECT_EQ(fx->GetLayer(), SHOOTER_PUFF_LAYER);
        ASSERT_FALSE(fx->Emitters().empty());
        for (const auto& e : fx->Emitters()) EXPECT_TRUE(e->IsEnabled());
    }
    rig.Frames(12);
    for (const Puff& p : puffs) {
        FXSprite* fx = shooter->GetPuff(p.i)->GetFXSprite();
        EXPECT_EQ(fx->GetX(), p.x1) << p.i;
        EXPECT_EQ(fx->GetY(), p.y1) << p.i;
    }
    // The report clears the smoke.
    rig.Frames(2);
    for (int i = 0; i < SHOOTER_PUFFS; ++i)
        for (const auto& e : shooter->GetPuff(i)->GetFXSprite()->Emitters()) EXPECT_FALSE(e->IsEnabled()) << i;
}

TEST_F(Thrower, EmptyBallMakesNoSmoke) {
    PlatformShoot* shooter = MakeThrower(BALL_EMPTY);
    PointAt(500, 300);
    shooter->Shoot(CellScreenX(3), CellScreenY(2), 4, 0);
    for (int i = 0; i < SHOOTER_PUFFS; ++i) {
        EXPECT_TRUE(shooter->GetPuff(i)->GetFXSprite()->Emitters().empty()) << i;
        EXPECT_TRUE(shooter->GetPuff(i)->IsIdle()) << i;
    }
    EXPECT_TRUE(shooter->IsShooting());
}

// During the 12 ticks of a shot neither the ball nor the cursor follow the pointer; the ball
// comes back to where the pointer was at the click, with the cell's colour and bonus, and the
// thrower reports (0, 1, 999) to its owner.
TEST_F(Thrower, ShotHoldsTheBallAndReportsToTheOwner) {
    PlatformShoot* shooter = MakeThrower(2);
    PointAt(500, 300);
    Sprite* cursor = shooter->GetCursor()->GetSprite();
    EXPECT_FLOAT_EQ(cursor->GetXF(), 516 - 7);
    EXPECT_FLOAT_EQ(cursor->GetYF(), 316 - 7);
    EXPECT_EQ(shooter->GetBallX(), 516);
    EXPECT_EQ(shooter->GetBallY(), 316);
    host->messages.clear();
    shooter->Shoot(CellScreenX(3), CellScreenY(2), 4, 6);
    rig.MoveTo(200, 450);
    int reportedAt = -1;
    for (int t = 1; t <= 14 && reportedAt < 0; ++t) {
        rig.Frames(1);
        if (!host->messages.empty()) {
            reportedAt = t;
            break;
        }
        EXPECT_EQ(shooter->GetFollowedY(), 300) << t;
        EXPECT_FLOAT_EQ(cursor->GetXF(), 516 - 7) << t;
        EXPECT_FLOAT_EQ(cursor->GetYF(), 316 - 7) << t;
    }
    EXPECT_EQ(reportedAt, 12);
    EXPECT_EQ(host->messages, (std::vector<Message>{{TAG_SHOOTER, 0, 1, SHOOTER_REPORT_VALUE}}));
    EXPECT_FALSE(shooter->IsShooting());
    EXPECT_EQ(shooter->GetBall().GetColor(), 4);
    EXPECT_EQ(shooter->GetBall().GetBonus(), 6);
    rig.Frames(1);
    EXPECT_EQ(shooter->GetBall().GetSprite()->GetX(), 216);
    EXPECT_EQ(shooter->GetBall().GetSprite()->GetY(), 466);
    EXPECT_FLOAT_EQ(cursor->GetXF(), 216 - 7);

    // At half scale the cursor sits 3.5 pixels in and is drawn at half size.
    Profile::Instance().LevelDesc.scalefactor = 32;
    rig.Frames(1);
    EXPECT_FLOAT_EQ(cursor->GetXF(), 216 - 3.5f);
    EXPECT_FLOAT_EQ(cursor->GetProperties().scaleX, 0.5f);
}

TEST_F(Thrower, FrontBorderClickSkipsTheSplashAndEveryEventIsTaken) {
    PlatformShoot* shooter = MakeThrower();
    EXPECT_EQ(shooter->OnMouse(InputZoneFlags::ENTER, 1000), 1);
    EXPECT_EQ(shooter->OnMouse(InputZoneFlags::RIGHT_UP, 1000), 1);
    EXPECT_EQ(host->skips, 0);
    EXPECT_EQ(shooter->OnMouse(InputZoneFlags::LEFT_UP, 1000), 1);
    EXPECT_EQ(host->skips, 1);
}

TEST_F(Thrower, BallIsKeptInTheUsersFile) {
    ASSERT_TRUE(Profile::Instance().SelectUsersIni());
    Profile::Instance().LastActiveUser = 1;
    PlatformShoot* shooter = MakeThrower(3);
    shooter->SetBallBonus(5);
    shooter->Save();
    EXPECT_EQ(ReadIniString("User1", "Game_balltoshoot_c", ""), "3");
    EXPECT_EQ(ReadIniString("User1", "Game_balltoshoot_b", ""), "5");
    EXPECT_EQ(ReadIniString("User0", "Game_balltoshoot_c", "none"), "none");

    struct Case {
        const char* colour;
        const char* bonus;
        int wantColour, wantBonus;
    };
    const Case cases[] = {
        {"3", "5", 3, 5},
        {"10", "0", BALL_EMPTY, 0},
        {"11", "5", BALL_EMPTY, 5},   // beyond the picture layers
        {"-2", "5", BALL_EMPTY, 5},
        {"1", "21", 1, 0},            // beyond the bonus tables
        {"1", "x", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        WriteIniString("User1", "Game_balltoshoot_c", c.colour);
        WriteIniString("User1", "Game_balltoshoot_b", c.bonus);
        auto* loaded = new PlatformShoot;
        loaded->Load();
        EXPECT_EQ(loaded->GetBall().GetColor(), c.wantColour);
        EXPECT_EQ(loaded->GetBall().GetBonus(), c.wantBonus);
        loaded->Kill();
    }
    // Nothing saved: colour 0, no bonus.
    Profile::Instance().LastActiveUser = 4;
    auto* fresh = new PlatformShoot;
    fresh->Load();
    EXPECT_EQ(fresh->GetBall().GetColor(), 0);
    EXPECT_EQ(fresh->GetBall().GetBonus(), 0);
    ASSERT_TRUE(Profile::Instance().SelectMainIni());
}

}  // namespace
