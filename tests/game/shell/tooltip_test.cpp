// The tile frame and the tip pop-up in both forms: layout, placement beside a point, fades,
// results and the report that comes once.
#include "engine/anim/SlideShow.h"
#include "engine/scene/PckSprite.h"
#include "engine/scene/TextLabelEx.h"
#include "engine/ui/Button.h"
#include "game/shell/TileFrame.h"
#include "game/shell/ToolTip.h"
#include "ShellRig.h"

using namespace shell_test;

namespace {

// Tip 501: 10 x 4 tiles (300 x 150) centred at (400, 300), the 56-pixel avatar 7, OK and
// Cancel. Tip 502 has no buttons; 503 a single button; 504 and 505 an avatar below 1 and one
// beyond the family.
const char* const TIPS =
    "[Tip501]\nx=400\ny=300\nw=10\nh=4\navatar=7\nbuttontype=2\n"
    "tl0=Row piece\ntl0colors=255 220 90\ntl1=Also breaks\ntl2=the stones.\n"
    "[Tip502]\nx=400\ny=300\nw=10\nh=4\navatar=0\nbuttontype=0\ntl0=No buttons\n"
    "[Tip503]\nx=200\ny=200\nw=12\nh=3\navatar=3\nbuttontype=1\ntl0=One button\n"
    "[Tip504]\nx=400\ny=300\nw=10\nh=4\navatar=-5\nbuttontype=1\ntl0=Below one\n"
    "[Tip505]\nx=400\ny=300\nw=10\nh=4\navatar=99\nbuttontype=1\ntl0=Beyond\n"
    // Edited far off the screen, both ways.
    "[Tip521]\nx=400\ny=-2147483648\nw=10\nh=4\nbuttontype=2\ntl0=Hostile\n"
    "[Tip522]\nx=-2147483648\ny=-2147483648\nw=10\nh=4\nbuttontype=2\ntl0=Hostile\n"
    "[Tip523]\nx=2147483647\ny=2147483647\nw=10\nh=4\nbuttontype=1\ntl0=Hostile\n"
    "[Tip524]\nx=-7\ny=601\nw=30\nh=22\nbuttontype=1\ntl0=Hostile\n";

// Fixture for both forms of the pop-up. Tips come from numbered sections of the main text,
// level-start messages from the shared profile. A test builds one, drives it with ticks and
// clicks, then reads what arrived in `owner->messages`, where the third field of a message is the
// result.
class Tips : public ShellRig {
public:
    // The tip sections go after the rig's own text, so a test picks its layout by section number
    // alone.
    std::string MainText() const override { return std::string(MAIN_TEXT) + TIPS; }

