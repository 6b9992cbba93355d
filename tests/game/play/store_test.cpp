// The bonus store on the rig, driven through the real zones: the drag table with slots, tints
// and sounds, locked and used tiles, the hover tips that follow the mouse, the help arrow,
// OK's one report, the ambience, slot values a users file may hold, and the tiles and slots
// on offscreen GL.
#include "GameRig.h"

#include "engine/anim/SlideShow.h"
#include "engine/anim/SlideShowFX.h"
#include "engine/input/InputMessageHook.h"
#include "engine/particles/EffectLibrary.h"
#include "engine/particles/tkParticleSystem.h"
#include "engine/render/Gfx.h"
#include "engine/scene/FXSprite.h"
#include "engine/scene/Pck.h"
#include "engine/scene/PckSprite.h"
#include "engine/ui/Button.h"
#include "game/effects/Decorations.h"
#include "game/field/FieldGrid.h"
#include "game/pictures/Pictures.h"
#include "game/play/Game.h"
#include "game/play/StoreBonusElement.h"
#include "game/play/StoreBonusSelected.h"
#include "game/play/StoreHelpArrow.h"
#include "game/play/StoreScreen.h"
#include "game/profile/Profile.h"
#include "game/shell/ToolTip.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

using Msg = test::RecordingActor::Message;
using Slots = std::array<int32_t, 3>;

// The callback runs on a rig reset and just drops the pointer and the pause flag. It destroys
// nothing, so a game that is still alive has to be torn down before it, which ~StoreRig does.
const bool resetGame = test::AddRigReset([] {
    GameInstance = nullptr;
    GamePaused = 0;
});

// A tile index counted from 0, while bonuses count from 1: tile 7 carries bonus 8. The same index
// picks the entry in UserBonusesUnlocked. Cases that need a tile to react must keep off this one.
constexpr int LOCKED = 7;
// On the plate, away from every tile, slot and OK.
constexpr int PLATE_X = 700, PLATE_Y = 160;

// Returns a reference to the live record, so a test can set up what the store will read and later
// see what the store wrote into it.
UserRecord& Record() { return Profile::Instance().UserRecord; }

// Takes the bounds as they are now, not at home. The centre of a dragged tile is therefore where
// the pointer has carried it, and a test that needs the home position must ask before the drag.
std::pair<int, int> Centre(Sprite* s) {
    Rect b = s->GetBounds();
    return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

// Holds the rig, the actor that records the store's reports, and the store under test. Begin comes
// before Open, because Open hands the owner to the store and the store takes its slots from the
// record that Begin fills. A test that needs a users file starts the rig itself and makes the
// owner by hand instead of calling Begin.
class StoreRig {
public:
    explicit StoreRig(test::GameRig::Device device = test::GameRig::Device::Null) : rig(device) {}
    // This body runs before the member rig is destroyed, so the game goes while the rig still
    // stands. The grid is cleared first, then the game is destroyed. Tests that made no game skip
    // both.
    ~StoreRig() {
        if (GameInstance) {
            GameInstance->Grid().Clear();
            Game::Destroy();
        }
    }

    // Every bonus unlocked but one, the slots as given, the help seen unless asked.
    bool Begin(Slots slots = {0, 0, 0}, bool helpSeen = true) {
        // A rig already started is left as it is. A failed start returns false before the record
        // is touched, and the tests assert on that.
        if (!rig.Started() && !rig.Start()) return false;
        owner = new test::RecordingActor;
        // The record is filled after the start, so these values replace whatever the start put
        // there, and before Open, which builds the slots from them.
        UserRecord& r = Record();
        r.UserBonusesUnlocked.fill(1);
        r.UserBonusesUnlocked[LOCKED] = 0;
        r.UserBonusSelected = slots;
        r.TipsStatus.fill(0);
        r.TipsStatus[StoreScreen::HELP_TIP] = helpSeen ? 1 : 0;
        return true;
    }
    // Opens on layer 500, the base of the other layers checked here: places at 501, tiles at 502,
    // slot effects at 503, a dragged tile at 512. One frame runs before the test gets the store,
    // so tick counts start from there. The Sounds call throws away what was asked for up to now,
    // leaving a test with the sounds of its own actions.
    StoreScreen* Open() {
        store = new StoreScreen(500);
        store->SetListener(owner, 0);
        rig.Frames(1);
        Sounds();
        return store;
    }

    std::pair<int, int> TileAt(int i) const { return Centre(store->Tile(i)->TilePicture()); }
    // Measured from the slot and not from a picture, because which of its two pictures shows
    // depends on whether it is filled. Forty pixels in from the corner lands on either one.
    std::pair<int, int> SlotAt(int s) const {
        StoreBonusSelected* slot = store->Slot(s);
        return {slot->GetX() + 40, slot->GetY() + 40};
    }
    std::pair<int, int> OkAt() const { return Centre(store->OkButton()->GetSprite()); }

    // The frame after the move lets the store see the pointer at its new place before a button
    // changes. Tests that count ticks call rig.MoveTo directly, since this frame would shift their
    // count by one.
    void MoveTo(std::pair<int, int> p) {
        rig.MoveTo(p.first, p.second);
        rig.Frames(1);
    }
    void Press(std::pair<int, int> p) {
        MoveTo(p);
        rig.Press();
        rig.Frames(1);
    }
    // The move comes first, with the drag still on, so the tile travels to the target before the
    // button goes up. It may also be called with no press before it, to send one more release to a
    // drag that outlived the last one.
    void Release(std::pair<int, int> p) {
        MoveTo(p);
        rig.Release();
        rig.Frames(1);
    }
    void RightClick(std::pair<int, int> p) {
        rig.RightClick(p.first, p.second);
        rig.Frames(1);
    }
    // Both points are worked out by the caller before the press. Dragging from TileAt(2) to
    // TileAt(2) thus ends at the tile's home centre, wherever the picture has moved meanwhile.
    void Drag(std::pair<int, int> from, std::pair<int, int> to) {
        Press(from);
        Release(to);
    }

    // The store's own samples asked for since the last call.
    std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match at the front alone, so this is a prefix
        // test. "store_drag" comes out as "drag", and samples with other names are dropped.
        for (const std::string& s : rig.SoundsAsked())
            if (s.rfind("store_", 0) == 0) out.push_back(s.substr(6));
        return out;
    }
    // Reads the slots on screen, not the record: the two differ from the first change until OK is
    // pressed.
    Slots Shown() const {
        return {store->Slot(0)->GetBonus(), store->Slot(1)->GetBonus(), store->Slot(2)->GetBonus()};
    }
    // Red stands for the whole tint: 255 is full brightness, 64 is dimmed.
    int Tint(int tile) const { return store->Tile(tile)->TilePicture()->GetProperties().r; }

    test::GameRig rig;
    test::RecordingActor* owner = nullptr;
    StoreScreen* store = nullptr;
};

using Words = std::vector<std::string>;

// One gesture and the state it must leave. Slots hold bonus numbers from 1 with 0 for empty, while
// dragged is a tile index from 0 with -1 for none. The sounds must match in order and number. The
// action is a plain function pointer, so its lambda cannot capture and gets the rig as an
// argument.
struct DragCase {
    const char* name;
    Slots start;
    // What the player does, from the store as it opened.
    void (*act)(StoreRig&);
    Slots after;
    int dragged;
    Words sounds;
};

// GoogleTest finds this through the namespace of DragCase and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class StoreDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(StoreDrag, ThroughTheRealZones) {
    const DragCase& c = GetParam();
    StoreRig t;
    ASSERT_TRUE(t.Begin(c.start));
    t.Open();
    c.act(t);
    EXPECT_EQ(t.Shown(), c.after);
    EXPECT_EQ(t.store->GetDragged(), c.dragged);
    EXPECT_EQ(t.Sounds(), c.sounds);
    // A tile is dimmed exactly while its bonus sits in a slot, and every tile not dragged is
    // at home on its own layer.
    for (int i = 0; i < StoreBonusElement::TILES; ++i) {
        // Tile i carries bonus i + 1, so with {3, 0, 0} tile 2 is the one used tile.
        const bool inSlot = c.after[0] == i + 1 || c.after[1] == i + 1 || c.after[2] == i + 1;
        EXPECT_EQ(t.store->Tile(i)->IsUsed(), inSlot) << "tile " << i;
        EXPECT_EQ(t.Tint(i), inSlot ? 64 : 255) << "tile " << i;
        // The dragged tile is away from home on a higher layer, so the place checks skip it. Its
        // tint was checked above: it keeps full brightness while in the air.
        if (i == c.dragged) continue;
        Sprite* pic = t.store->Tile(i)->TilePicture();
        EXPECT_EQ(pic->GetX(), StoreBonusElement::HomeX(i)) << "tile " << i;
        EXPECT_EQ(pic->GetLayer(), 502) << "tile " << i;
    }
    // No gesture in the table may reach the owner, not even a release over OK, because the press
    // did not start there.
    EXPECT_TRUE(t.owner->messages.empty());
}