    // Layer 1000 is the base that later checks count from: background on 1000, frame tiles on
    // 1001, text, avatar and buttons on 1002. Leaving x and y at -1 keeps the centre given in the
    // tip's section; a real point places the tip beside it instead.
    ToolTip* Tip(int tip, int x = -1, int y = -1) { return Adopt(new ToolTip(1000, tip, x, y), 0); }
    // The constructor with only a layer takes its text from the profile's level description, so
    // that must be filled in first. The line count is written even for an empty list; otherwise
    // the lines of an earlier call would still count.
    ToolTip* LevelStart(std::vector<std::string> lines, int avatar = 0) {
        LevelDesc& level = Profile::Instance().LevelDesc;
        level.tiplines = static_cast<uint8_t>(lines.size());
        for (size_t i = 0; i < lines.size(); ++i) level.tipstring[i] = lines[i];
        level.tipavatar = static_cast<uint8_t>(avatar);
        return Adopt(new ToolTip(520), 0);
    }
    static std::pair<int, int> Pos(Sprite* s) { return {s->GetX(), s->GetY()}; }
    // Aims 5 pixels inside the sprite's top-left corner. With `deliver` false the click is left
    // waiting, so several can be queued and handed over by a single Deliver().
    void ClickOn(Button* b, bool deliver = true) {
        Sprite* s = b->GetSprite();
        Click(s->GetX() + 5, s->GetY() + 5, deliver);
    }
    // Ticks until the owner has its first report, at most `limit`; the count, or -1.
    int TicksUntilReport(int limit = 100) {
        const size_t before = 0;
        for (int t = 0; t < limit; ++t) {
            if (owner->messages.size() > before) return t;
            Tick(1);
        }
        // Catches a report that came on the very last tick, which the loop leaves without looking
        // at.
        return owner->messages.size() > before ? limit : -1;
    }
};

// The arguments are x, y, rows, columns. For 4 rows and 10 columns the sprites are 4 corners, 2 x
// 4 row edges, 2 x 10 column edges and the background, 33 in all, in that order. The tests index
// this list directly, so a change of order breaks them.
TEST_F(Tips, TileFrameLaysOutItsTilesRowsBeforeColumns) {
    TileFrame frame(0, 0, 4, 10);
    const auto& s = frame.Sprites();
    ASSERT_EQ(s.size(), 33u);
    EXPECT_EQ(Pos(s[0]), std::make_pair(0, 0));
    // With 25-pixel tiles the right edge starts at 25 + 10 x 25 = 275 and the bottom edge at 25 +
    // 4 x 25 = 125.
    EXPECT_EQ(Pos(s[1]), std::make_pair(275, 0));
    EXPECT_EQ(Pos(s[2]), std::make_pair(0, 125));
    EXPECT_EQ(Pos(s[3]), std::make_pair(275, 125));
    const int cornerFrames[4] = {0, 2, 6, 8};
    for (int c = 0; c < 4; ++c) EXPECT_EQ(s[c]->GetFrame(), cornerFrames[c]);
    // Row edges: left and right of each of the 4 rows; then the top and bottom of 10 columns.
    EXPECT_EQ(Pos(s[4]), std::make_pair(0, 25));
    EXPECT_EQ(s[4]->GetFrame(), 3);
    // Sprite 11 is the right edge of the last row: 4 + 2 x 3 + 1, at y = 25 + 3 x 25 = 100.
    EXPECT_EQ(Pos(s[11]), std::make_pair(275, 100));
    EXPECT_EQ(s[11]->GetFrame(), 5);
    EXPECT_EQ(Pos(s[12]), std::make_pair(25, 0));
    EXPECT_EQ(s[12]->GetFrame(), 1);
    // Sprite 31 is the bottom edge of the last column: 12 + 2 x 9 + 1, at x = 25 + 9 x 25 = 250.
    EXPECT_EQ(Pos(s[31]), std::make_pair(250, 125));
    EXPECT_EQ(s[31]->GetFrame(), 7);
    PckSprite* bg = frame.Background();
    ASSERT_EQ(bg, s.back());
    EXPECT_EQ(bg->GetPck(), GetPicTransparent());
    EXPECT_EQ(Pos(bg), std::make_pair(14, 12));
    // An inset of 14 at the sides and 12 above and below leaves 272 x 126 of the 300 x 150 frame.
    // These scales give just that for a picture 32 pixels square: 8.5 x 32 and 3.9375 x 32.
    EXPECT_FLOAT_EQ(bg->GetProperties().scaleX, 8.5f);
    EXPECT_FLOAT_EQ(bg->GetProperties().scaleY, 3.9375f);
    EXPECT_EQ(s[0]->GetLayer(), 510);
    EXPECT_EQ(bg->GetLayer(), 500);
    EXPECT_EQ(TileFrame::WidthFor(10), 300);
    EXPECT_EQ(TileFrame::HeightFor(4), 150);

    frame.SetLayer(1000);
    // The background is last in the list and stays on the layer given, one below the tiles; the
    // bound `i + 1` leaves it out.
    for (size_t i = 0; i + 1 < s.size(); ++i) EXPECT_EQ(s[i]->GetLayer(), 1001);
    EXPECT_EQ(bg->GetLayer(), 1000);
    frame.MoveBy(10, -5);
    EXPECT_EQ(Pos(s[3]), std::make_pair(285, 120));
    EXPECT_EQ(Pos(bg), std::make_pair(24, 7));
}

TEST_F(Tips, PointerCornerTakesOneCornerFromTheTailTilesAndResetsTheOthers) {
    TileFrame frame(0, 0, 2, 2);
    const int cornerFrames[4] = {0, 2, 6, 8};
    // Corners are numbered from 1 in sprite order: top left, top right, bottom left, bottom right.
    // 0, 5 and -1 select none. One frame goes through the whole sequence, so each call must also
    // undo the one before it.
    for (int corner : {2, 3, 1, 4, 0, 5, -1}) {
        SCOPED_TRACE(corner);
        frame.SetPointerCorner(corner);
        for (int c = 0; c < 4; ++c) {
            Pck* expected = corner == c + 1 ? GetPicFrameCorners() : GetPicFrame();
            EXPECT_EQ(frame.Sprites()[c]->GetPck(), expected) << "corner " << c;
            EXPECT_EQ(frame.Sprites()[c]->GetFrame(), cornerFrames[c]);
        }
    }
}

// The expected values are left, top and pointer corner. The box goes right of the point unless
// that passes 800, and above it unless that passes 0. The last two cases sit on the limits: 500 +
// 300 = 800 and 150 - 150 = 0 still fit, while 501 and 149 miss by one pixel and flip both ways,
// to 501 - 300 = 201 and down from 149.
TEST_F(Tips, PlacementBesideAPoint) {
    struct Case {
        int x, y;
        ToolTip::Placement expected;
    };
    const Case cases[] = {
        {700, 100, {400, 100, 2}}, {100, 500, {100, 350, 3}}, {100, 100, {100, 100, 1}},
        {700, 500, {400, 350, 4}}, {500, 150, {500, 0, 3}},   {501, 149, {201, 149, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(ToolTip::Beside(c.x, c.y, 300, 150), c.expected) << c.x << "," << c.y;
}

TEST_F(Tips, TipPopUpLayout) {
    // The point overrides the section's centre (400, 300). 700 + 300 is too wide for the screen,
    // so the tip opens to the left at 400; 100 - 150 is above it, so the tip hangs down from 100.
    ToolTip* tip = Tip(501, 700, 100);
    EXPECT_EQ(tip->GetLeft(), 400);
    EXPECT_EQ(tip->GetTop(), 100);
    EXPECT_EQ(tip->GetCentreX(), 550);
    EXPECT_EQ(tip->GetCentreY(), 175);
    const auto& s = tip->Frame()->Sprites();
    EXPECT_EQ(Pos(s[0]), std::make_pair(400, 100));
    EXPECT_EQ(s[1]->GetPck(), GetPicFrameCorners()) << "top-right corner points at (700, 100)";
    EXPECT_EQ(s[0]->GetLayer(), 1001);
    EXPECT_EQ(tip->Frame()->Background()->GetLayer(), 1000);
    EXPECT_TRUE(tip->Frame()->Background()->HasInputZone());

    // Avatar 7 is 56 wide: the text moves right by 68.
    SlideShow* avatar = tip->Avatar();
    EXPECT_EQ(avatar->GetPckSprite()->GetPck(), GetPicAvatar(7));
    EXPECT_EQ(Pos(avatar->GetSprite()), std::make_pair(429, 128));
    EXPECT_EQ(avatar->GetSprite()->GetLayer(), 1002);
    EXPECT_EQ(tip->GetTextOffset(), 68);
    ASSERT_EQ(tip->Lines().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Pos(tip->Lines()[i]), std::make_pair(400 + 68 + 28, 100 + 20 + 25 * i));
        EXPECT_EQ(tip->Lines()[i]->GetLayer(), 1002);
    }
    // Only the first line has a colours entry, 255 220 90; a line without one is white.
    EXPECT_EQ(tip->Lines()[0]->GetProperties().g, 220);
    EXPECT_EQ(tip->Lines()[1]->GetProperties().g, 255);

    // OK 100 x 46 left of the centre, Cancel right of it, 5 above the bottom.
    ASSERT_NE(tip->FirstButton(), nullptr);
    ASSERT_NE(tip->SecondButton(), nullptr);
    EXPECT_EQ(Pos(tip->FirstButton()->GetSprite()), std::make_pair(550 - 100 - 10, 100 + 150 - 46 - 5));
    EXPECT_EQ(Pos(tip->SecondButton()->GetSprite()), std::make_pair(550 + 10, 100 + 150 - 46 - 5));
    EXPECT_EQ(tip->FirstButton()->GetSprite()->GetLayer(), 1002);

    // Moved beside another point: everything follows.
    tip->PlaceBeside(100, 500);
    EXPECT_EQ(tip->GetLeft(), 100);
    EXPECT_EQ(tip->GetTop(), 350);
    EXPECT_EQ(Pos(s[0]), std::make_pair(100, 350));
    // The pointer moves from the top right to the bottom left, so the old corner has to return to
    // the plain picture.
    EXPECT_EQ(s[1]->GetPck(), GetPicFrame());
    EXPECT_EQ(s[2]->GetPck(), GetPicFrameCorners());
    EXPECT_EQ(Pos(tip->Frame()->Background()), std::make_pair(114, 362));
    EXPECT_EQ(Pos(avatar->GetSprite()), std::make_pair(129, 378));
    EXPECT_EQ(Pos(tip->Lines()[2]), std::make_pair(100 + 68 + 28, 350 + 20 + 50));
    EXPECT_EQ(Pos(tip->FirstButton()->GetSprite()), std::make_pair(250 - 110, 350 + 99));
    EXPECT_EQ(Pos(tip->SecondButton()->GetSprite()), std::make_pair(260, 350 + 99));
}

TEST_F(Tips, CentredTipKeepsPlainCornersAndATipWithoutButtonsHasNoZone) {
    // No point is given, so the section's centre counts: 400 - 300 / 2 = 250 and 300 - 150 / 2 =
    // 225.
    ToolTip* tip = Tip(502);
    EXPECT_EQ(tip->GetLeft(), 250);
    EXPECT_EQ(tip->GetTop(), 225);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(tip->Frame()->Sprites()[c]->GetPck(), GetPicFrame());
    EXPECT_FALSE(tip->Frame()->Background()->HasInputZone());
    EXPECT_EQ(tip->FirstButton(), nullptr);
    // One button, centred under the text.
    ToolTip* one = Tip(503);
    ASSERT_NE(one->FirstButton(), nullptr);
    EXPECT_EQ(one->SecondButton(), nullptr);
    // A single button is 56 high rather than 46 and starts 98 left of the centre. The frame is 3
    // rows high, (3 + 2) x 25 = 125.
    EXPECT_EQ(Pos(one->FirstButton()->GetSprite()), std::make_pair(200 - 98, one->GetTop() + 125 - 56 - 5));
}

TEST_F(Tips, AvatarBelowOneShowsNothingAndMovesNoText) {
    struct Case {
        int tip;
        Pck* avatar;
        int offset;
    };
    // An avatar number past the end falls back to the last picture, 24, and moves the text by its
    // width plus a gap of 12. The avatar object exists even when it has no picture, so it can be
    // asked for one in every case.
    const Case cases[] = {{502, nullptr, 0}, {504, nullptr, 0}, {505, GetPicAvatar(24), 56 + 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        ToolTip* tip = Tip(c.tip);
        EXPECT_EQ(tip->Avatar()->GetPckSprite()->GetPck(), c.avatar);
        EXPECT_EQ(tip->GetTextOffset(), c.offset);
        EXPECT_EQ(tip->Lines()[0]->GetX(), tip->GetLeft() + c.offset + 28);
    }
}

TEST_F(Tips, FadesInOver40Ticks) {
    ToolTip* tip = Tip(501);
    EXPECT_EQ(tip->Lines()[0]->GetAlpha(), 0);
    // Alpha is 255 x tick / 40 rounded down: 6.375 gives 6 and 127.5 gives 127. The ticks are
    // counted from the start, so the loop advances by the difference.
    const std::pair<int, int> steps[] = {{1, 6}, {20, 127}, {40, 255}};
    int at = 0;
    for (auto [tick, alpha] : steps) {
        Tick(tick - at);
        at = tick;
        EXPECT_EQ(tip->GetAlpha(), alpha) << "tick " << tick;
        EXPECT_EQ(tip->Frame()->Sprites()[0]->GetAlpha(), alpha);
        EXPECT_EQ(tip->Lines()[2]->GetAlpha(), alpha);
        EXPECT_EQ(tip->FirstButton()->GetSprite()->GetAlpha(), alpha);
        EXPECT_EQ(tip->Avatar()->GetSprite()->GetAlpha(), alpha);
    }
    EXPECT_EQ(tip->GetState(), ToolTip::SHOWN);
}

// The fade-out runs from the alpha reached, not from full: a loss of 10 a tick takes 26 ticks from
// 255 and 13 from 127. A click during the fade-out ends it at once, and the later click's result
// is the one reported.
TEST_F(Tips, ResultsAndWhenTheyAreReported) {
    struct Case {
        const char* name;
        int clickAtTick;
        std::function<void(Tips&, ToolTip*)> act;
        int result;
        int ticksToReport;
    };
    const Case cases[] = {
        {"OK at full alpha", 40, [](Tips& t, ToolTip* p) { t.ClickOn(p->FirstButton()); }, 1, 26},
        {"Cancel at full alpha", 40, [](Tips& t, ToolTip* p) { t.ClickOn(p->SecondButton()); }, 2, 26},
        {"right click on the frame", 40, [](Tips& t, ToolTip* p) { t.RightClick(p->GetLeft() + 20, p->GetTop() + 20); }, 1, 26},
        {"OK while fading in, at tick 20", 20, [](Tips& t, ToolTip* p) { t.ClickOn(p->FirstButton()); }, 1, 13},
        {"Cancel, then OK during the fade-out",
         40,
         [](Tips& t, ToolTip* p) {
             t.ClickOn(p->SecondButton());
             t.Tick(3);
             t.ClickOn(p->FirstButton());
         },
         1, 0},
        {"three clicks on OK in one frame",
         40,
         [](Tips& t, ToolTip* p) {
             // All three clicks arrive together: the first starts the fade-out, the second ends
             // it, and the third must not add another report.
             for (int i = 0; i < 3; ++i) t.ClickOn(p->FirstButton(), false);
             t.Deliver();
         },
         1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner->messages.clear();
        ToolTip* tip = Tip(501);
        Tick(c.clickAtTick);
        c.act(*this, tip);
        EXPECT_EQ(TicksUntilReport(), c.ticksToReport);
        EXPECT_EQ(owner->messages, (std::vector<Msg>{{0, 0, c.result, 0}}));
        // Further ticks show that the pop-up goes away after reporting and does not report again.
        Tick(2);
        EXPECT_TRUE(Gone(tip));
        EXPECT_EQ(owner->messages.size(), 1u);
    }
}

TEST_F(Tips, APositionFarOffTheScreenIsTakenAtTheScreensEdgeAndTheTipStillCloses) {
    struct Case {
        int tip;
        int centreX, centreY;
    };
    // Each coordinate is limited by itself to 0..800 or 0..600: tip 521 keeps x = 400 and only its
    // y becomes 0. The limit has to come before half the size is subtracted, since the lowest int
    // minus 75 would overflow.
    const Case cases[] = {{521, 400, 0}, {522, 0, 0}, {523, 800, 600}, {524, 0, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        owner->messages.clear();
        ToolTip* tip = Tip(c.tip);
        EXPECT_EQ(tip->GetCentreX(), c.centreX);
        EXPECT_EQ(tip->GetCentreY(), c.centreY);
        EXPECT_EQ(tip->GetLeft(), c.centreX - tip->GetWidth() / 2);
        EXPECT_EQ(tip->GetTop(), c.centreY - tip->GetHeight() / 2);
        Tick(40);
        // The frame's background lies under its centre, on the screen: a right click there
        // closes it.
        RightClick(std::clamp(c.centreX, 2, 797), std::clamp(c.centreY, 2, 597));
        EXPECT_EQ(TicksUntilReport(), 26);
        EXPECT_EQ(owner->messages, (std::vector<Msg>{{0, 0, 1, 0}}));
        Tick(1);
        EXPECT_TRUE(Gone(tip));
        // Walks every sprite in the chain, as a leftover tile, line or button would still be
        // drawn. The pop-up uses layers 1000 to 1002, so nothing may remain there.
        for (Sprite* s = SpriteChain::First(); s; s = s->Next())
            EXPECT_TRUE(s->GetLayer() < 1000 || s->GetLayer() > 1002) << "left on layer " << s->GetLayer();
    }
}

TEST_F(Tips, APopUpWithoutTextReportsZeroOnItsFirstTick) {
    // No section 999 is among the added tips, so there are no lines. The constructor itself must
    // not report; the answer waits for the first tick, when the creator already holds the pointer.
    ToolTip* tip = Tip(999);
    EXPECT_TRUE(tip->Lines().empty());
    EXPECT_TRUE(owner->messages.empty());
    Tick(1);
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{0, 0, 0, 0}}));
    Tick(1);
    EXPECT_TRUE(Gone(tip));
    EXPECT_EQ(owner->messages.size(), 1u);
}

TEST_F(Tips, LeftClicksPassThroughAPopUp) {
    // Something beneath the pop-up that takes left releases.
    PckSprite under;
    under.SetPck(GetPicTransparent(), 0);
    under.SetLayer(100);
    under.SetScale(25, 18);
    under.SetInputZone(InputZoneFlags::LEFT_UP, owner, 77);
    under.UpdateInputZone();
    ToolTip* tip = Tip(501);
    Tick(40);
    // 20 pixels in from the corner is on the background, which starts at 14 and 12, and clear of
    // both buttons. The zone there takes the right button only, so the left release reaches the
    // sprite on layer 100.
    Click(tip->GetLeft() + 20, tip->GetTop() + 20);
    EXPECT_EQ(owner->mouse, (std::vector<test::RecordingActor::Mouse>{{InputZoneFlags::LEFT_UP, 77}}));
    EXPECT_EQ(tip->GetState(), ToolTip::SHOWN);
    RightClick(tip->GetLeft() + 20, tip->GetTop() + 20);
    EXPECT_EQ(tip->GetState(), ToolTip::FADING_OUT);
    under.RemoveInputZone();
}

TEST_F(Tips, LevelStartMessage) {
    ToolTip* tip = LevelStart({"Level 1", "Match three", "of a colour."});
    EXPECT_EQ(tip->GetWidth(), 550);
    EXPECT_EQ(tip->GetHeight(), 175);
    EXPECT_EQ(tip->GetLeft(), 125);
    // The height is halved first, in whole numbers: 300 - 175 / 2 = 300 - 87 = 213.
    EXPECT_EQ(tip->GetTop(), 213);
    ASSERT_EQ(tip->Lines().size(), 3u);
    const SpriteProperties& first = tip->Lines()[0]->GetProperties();
    EXPECT_EQ(std::make_tuple(first.r, first.g, first.b), std::make_tuple(255, 39, 3));
    const SpriteProperties& second = tip->Lines()[1]->GetProperties();
    EXPECT_EQ(std::make_tuple(second.r, second.g, second.b), std::make_tuple(255, 255, 255));
    EXPECT_EQ(Pos(tip->Lines()[1]), std::make_pair(125 + 28, 213 + 45));
    EXPECT_EQ(tip->Lines()[0]->GetLayer(), 522);
    EXPECT_TRUE(tip->Frame()->Background()->HasInputZone());
    ASSERT_NE(tip->FirstButton(), nullptr);
    EXPECT_EQ(tip->SecondButton(), nullptr);
    EXPECT_EQ(Pos(tip->FirstButton()->GetSprite()), std::make_pair(400 - 98, 213 + 175 - 56 - 5));
    // In this form the button and the avatar share the layer of the tiles, one above the base, and
    // only the text is two above it.
    EXPECT_EQ(tip->FirstButton()->GetSprite()->GetLayer(), 521);

    // Its button answers 0; a right click answers 1.
    Tick(40);
    ClickOn(tip->FirstButton());
    EXPECT_EQ(TicksUntilReport(), 26);
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{0, 0, 0, 0}}));

    owner->messages.clear();
    ToolTip* again = LevelStart({"Level 2"});
    Tick(40);
    RightClick(400, 300);
    EXPECT_EQ(TicksUntilReport(), 26);
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{0, 0, 1, 0}}));
    Tick(1);
    EXPECT_TRUE(Gone(again));
}

TEST_F(Tips, LevelStartAvatarAndEmptyMessage) {
    ToolTip* tip = LevelStart({"Hello"}, 3);
    EXPECT_EQ(tip->Avatar()->GetPckSprite()->GetPck(), GetPicAvatar(3));
    EXPECT_EQ(tip->Avatar()->GetSprite()->GetLayer(), 521);
    EXPECT_EQ(tip->GetTextOffset(), 72 + 12);
    EXPECT_EQ(tip->Lines()[0]->GetX(), tip->GetLeft() + 84 + 28);

    ToolTip* empty = LevelStart({});
    // Each line adds 25 to the height: 100 with none, 175 with three.
    EXPECT_EQ(empty->GetHeight(), 100);
    Tick(1);
    // The first message is still open and has reported nothing, so the single 0 comes from the
    // empty one.
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{0, 0, 0, 0}}));
}

}  // namespace