// A placed tile shows up one number higher: tile 2 dropped on slot 0 gives {3, 0, 0}. The names
// become parts of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Store, StoreDrag,
    ::testing::Values(
        DragCase{"PressAndReleaseOnATile", {0, 0, 0}, [](StoreRig& t) { t.Drag(t.TileAt(2), t.TileAt(2)); },
                 {0, 0, 0}, -1, {"drag", "clear"}},
        DragCase{"ClickOnATileInOneFrame", {0, 0, 0},
                 [](StoreRig& t) {
                     auto p = t.TileAt(2);
                     // Press and release arrive in the same frame, with no frame between them in
                     // which the button is held. The drag must still begin and end, with both
                     // sounds.
                     t.rig.Click(p.first, p.second);
                     t.rig.Frames(1);
                 },
                 {0, 0, 0}, -1, {"drag", "clear"}},
        DragCase{"TileIntoASlot", {0, 0, 0}, [](StoreRig& t) { t.Drag(t.TileAt(2), t.SlotAt(0)); },
                 {3, 0, 0}, -1, {"drag", "set"}},
        DragCase{"TileOntoAFilledSlot", {3, 0, 0}, [](StoreRig& t) { t.Drag(t.TileAt(5), t.SlotAt(0)); },
                 {6, 0, 0}, -1, {"drag", "set"}},
        DragCase{"TileReleasedOverAnotherTile", {0, 0, 0}, [](StoreRig& t) { t.Drag(t.TileAt(2), t.TileAt(9)); },
                 {0, 0, 0}, -1, {"drag", "clear"}},
        DragCase{"LiftedFromASlotOntoThePlate", {0, 3, 0},
                 [](StoreRig& t) { t.Drag(t.SlotAt(1), {PLATE_X, PLATE_Y}); }, {0, 0, 0}, -1, {"drag", "clear"}},
        DragCase{"LiftedFromOneSlotIntoAnother", {0, 3, 0}, [](StoreRig& t) { t.Drag(t.SlotAt(1), t.SlotAt(2)); },
                 {0, 0, 3}, -1, {"drag", "set"}},
        DragCase{"RightClickOnAFilledSlot", {0, 0, 9}, [](StoreRig& t) { t.RightClick(t.SlotAt(2)); },
                 {0, 0, 0}, -1, {"clear"}},
        DragCase{"RightClickOnAnEmptySlotWhileDragging", {0, 0, 0},
                 [](StoreRig& t) {
                     t.Press(t.TileAt(4));
                     t.MoveTo(t.SlotAt(1));
                     // The right click ends the drag without the "clear" sound, because the slot
                     // had nothing to give up. On a filled slot the same click does play it.
                     t.RightClick(t.SlotAt(1));
                 },
                 {0, 0, 0}, -1, {"drag"}},
        DragCase{"ReleasedOverOkTheDragGoesOn", {0, 0, 0}, [](StoreRig& t) { t.Drag(t.TileAt(4), t.OkAt()); },
                 {0, 0, 0}, 4, {"drag"}},
        DragCase{"ReleasedOverOkThenAPressCancels", {0, 0, 0},
                 [](StoreRig& t) {
                     // After this the button is up but tile 4 still hangs on the pointer. The
                     // click on the plate that follows ends the drag, with one "clear".
                     t.Drag(t.TileAt(4), t.OkAt());
                     t.Press({PLATE_X, PLATE_Y});
                     t.Release({PLATE_X, PLATE_Y});
                 },
                 {0, 0, 0}, -1, {"drag", "clear"}},
        DragCase{"ReleasedOverOkThenIntoASlot", {0, 0, 0},
                 [](StoreRig& t) {
                     t.Drag(t.TileAt(4), t.OkAt());
                     // No press comes before this release. The drag is still on after OK, so
                     // letting go over slot 2 places tile 4 there as bonus 5.
                     t.Release(t.SlotAt(2));
                 },
                 {0, 0, 5}, -1, {"drag", "set"}},
        DragCase{"AUsedTileIgnoresThePress", {0, 6, 0}, [](StoreRig& t) { t.Drag(t.TileAt(5), t.SlotAt(0)); },
                 {0, 6, 0}, -1, {}},
        DragCase{"ALockedTileIgnoresThePress", {0, 0, 0},
                 [](StoreRig& t) { t.Drag(t.TileAt(LOCKED), t.SlotAt(0)); }, {0, 0, 0}, -1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Store, LayoutLayersAndPictures) {
    StoreRig t;
    ASSERT_TRUE(t.Begin({2, 0, 0}));
    StoreScreen* store = t.Open();
    EXPECT_EQ(store->Plate()->GetLayer(), 500);
    EXPECT_EQ(static_cast<PckSprite*>(store->Plate())->GetPck(), GetPicStorePlate());
    EXPECT_EQ(store->OkButton()->GetSprite()->GetX(), 340);
    EXPECT_EQ(store->OkButton()->GetSprite()->GetY(), 526);
    EXPECT_EQ(store->OkButton()->GetSprite()->GetLayer(), 502);
    EXPECT_EQ(store->OkButton()->GetPack(), GetPicButton(24));
    // The ends of rows, as tile index and x. Columns are 83 apart, so tile 5 is at 133 + 5 * 83 =
    // 548. Rows hold six tiles and are 93 apart: tile 17 is in row 2, at y = 2 * 93 + 220 = 406.
    const std::pair<int, int> homes[] = {{0, 133}, {5, 548}, {6, 133}, {17, 548}};
    for (auto [i, x] : homes) {
        StoreBonusElement* tile = store->Tile(i);
        EXPECT_EQ(tile->TilePicture()->GetX(), x);
        EXPECT_EQ(tile->TilePicture()->GetY(), i / 6 * 93 + 220);
        EXPECT_EQ(tile->PlacePicture()->GetX(), x);
        EXPECT_EQ(tile->PlacePicture()->GetLayer(), 501);
        EXPECT_EQ(tile->TilePicture()->GetLayer(), 502);
    }
    auto pck = [](Sprite* s) { return static_cast<PckSprite*>(s)->GetPck(); };
    EXPECT_EQ(pck(store->Tile(3)->TilePicture()), GetPicBonusShop(4));
    // The locked tile shows picture 20 in place of picture 8, which its bonus number would give.
    // Picture 0 is the empty place, used under tiles and in empty slots alike.
    EXPECT_EQ(pck(store->Tile(LOCKED)->TilePicture()), GetPicBonusShop(20));
    EXPECT_EQ(pck(store->Tile(3)->PlacePicture()), GetPicBonusShop(0));
    for (int s = 0; s < 3; ++s) {
        StoreBonusSelected* slot = store->Slot(s);
        // The slots stand at x 265, 353 and 441.
        EXPECT_EQ(slot->EmptyPicture()->GetX(), s * 88 + 265);
        EXPECT_EQ(slot->EmptyPicture()->GetY(), 63);
        EXPECT_EQ(slot->EmptyPicture()->GetLayer(), 501);
        EXPECT_EQ(slot->BonusPicture()->GetLayer(), 502);
        EXPECT_EQ(slot->PlaceEffect()->GetSprite()->GetLayer(), 503);
    }
    // The zone sits on the picture that shows.
    EXPECT_EQ(pck(store->Slot(0)->BonusPicture()), GetPicBonusShop(2));
    EXPECT_TRUE(store->Slot(0)->BonusPicture()->HasInputZone());
    EXPECT_FALSE(store->Slot(0)->EmptyPicture()->HasInputZone());
    EXPECT_EQ(pck(store->Slot(1)->BonusPicture()), nullptr);
    EXPECT_EQ(pck(store->Slot(1)->EmptyPicture()), GetPicBonusShop(0));
    EXPECT_TRUE(store->Slot(1)->EmptyPicture()->HasInputZone());

    // A dragged tile rises ten layers and leaves a dim copy of itself at home.
    t.Press(t.TileAt(3));
    t.MoveTo({300, 400});
    StoreBonusElement* tile = store->Tile(3);
    EXPECT_EQ(tile->TilePicture()->GetLayer(), 512);
    // The picture's corner is 45 pixels left of and above the pointer, so a pointer at 300, 400
    // puts it at 255, 355.
    EXPECT_EQ(tile->TilePicture()->GetX(), 300 - 45);
    EXPECT_EQ(tile->TilePicture()->GetY(), 400 - 45);
    EXPECT_EQ(pck(tile->PlacePicture()), GetPicBonusShop(4));
    EXPECT_EQ(tile->PlacePicture()->GetProperties().g, 64);
    // The drag is cancelled over the plate, so the place under the tile goes back to the empty
    // picture and the tile to its usual layer.
    t.Release({PLATE_X, PLATE_Y});
    EXPECT_EQ(pck(tile->PlacePicture()), GetPicBonusShop(0));
    EXPECT_EQ(tile->TilePicture()->GetLayer(), 502);
}

TEST(Store, TheSlotEffectShowsOnlyWhileTheSlotIsEmpty) {
    StoreRig t;
    ASSERT_TRUE(t.Begin({0, 4, 0}));
    // Play comes after the loading, which reads the effect files.
    LoadEffectLibrary();
    StoreScreen* store = t.Open();
    // An effect that is switched off has no emitters, so their number tells whether the slot's
    // effect plays.
    auto emitters = [&](int s) { return store->Slot(s)->PlaceEffect()->GetFXSprite()->Emitters().size(); };
    const size_t one = emitters(0);
    // Without this, a library that failed to load would give 0 everywhere and the comparisons with
    // one below would pass without proving anything.
    ASSERT_GT(one, 0u);
    EXPECT_EQ(emitters(1), 0u);
    t.Drag(t.TileAt(8), t.SlotAt(0));
    EXPECT_EQ(emitters(0), 0u);
    // Slot 0 was filled during the test and slot 1 was filled at opening. Emptying either must
    // start the effect again with as many emitters as a slot that opened empty.
    t.RightClick(t.SlotAt(0));
    t.RightClick(t.SlotAt(1));
    EXPECT_EQ(emitters(0), one);
    EXPECT_EQ(emitters(1), one);
}

TEST(Store, ATileTipOpensAtTick31AndFollowsTheMouse) {
    StoreRig t;
    ASSERT_TRUE(t.Begin());
    StoreScreen* store = t.Open();
    auto p = t.TileAt(3);
    // Moved without a frame, so the 30 frames below are the first 30 ticks of the hover. The
    // highlight is already on by then, but the tip needs one tick more.
    t.rig.MoveTo(p.first, p.second);
    t.rig.Frames(30);
    EXPECT_EQ(store->Popup(), nullptr);
    EXPECT_TRUE(store->Tile(3)->IsHighlighted());
    EXPECT_EQ(store->Tile(3)->TilePicture()->GetAlpha(), 128);
    t.rig.Frames(1);
    ToolTip* tip = store->Popup();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetTip(), 504);
    // Above tiles at 502 and slot effects at 503, and just below a dragged tile at 512.
    EXPECT_EQ(tip->GetLayer(), 511);

    t.rig.MoveTo(p.first + 10, p.second + 5);
    t.rig.Frames(1);
    // The same object must have moved; a tip closed and opened anew would have to wait again. The
    // expected place is worked out from the tip's own size, so it holds whatever the text
    // measures.
    ASSERT_EQ(store->Popup(), tip);
    const ToolTip::Placement at = ToolTip::Beside(p.first + 10, p.second + 5, tip->GetWidth(), tip->GetHeight());
    EXPECT_EQ(tip->GetLeft(), at.left);
    EXPECT_EQ(tip->GetTop(), at.top);

    // Leaving the tile closes it; resting again opens it again.
    t.rig.MoveTo(PLATE_X, PLATE_Y);
    t.rig.Frames(1);
    EXPECT_EQ(store->Popup(), nullptr);
    EXPECT_FALSE(store->Tile(3)->IsHighlighted());
    EXPECT_EQ(store->Tile(3)->TilePicture()->GetAlpha(), 255);
    t.rig.MoveTo(p.first, p.second);
    // The wait starts over after leaving, so the full 31 ticks are needed again.
    t.rig.Frames(31);
    ASSERT_NE(store->Popup(), nullptr);
    EXPECT_EQ(store->Popup()->GetTip(), 504);

    // The press that starts a drag closes it.
    t.rig.Press();
    t.rig.Frames(1);
    EXPECT_EQ(store->Popup(), nullptr);
    // Nothing is expected of these frames but that the store runs on with the tip gone and the
    // tile in the air.
    t.rig.Frames(5);
    t.Release({PLATE_X, PLATE_Y});
    t.rig.Frames(5);
}

TEST(Store, SlotTipsAndNoTipWhileDraggingOrForLockedAndUsedTiles) {
    StoreRig t;
    ASSERT_TRUE(t.Begin({0, 2, 0}));
    StoreScreen* store = t.Open();
    // Rests for 40 frames, beyond the 31 a tip needs, and returns the tip's number, or 0 for none.
    // The number is read before the pointer leaves, since leaving closes the tip. The two frames
    // on the plate make the next call start with no hover left over.
    auto rest = [&](std::pair<int, int> p) {
        t.rig.MoveTo(p.first, p.second);
        t.rig.Frames(40);
        const int tip = store->Popup() ? store->Popup()->GetTip() : 0;
        t.rig.MoveTo(PLATE_X, PLATE_Y);
        t.rig.Frames(2);
        return tip;
    };
    EXPECT_EQ(rest(t.SlotAt(0)), 531);
    EXPECT_EQ(rest(t.SlotAt(1)), 532);
    EXPECT_EQ(rest(t.TileAt(LOCKED)), 0);
    EXPECT_FALSE(store->Tile(LOCKED)->IsHighlighted());
    EXPECT_EQ(rest(t.TileAt(1)), 0);  // its bonus sits in slot 1
    EXPECT_EQ(store->Popup(), nullptr);

    t.Press(t.TileAt(9));
    auto over = t.TileAt(10);
    t.rig.MoveTo(over.first, over.second);
    t.rig.Frames(40);
    EXPECT_EQ(store->Popup(), nullptr);
    t.MoveTo(t.SlotAt(2));
    t.rig.Frames(40);
    EXPECT_EQ(store->Popup(), nullptr);
    t.Release(t.SlotAt(2));
    // Tile 9 lands as bonus 10, which shows that the drag was alive during both waits and that the
    // missing tips were not due to a drag that had ended.
    EXPECT_EQ(t.Shown(), (Slots{0, 2, 10}));
}

// The pointer was inside the dragged tile when the drag ended: back home the tile must not
// light up or open its tip where the pointer is not.
TEST(Store, ATileBackHomeKeepsNoHoverFromTheDrag) {
    StoreRig t;
    ASSERT_TRUE(t.Begin());
    StoreScreen* store = t.Open();
    // The drag outlives the release over OK, so the tile follows the pointer onto the plate with
    // the button up.
    t.Drag(t.TileAt(4), t.OkAt());
    t.MoveTo({PLATE_X, PLATE_Y});
    t.MoveTo({PLATE_X + 2, PLATE_Y});
    // The case under test needs the pointer inside the picture when the drag ends. If it were not,
    // the checks below would hold without proving anything.
    ASSERT_TRUE(store->Tile(4)->TilePicture()->IsMouseOver());
    t.rig.Press();
    t.rig.Release();
    // More than the 31 ticks after which a hover left on the tile would open its tip.
    t.rig.Frames(40);
    EXPECT_EQ(store->GetDragged(), -1);
    EXPECT_FALSE(store->Tile(4)->TilePicture()->IsMouseOver());
    EXPECT_FALSE(store->Tile(4)->IsHighlighted());
    EXPECT_EQ(store->Popup(), nullptr);
}

TEST(Store, APopUpThatClosesItselfIsForgotten) {
    StoreRig t;
    ASSERT_TRUE(t.Begin());
    StoreScreen* store = t.Open();
    // A tip without lines reports on its first tick and goes: the store must not move it on
    // the next tick, nor kill it again.
    store->ShowTip(99, 501);
    ASSERT_NE(store->Popup(), nullptr);
    t.rig.Frames(1);
    EXPECT_EQ(store->Popup(), nullptr);
    t.rig.Frames(2);
    // With no tip open, hiding must do nothing. The tip's own report must also stop at the store,
    // which the empty list of the owner shows.
    store->HideTip();
    EXPECT_TRUE(t.owner->messages.empty());
}

TEST(Store, TheArrowPulsesUntilTheFirstPlacement) {
    StoreRig t;
    ASSERT_TRUE(t.Begin({0, 0, 0}, false));
    StoreScreen* store = t.Open();
    StoreHelpArrow* arrow = store->Arrow();
    ASSERT_NE(arrow, nullptr);
    Sprite* pic = arrow->Show()->GetSprite();
    EXPECT_EQ(pic->GetX(), 155);
    EXPECT_EQ(pic->GetY(), 90);
    EXPECT_EQ(pic->GetLayer(), 501);
    EXPECT_EQ(static_cast<PckSprite*>(pic)->GetPck(), GetPicStoreArrow());
    // The store's first frame was the pulse's first step.
    t.rig.Frames(29);
    EXPECT_EQ(pic->GetAlpha(), 0);
    EXPECT_NEAR(pic->GetProperties().scaleX, 0.9f, 1e-4);
    t.rig.Frames(30);
    EXPECT_EQ(pic->GetAlpha(), 255);
    EXPECT_NEAR(pic->GetProperties().scaleX, 1.0f, 1e-4);
    t.rig.Frames(30);
    EXPECT_EQ(pic->GetAlpha(), 0);

    // Dragging and cancelling leaves it; the first placement ends it.
    t.Drag(t.TileAt(0), {PLATE_X, PLATE_Y});
    EXPECT_EQ(store->Arrow(), arrow);
    EXPECT_EQ(Record().TipsStatus[StoreScreen::HELP_TIP], 0);
    t.Drag(t.TileAt(0), t.SlotAt(0));
    EXPECT_EQ(store->Arrow(), nullptr);
    // The help counts as seen from the first placement on, without waiting for OK.
    EXPECT_EQ(Record().TipsStatus[StoreScreen::HELP_TIP], 1);
    t.Drag(t.TileAt(1), t.SlotAt(1));
    EXPECT_EQ(Record().TipsStatus[StoreScreen::HELP_TIP], 1);

    // Sends the OK message straight to the store to close it, and the frame lets it go. The second
    // store then opens with the help already seen and makes no arrow.
    t.store->OnMessage(StoreScreen::TAG_OK, 0, 4, 0);
    t.rig.Frames(1);
    EXPECT_EQ(t.Open()->Arrow(), nullptr);
}

TEST(Store, OkWritesTheSlotsReportsOnceAndDies) {
    StoreRig t;
    ASSERT_TRUE(t.Begin({0, 0, 12}));
    t.Open();
    t.Drag(t.TileAt(2), t.SlotAt(1));
    // The placement shows in the slot at once, but the record keeps its old values until OK.
    EXPECT_EQ(Record().UserBonusSelected, (Slots{0, 0, 12}));
    auto ok = t.OkAt();
    t.rig.MoveTo(ok.first, ok.second);
    t.rig.Frames(1);
    // Two clicks in one frame: the store reports at the first and hears nothing after it.
    t.rig.Click(ok.first, ok.second);
    t.rig.Click(ok.first, ok.second);
    t.rig.Frames(1);
    EXPECT_EQ(t.owner->messages, (std::vector<Msg>{{0, 0, 0, 0}}));
    EXPECT_EQ(Record().UserBonusSelected, (Slots{0, 3, 12}));
    // The later frames must bring no second report, and the plate and tiles must be gone from
    // their layers.
    t.rig.Frames(3);
    EXPECT_EQ(t.owner->messages.size(), 1u);
    EXPECT_TRUE(t.rig.SpritesOnLayer(500).empty());
    EXPECT_TRUE(t.rig.SpritesOnLayer(502).empty());
}

TEST(Store, PausesTheAmbienceWhileOpenAndClearsTheParticles) {
    StoreRig t;
    ASSERT_TRUE(t.Begin());
    // Begin makes no game, so this test sets one up and starts a level. The check that follows
    // confirms the ambience is running, without which the pause seen later would mean nothing.
    Game& game = Game::Instance();
    Profile::Instance().LoadEpisode();
    game.StartLevel();
    EXPECT_FALSE(game.Decor().IsAmbiencePaused());
    StoreScreen* store = t.Open();
    EXPECT_TRUE(game.Decor().IsAmbiencePaused());
    store->OnMessage(StoreScreen::TAG_OK, 0, 4, 0);
    t.rig.Frames(1);
    EXPECT_FALSE(game.Decor().IsAmbiencePaused());
    EXPECT_EQ(Gfx_GetParticleSystem()->GetLiveTotal(), 0);

    // Without a game there is no ambience to switch.
    game.Grid().Clear();
    Game::Destroy();
    t.rig.Frames(1);
    t.Open()->OnMessage(StoreScreen::TAG_OK, 0, 4, 0);
    t.rig.Frames(1);
    // Both stores report to the same owner, so the second OK brings the count to two even with no
    // game there.
    EXPECT_EQ(t.owner->messages.size(), 2u);
}

struct SlotValues {
    const char* name;
    Slots stored;
    Slots shown;
};

void PrintTo(const SlotValues& c, std::ostream* os) { *os << c.name; }

class StoreSlotValues : public ::testing::TestWithParam<SlotValues> {};

// Whatever the slots hold in memory, a slot shows one of kinds 1..18 held by no earlier slot,
// or nothing; emptying a slot frees only its own tile.
TEST_P(StoreSlotValues, AreKindsOneToEighteenOncePerBonus) {
    const SlotValues& c = GetParam();
    StoreRig t;
    ASSERT_TRUE(t.Begin(c.stored));
    t.Open();
    EXPECT_EQ(t.Shown(), c.shown);
    for (int s = 0; s < 3; ++s) {
        // An empty slot has no tile to free, and c.shown[s] - 1 would be -1 for it. Kind 5 frees
        // tile 4.
        if (c.shown[s] == 0) continue;
        t.RightClick(t.SlotAt(s));
        EXPECT_FALSE(t.store->Tile(c.shown[s] - 1)->IsUsed());
    }
    // Goes over slots that are empty by now as well: a right click there must change nothing.
    for (int s = 0; s < 3; ++s) t.RightClick(t.SlotAt(s));
    for (int i = 0; i < StoreBonusElement::TILES; ++i) EXPECT_FALSE(t.store->Tile(i)->IsUsed());
    t.store->OnMessage(StoreScreen::TAG_OK, 0, 4, 0);
    // OK writes what the slots show, so bad values stored in the record are replaced and do not
    // outlast a visit to the store.
    EXPECT_EQ(Record().UserBonusSelected, (Slots{0, 0, 0}));
}

// The earlier slot wins a repeat: {1, 2, 1} loses its last 1. Kinds outside 1..18 show as nothing.
// The extreme values call for a range check before any arithmetic, since INT32_MIN - 1 overflows.
INSTANTIATE_TEST_SUITE_P(Store, StoreSlotValues,
                         ::testing::Values(SlotValues{"Repeated", {5, 5, 0}, {5, 0, 0}},
                                           SlotValues{"OutOfRange", {-3, 19, 0}, {0, 0, 0}},
                                           SlotValues{"Huge", {INT32_MIN, INT32_MAX, 18}, {0, 0, 18}},
                                           SlotValues{"RepeatedLater", {1, 2, 1}, {1, 2, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Store, SlotValuesFromAUsersFile) {
    // A 19 from the file shows as 18, while a 19 set in memory shows as nothing. Loading has
    // therefore already brought the value into 0..18 before the store sees it.
    const std::pair<const char*, Slots> files[] = {{"5 5 0", {5, 0, 0}}, {"-3 19 0", {0, 18, 0}}};
    for (const auto& [text, shown] : files) {
        StoreRig t;
        // Written before Start so that the start reads it. Begin is not used, because it would
        // overwrite the slots under test.
        t.rig.WriteUsers(std::string("[User]\nLastActiveUser=0\nCountUser=1\n[User0]\nName=Tess\nUserBonusSelected=") +
                         text + "\nUserBonusesUnlocked=1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\nTipsStatus=0 0 0 0 0 0 0 0 0 1\n");
        ASSERT_TRUE(t.rig.Start());
        t.owner = new test::RecordingActor;
        t.Open();
        EXPECT_EQ(t.Shown(), shown) << text;
        t.store->OnMessage(StoreScreen::TAG_OK, 0, 4, 0);
        EXPECT_EQ(Record().UserBonusSelected, shown) << text;
    }
}

TEST(Store, TilesAndSlotsOnScreen) {
    StoreRig t{test::GameRig::Device::Gl};
    ASSERT_TRUE(t.Begin({6, 0, 0}));
    StoreScreen* store = t.Open();
    // Parks the pointer in a corner, so that no hover changes a tile's alpha in the captured
    // picture.
    t.rig.MoveTo(5, 595);
    t.rig.Frames(2);
    t.rig.SaveCapture("store");
    // An unlocked tile, the locked tile and a filled slot stand as their pictures; the dimmed
    // tile of the slot's bonus does not.
    t.rig.ExpectPictureAt(GetPicBonusShop(2), 0, StoreBonusElement::HomeX(1), StoreBonusElement::HomeY(1), 12);
    t.rig.ExpectPictureAt(GetPicBonusShop(20), 0, StoreBonusElement::HomeX(LOCKED), StoreBonusElement::HomeY(LOCKED), 12);
    t.rig.ExpectPictureAt(GetPicBonusShop(6), 0, StoreBonusSelected::SlotX(0), StoreBonusSelected::TOP, 12);
    ASSERT_TRUE(t.rig.Capture());
    const int x = StoreBonusElement::HomeX(5) + 40, y = StoreBonusElement::HomeY(5) + 40;
    // Slot 0 holds bonus 6, so tile 5 is dimmed. The same point is read again after
    // SetUsed(false), which lifts the tint on the tile alone and leaves the slot filled. A frame
    // and a new capture must come between the two readings.
    const uint32_t dim = t.rig.Pixel(x, y);
    store->Tile(5)->SetUsed(false);
    t.rig.Frames(1);
    ASSERT_TRUE(t.rig.Capture());
    const uint32_t full = t.rig.Pixel(x, y);
    // Compares the three low bytes and leaves out the top one. Dimming scales each by 64 / 255: a
    // full value of 200 should read about 50, give or take 3 for rounding.
    for (int shift : {0, 8, 16}) {
        const int d = static_cast<int>((dim >> shift) & 0xFF), f = static_cast<int>((full >> shift) & 0xFF);
        EXPECT_NEAR(d, f * 64 / 255, 3) << shift;
    }
}

}  // namespace
