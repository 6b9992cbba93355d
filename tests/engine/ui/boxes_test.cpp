// Groups, edit boxes, button boxes and list boxes, fed with window messages through the input
// hook and delivered as the engine frame delivers them.
#include "engine/anim/SlideShow.h"
#include "engine/input/KeyboardFocus.h"
#include "engine/scene/GroupSprite.h"
#include "engine/scene/PckSprite.h"
#include "engine/scene/TextLabel.h"
#include "engine/ui/ButtonBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Group.h"
#include "engine/ui/ListBox.h"
#include "WidgetRig.h"

using namespace widgets_test;

namespace {

// Copies the sprite's colour into a vector so that one EXPECT_EQ compares all three channels and
// prints both sides when they differ. Alpha is left out.
std::vector<int> Rgb(Sprite* s) {
    const SpriteProperties& p = s->GetProperties();
    return {p.r, p.g, p.b};
}
const std::vector<int> WHITE{255, 255, 255};
const std::vector<int> RED{255, 0, 0};

// The boxes take colours as fractions of 1, while Rgb reads them back from the sprite as 0 to 255.
// A line drawn in this colour therefore compares equal to WHITE, and one drawn in Red() to RED.
ColorF White() {
    ColorF c;
    c.Set(1, 1, 1, 1);
    return c;
}
ColorF Red() {
    ColorF c;
    c.Set(1, 0, 0, 1);
    return c;
}

}  // namespace

// --- Groups ----------------------------------------------------------------------------------

using Groups = WidgetRig;

// The area includes its last row, so 50 to 249 is 200 rows and the group starts at -200, just
// above the screen. The slide then takes 16 ticks, fast at first and slower towards the end. The
// child's offset of (10, 20) must still hold when the group has arrived.
TEST_F(Groups, SlideInAndOutTickByTickAndReport) {
    Group group;
    EXPECT_EQ(group.state, 0);
    PckSprite child;
    group.GetGroupSprite()->AddChild(&child, 10, 20);
    group.area = Rect(100, 50, 299, 249);
    group.GetGroupSlideShow()->SetListener(owner, 5);

    group.SlideIn();
    EXPECT_EQ(group.state, 1);
    EXPECT_EQ(group.GetGroupSprite()->GetY(), -200);
    std::vector<int> ys;
    for (int i = 0; i < 16; ++i) {
        // Checked before the tick, so the report has to come with the sixteenth tick and not
        // sooner.
        EXPECT_TRUE(owner->messages.empty()) << "tick " << i;
        Tick();
        ys.push_back(group.GetGroupSprite()->GetY());
    }
    // The heights match -200 + trunc(250 * sqrt(tick / 16)), 250 being the way from -200 to 50.
    // Tick 1 gives -200 + 62 = -138, tick 4 gives -200 + 125 = -75 and tick 16 gives 50.
    EXPECT_EQ(ys, (std::vector<int>{-138, -112, -92, -75, -61, -47, -35, -24, -13, -3, 7, 16, 25, 33, 42, 50}));
    // The 5 in front is the number given to SetListener, and the 3 is the code for having slid in.
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{5, 0, 3, 0}}));
    EXPECT_EQ(group.GetGroupSprite()->GetX(), 100);
    EXPECT_EQ(child.GetX(), 110);
    EXPECT_EQ(child.GetY(), 70);

    owner->messages.clear();
    group.SlideOut(42);
    EXPECT_EQ(group.state, 2);
    ys.clear();
    for (int i = 0; i < 16; ++i) {
        Tick();
        ys.push_back(group.GetGroupSprite()->GetY());
    }
    // The way out is longer than the way in: it ends at 1.2 times the 200 rows above the screen,
    // at -240. From 50 that is 290 rows on the same curve, so tick 1 gives 50 - 72 = -22 and tick
    // 4 gives 50 - 145 = -95.
    EXPECT_EQ(ys, (std::vector<int>{-22, -52, -75, -95, -112, -127, -141, -155, -167, -179, -190, -201, -211, -221,
                                    -230, -240}));
    // Code 5 stands for having slid out, and the value handed to SlideOut comes back as the last
    // number.
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{5, 0, 5, 42}}));
    // The child is a local declared after the group and so is destroyed before it. Taking it out
    // here keeps the group from holding a sprite that is already gone.
    group.GetGroupSprite()->ClearChildren();
}

// Asked twice for the same way (a double click on a sliding panel), a group slides once and
// reports once: the first value stands. The other way is taken again at once.
TEST_F(Groups, ASecondSlideTheSameWayDoesNothing) {
    Group group;
    group.area = Rect(100, 50, 299, 249);
    group.GetGroupSlideShow()->SetListener(owner, 5);
    EXPECT_TRUE(group.SlideIn());
    Tick(3);
    EXPECT_FALSE(group.SlideIn());
    // 3 + 13 ticks complete the first slide. Had the second call started it afresh, the group
    // would be at its 13th tick here, at -200 + 225 = 25 instead of 50.
    Tick(13);
    EXPECT_EQ(group.GetGroupSprite()->GetY(), 50);
    Tick(20);
    EXPECT_EQ(group.GetGroupSprite()->GetY(), 50) << "no second slide from above";
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{5, 0, 3, 0}}));

    owner->messages.clear();
    EXPECT_TRUE(group.SlideOut(1003));
    // SlideOut is asked again before each of the 16 ticks, with the values 1004 to 1019. None of
    // these may restart the slide or replace the 1003 that is reported at the end.
    for (int tick = 0; tick < 16; ++tick) {
        EXPECT_FALSE(group.SlideOut(1004 + tick));
        Tick();
    }
    Tick(20);
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{5, 0, 5, 1003}}));
    EXPECT_TRUE(group.SlideIn());
    Tick(16);
    EXPECT_EQ(group.GetGroupSprite()->GetY(), 50);
}

// The group is destroyed after 3 of its 16 ticks. The 20 ticks that follow would be enough to
// finish the slide, so a slide show still running would either report to the owner or touch the
// deleted group.
TEST_F(Groups, AGroupGoneMidSlideLeavesNothingRunning) {
    auto group = std::make_unique<Group>();
    group->area = Rect(0, 0, 99, 99);
    group->GetGroupSlideShow()->SetListener(owner, 5);
    group->SlideIn();
    Tick(3);
    group.reset();
    Tick(20);
    EXPECT_TRUE(owner->messages.empty());
}

// --- Edit boxes ------------------------------------------------------------------------------

namespace {

// "ab" at (100, 50), left-aligned, at most 10 characters. Glyphs are 8 wide, so the caret
// before character i stands at 100 + 8 i - 3.
class EditBoxes : public WidgetRig {
protected:
    void SetUp() override {
        WidgetRig::SetUp();
        font = MakeFont();
    }
    EditBox* Make(const std::string& text = "ab", int maxLength = 10) {
        EditBoxParams p;
        p.font = font;
        p.text = text;
        p.x = 100;
        p.y = 50;
        p.layer = 30;
        p.maxLength = maxLength;
        p.alignment = 0;
        // The box goes through Keep like the other widgets here. A test that has the engine delete
        // its box must call Forget first.
        EditBox* box = Keep(new EditBox(p));
        box->SetListener(owner, 6);
        return box;
    }
    // The caret is not removed while it blinks. Its frame changes between CARET_GLYPH when shown
    // and 0 when hidden, so the frame is what tells the two apart.
    int CaretGlyph(EditBox* box) { return static_cast<PckSprite*>(box->GetCaretSprite())->GetFrame(); }
    Pck* font = nullptr;
};

}  // namespace

// With two characters the caret stands at 100 + 16 - 3 = 113, one layer above the text so that it
// is drawn over it.
TEST_F(EditBoxes, MakingOneTakesTheFocusAndPlacesTheCaretAfterTheText) {
    EditBox* box = Make();
    EXPECT_EQ(KeyboardFocus, box);
    EXPECT_TRUE(box->HasFocus());
    EXPECT_EQ(box->GetCaret(), 2);
    EXPECT_EQ(box->GetCaretSprite()->GetX(), 113);
    EXPECT_EQ(box->GetCaretSprite()->GetY(), 50);
    EXPECT_EQ(box->GetCaretSprite()->GetLayer(), 31);
    EXPECT_EQ(box->GetLabel().GetLayer(), 30);
    EXPECT_EQ(box->area, Rect(100, 50, 116, 62));
    box->ReleaseFocus();
    EXPECT_EQ(KeyboardFocus, nullptr);
    EditBox* second = Make();
    // Kill does not delete the box at once; the next Tick does. The rig has to let go of it before
    // that.
    Forget(second);
    second->Kill();
    Tick();  // deleted while holding the focus: it gives it back
    EXPECT_EQ(KeyboardFocus, nullptr);
}

TEST_F(EditBoxes, KeysEditTheText) {
    // Windows virtual-key codes, as they arrive in key messages.
    constexpr int LEFT = 37, RIGHT = 39, DEL = 46, UP = 38;
    struct Step {
        // TYPE sends chars as character messages and leaves key unused. KEY sends one key by its
        // code and leaves chars unused.
        enum { TYPE, KEY } kind;
        std::string chars;
        int key;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::string text;
        int caret;
    };
    // Each case starts from "ab" with the caret at 2. Two of them lean on limits: the maximum of
    // 10 leaves room for eight more letters, so "cdefghij" is taken and "klm" is dropped, and the
    // third Left in "typing at the start" finds the caret already at 0, so the X goes in front and
    // the caret ends at 1.
    const Case cases[] = {
        {"a third letter is appended", {{Step::TYPE, "c", 0}}, "abc", 3},
        {"Backspace removes it again", {{Step::TYPE, "c", 0}, {Step::TYPE, "\b", 0}}, "ab", 2},
        {"Left then Delete removes the second letter", {{Step::KEY, "", LEFT}, {Step::KEY, "", DEL}}, "a", 1},
        {"Right at the end does nothing", {{Step::KEY, "", RIGHT}}, "ab", 2},
        {"a full stop and a space are refused", {{Step::TYPE, ". ", 0}}, "ab", 2},
        {"other signs are refused", {{Step::TYPE, "-_!\x7f\x01\t", 0}}, "ab", 2},
        {"an accented letter is a letter", {{Step::TYPE, "\xe9\xc4", 0}}, "ab\xe9\xc4", 4},
        {"digits are taken", {{Step::TYPE, "09", 0}}, "ab09", 4},
        {"letters stop at the maximum length", {{Step::TYPE, "cdefghijklm", 0}}, "abcdefghij", 10},
        {"typing at the start", {{Step::KEY, "", LEFT}, {Step::KEY, "", LEFT}, {Step::KEY, "", LEFT},
                                 {Step::TYPE, "X", 0}}, "Xab", 1},
        {"Backspace at the start and Delete at the end do nothing",
         {{Step::KEY, "", DEL}, {Step::KEY, "", LEFT}, {Step::KEY, "", LEFT}, {Step::TYPE, "\b", 0}}, "ab", 0},
        {"other keys are swallowed", {{Step::KEY, "", UP}, {Step::KEY, "", 0x41}}, "ab", 2},
    };
    for (const Case& c : cases) {
        EditBox* box = Make();
        for (const Step& s : c.steps) {
            if (s.kind == Step::TYPE) Type(s.chars);
            else Key(s.key);
        }
        EXPECT_EQ(box->GetText(), c.text) << c.name;
        EXPECT_EQ(box->GetLabel().GetText(), c.text) << c.name;
        EXPECT_EQ(box->GetCaret(), c.caret) << c.name;
        // The expected place comes from the label's own measuring, so the sprite must agree with
        // the text as it is after the edit.
        EXPECT_EQ(box->GetCaretSprite()->GetX(), box->GetLabel().getPos(c.caret).left) << c.name;
        EXPECT_TRUE(owner->messages.empty()) << c.name;
        // The earlier boxes stay alive until the test ends, so this one gives up the focus before
        // the next is made.
        box->ReleaseFocus();
    }
}

// While a box has the focus, keys must not reach the KeyboardHandler, not even those the box has
// no use for. Once the focus is released they must reach it again.
TEST_F(EditBoxes, EnterReportsAndEveryKeyEndsInTheBox) {
    auto* handler = Keep(new test::RecordingActor);
    Actor* oldHandler = KeyboardHandler;
    // KeyboardHandler is a global, so the old value is put back at the end for the tests that
    // follow.
    KeyboardHandler = handler;
    EditBox* box = Make();
    // Enter is sent both as a character and as a key. The two together must give a single report
    // with code 2, and the carriage return must not end up in the text.
    Type("\r");
    Key(13);
    Key(38);
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{6, 0, 2, 0}}));
    EXPECT_EQ(box->GetText(), "ab");
    EXPECT_EQ(box->GetCaret(), 2);
    EXPECT_TRUE(handler->keys.empty());
    box->ReleaseFocus();
    Key(38);
    // One Key call reaches the handler as two entries, both with 38 (0x26) in the low byte, marked
    // 0x100 and 0x200.
    EXPECT_EQ(handler->keys, (std::vector<int>{0x126, 0x226}));
    KeyboardHandler = oldHandler;
}

TEST_F(EditBoxes, TheCaretBlinks22On22OffAndAMoveShowsItAtOnce) {
    EditBox* box = Make();
    std::vector<int> shownAt;
    EXPECT_EQ(CaretGlyph(box), CARET_GLYPH);
    for (int t = 1; t <= 70; ++t) {
        Tick();
        // Collects the ticks at which the caret changes. An even count of changes means it was
        // last shown, an odd count that it was last hidden. At tick 22 it is hidden while the
        // count is 0, so 22 is noted, and the next entry waits until it is shown again.
        if ((CaretGlyph(box) == CARET_GLYPH) != (shownAt.size() % 2 == 0)) shownAt.push_back(t);
    }
    // Hidden from tick 22, shown again from 44, and so on.
    EXPECT_EQ(shownAt, (std::vector<int>{22, 44, 66}));
    EXPECT_EQ(CaretGlyph(box), 0);
    // Tick 70 lies in a hidden stretch that would end at 88. The move has to show the caret and
    // also start the count afresh: with the old count it would change again within 18 ticks,
    // before the 21 checked here.
    Key(37);
    EXPECT_EQ(CaretGlyph(box), CARET_GLYPH);
    Tick(21);
    EXPECT_EQ(CaretGlyph(box), CARET_GLYPH);
    Tick();
    EXPECT_EQ(CaretGlyph(box), 0);
}

TEST_F(EditBoxes, TheCaretStaysBesideItsCharacterWhenTheGroupMoves) {
    EditBox* box = Make("abcd");
    Key(37);  // before the 'd': 100 + 24 - 3
    EXPECT_EQ(box->GetCaretSprite()->GetX(), 121);
    box->GetGroupSprite()->SetPos(100, 150);
    EXPECT_EQ(box->GetLabel().GetY(), 150);
    EXPECT_EQ(box->GetCaretSprite()->GetX(), 121);
    EXPECT_EQ(box->GetCaretSprite()->GetY(), 150);

    // Sliding in: every tick the caret keeps its place on the text.
    box->area = Rect(100, 50, 199, 69);
    box->SlideIn();
    for (int i = 0; i < 16; ++i) {
        Tick();
        // 21 is the caret's offset before the fourth character, 24 - 3.
        EXPECT_EQ(box->GetCaretSprite()->GetX(), box->GetLabel().GetX() + 21);
        EXPECT_EQ(box->GetCaretSprite()->GetY(), box->GetLabel().GetY());
    }
    EXPECT_EQ(box->GetLabel().GetY(), 50);
    Key(39);  // a move after the slide is measured from where the text is now
    // The caret is now behind the 'd', at 100 + 32 - 3.
    EXPECT_EQ(box->GetCaretSprite()->GetX(), 129);
    EXPECT_EQ(box->GetCaretSprite()->GetY(), 50);
}

// --- Button boxes ----------------------------------------------------------------------------

namespace {

// Title "Menu" over the row "Yes" (24 wide) and "No" (16 wide) at (400, 100): the row is 64
// wide and centred, so "Yes" covers x 368..391 and "No" 416..431, both at y 128..140.
class ButtonBoxes : public WidgetRig {
protected:
    void SetUp() override {
        WidgetRig::SetUp();
        font = MakeFont();
    }
    // A hovered line of -1 means that none is highlighted at the start.
    ButtonBox* Make(std::vector<std::string> lines, std::vector<std::string> titles, int hovered) {
        ButtonBoxParams p;
        p.font = font;
        p.lines = std::move(lines);
        p.titles = std::move(titles);
        p.x = 400;
        p.y = 100;
        p.layer = 40;
        p.hoveredLine = hovered;
        p.normal = White();
        p.hover = Red();
        ButtonBox* box = Keep(new ButtonBox(p));
        box->SetListener(owner, 8);
        return box;
    }
    Pck* font = nullptr;
};

}  // namespace

TEST_F(ButtonBoxes, TheRowIsCentredBelowTheTitles) {
    ButtonBox* box = Make({"Yes", "No"}, {"Menu"}, 0);
    EXPECT_EQ(box->GetTitle(0)->GetX(), 400);
    EXPECT_EQ(box->GetTitle(0)->GetY(), 100);
    EXPECT_EQ(box->GetLine(0)->GetX(), 368);
    EXPECT_EQ(box->GetLine(1)->GetX(), 416);
    EXPECT_EQ(box->GetLine(1)->GetY(), 128);
    EXPECT_EQ(box->GetLine(0)->GetLayer(), 40);
    // The area starts at the given x and takes its width from the row. It is not the rectangle the
    // row covers, which begins at 368.
    EXPECT_EQ(box->area, Rect(400, 100, 464, 157));  // 28 + trunc(1.1 * 13) + 15 high
    EXPECT_EQ(Rgb(box->GetTitle(0)), WHITE);

    ButtonBox* one = Make({"Ok"}, {}, -1);
    EXPECT_EQ(one->area, Rect(400, 100, 416, 115));  // one line adds no line height
}

// The report carries the line's number counted from 1, with code 4, so index 1 is reported as 2. A
// release away from the lines reports nothing.
TEST_F(ButtonBoxes, HoveringMovesTheHighlightAndAReleaseReportsTheLine) {
    ButtonBox* box = Make({"Yes", "No"}, {"Menu"}, 0);
    EXPECT_EQ(Rgb(box->GetLine(0)), RED);
    EXPECT_EQ(Rgb(box->GetLine(1)), WHITE);
    MoveTo(420, 130);
    EXPECT_EQ(box->GetHoveredLine(), 1);
    EXPECT_EQ(Rgb(box->GetLine(0)), WHITE);
    EXPECT_EQ(Rgb(box->GetLine(1)), RED);
    Press();
    Release();
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{8, 0, 4, 2}}));
    MoveTo(420, 300);
    EXPECT_EQ(box->GetHoveredLine(), -1);
    EXPECT_EQ(Rgb(box->GetLine(1)), WHITE);
    Release();
    EXPECT_EQ(owner->messages.size(), 1u);
    // Close to the lower right corner of "Yes". No press comes before this release, so the release
    // alone makes the report.
    MoveTo(390, 140);
    Release();
    EXPECT_EQ(owner->messages.back(), (Msg{8, 0, 4, 1}));
}

TEST_F(ButtonBoxes, AQuickMoveIntoTheNeighbourKeepsItHovered) {
    // The older line's zone is walked first, so one move from the second line straight onto
    // the first delivers the first's enter before the second's leave.
    ButtonBox* box = Make({"Ab", "Cd", "Ef"}, {}, -1);
    Sprite* first = box->GetLine(0);
    Sprite* second = box->GetLine(1);
    int y = first->GetY() + 5;
    MoveTo(second->GetX() + 2, y);
    EXPECT_EQ(box->GetHoveredLine(), 1);
    MoveTo(first->GetX() + 2, y);
    // The late leave belongs to the second line, which is no longer the hovered one. If it cleared
    // the highlight regardless, the result would be -1 and the release would report nothing.
    EXPECT_EQ(box->GetHoveredLine(), 0);
    EXPECT_EQ(Rgb(first), RED);
    EXPECT_EQ(Rgb(second), WHITE);
    Release();
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{8, 0, 4, 1}}));
}

TEST_F(ButtonBoxes, LineNumbersOutsideTheBoxAreSafe) {
    ButtonBox* box = Make({"Yes", "No"}, {}, 5);
    EXPECT_EQ(box->GetHoveredLine(), -1);
    EXPECT_EQ(Rgb(box->GetLine(0)), WHITE);
    EXPECT_EQ(Rgb(box->GetLine(1)), WHITE);
    // Called directly, since no zone would deliver these numbers. Neither may change the hovered
    // line or send a report.
    box->OnMouse(InputZoneFlags::ENTER, 9);
    box->OnMouse(InputZoneFlags::LEFT_UP, -1);
    EXPECT_EQ(box->GetHoveredLine(), -1);

    ButtonBox* empty = Make({}, {}, 0);
    EXPECT_EQ(empty->GetLineCount(), 0);
    EXPECT_EQ(empty->GetHoveredLine(), -1);
    EXPECT_EQ(empty->area, Rect(400, 100, 400, 115));
    // This is the corner of the empty box, and it also falls in the gap between "Yes" and "No" of
    // the first box (x 392 to 415), so no line is hit.
    Click(400, 100);
    EXPECT_TRUE(owner->messages.empty());
}

TEST_F(ButtonBoxes, SlideReportsArePassedOn) {
    ButtonBox* box = Make({"Yes", "No"}, {"Menu"}, -1);
    box->SlideIn();
    Tick(16);
    box->SlideOut(1003);
    Tick(16);
    // The box hands on its slide reports under its own listener number, 8, with the codes 3 and 5
    // that a plain group gives.
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{8, 0, 3, 0}, {8, 0, 5, 1003}}));
    EXPECT_EQ(box->GetLine(0)->GetY(), -69 + 28);  // out to 1.2 times its 58 rows above the screen
}

// --- List boxes ------------------------------------------------------------------------------

namespace {

// Items of three letters (24 wide, 13 high), centred on their places below (300, 100).
class ListBoxes : public WidgetRig {
protected:
    void SetUp() override {
        WidgetRig::SetUp();
        font = MakeFont();
    }
    ListBox* Make(std::vector<std::string> items, int selection, const std::string& title = "", int spacing = 0) {
        ListBoxParams p;
        p.font = font;
        p.items = std::move(items);
        p.layer = 20;
        p.x = 300;
        p.y = 100;
        p.normal = White();
        p.selected = Red();
        p.selection = selection;
        p.title = title;
        p.spacing = spacing;
        ListBox* list = Keep(new ListBox(p));
        list->SetListener(owner, 2);
        return list;
    }
    // The y of an item is the middle of its text, not its upper edge, because the labels are
    // centred on their places.
    std::vector<int> Ys(ListBox* list) {
        std::vector<int> ys;
        for (int i = 0; i < list->GetCount(); ++i) ys.push_back(list->GetItemLabel(i)->GetY());
        return ys;
    }
    Pck* font = nullptr;
};

}  // namespace

// With a spacing of 0 the items stand 18 apart, and any title takes 30 above them: three items
// give 3 * 18 = 54, or 84 with a title. A spacing of 25 replaces the 18.
TEST_F(ListBoxes, ItemsAreLaidOutBelowTheTitle) {
    ListBox* list = Make({"one", "two", "six"}, 0);
    EXPECT_EQ(Ys(list), (std::vector<int>{100, 118, 136}));
    EXPECT_EQ(list->GetItemLabel(0)->GetX(), 300);
    EXPECT_EQ(list->area, Rect(300, 100, 324, 154));
    EXPECT_EQ(list->GetHeight(), 54);

    ListBox* titled = Make({"one", "two", "six"}, 0, "Users");
    EXPECT_EQ(Ys(titled), (std::vector<int>{130, 148, 166}));
    EXPECT_EQ(titled->GetTitleLabel()->GetY(), 100);
    EXPECT_EQ(titled->GetHeight(), 84);

    ListBox* spaced = Make({"one", "two"}, 0, "", 25);
    EXPECT_EQ(Ys(spaced), (std::vector<int>{100, 125}));

    titled->SetAlignment(0);
    EXPECT_EQ(titled->GetItemLabel(1)->GetBounds().left, 300);
    // The alignment changes the items alone. The title, 40 wide, stays centred on 300.
    EXPECT_EQ(titled->GetTitleLabel()->GetBounds().left, 300 - 20);
}

TEST_F(ListBoxes, AClickSelectsAndTheOwnerHearsNothing) {
    ListBox* list = Make({"one", "two", "six"}, 0);
    EXPECT_EQ(Rgb(list->GetItemLabel(0)), RED);
    Click(300, 118);
    EXPECT_EQ(list->selection, 1);
    EXPECT_EQ(Rgb(list->GetItemLabel(0)), WHITE);
    EXPECT_EQ(Rgb(list->GetItemLabel(1)), RED);
    // A second click on the selected item must neither clear the selection nor lose its colour.
    Click(300, 118);
    EXPECT_EQ(list->selection, 1);
    EXPECT_EQ(Rgb(list->GetItemLabel(1)), RED);
    EXPECT_EQ(list->GetSelectedText(), "two");
    EXPECT_TRUE(owner->messages.empty());
    EXPECT_TRUE(boxes.boxes.empty());
}

// Follows the selection through removals: taking index 2 of three leaves 1 selected, taking 0 of
// two leaves 0, which is now the old second item, and taking the last one gives -1 and an empty
// area.
TEST_F(ListBoxes, RemovingAndAdding) {
    ListBox* list = Make({"one", "two", "six"}, 2);
    list->RemoveSelected();
    EXPECT_EQ(list->selection, 1);
    EXPECT_EQ(list->GetSelectedText(), "two");
    EXPECT_EQ(Ys(list), (std::vector<int>{100, 118}));
    list->Select(0);
    list->RemoveSelected();
    EXPECT_EQ(list->selection, 0);
    EXPECT_EQ(list->GetSelectedText(), "two");
    Click(300, 100);  // the zones follow the new places
    EXPECT_EQ(list->selection, 0);
    list->RemoveSelected();
    EXPECT_EQ(list->selection, -1);
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetHeight(), 0);
    EXPECT_EQ(list->area, Rect(300, 100, 300, 100));

    list->AddItem("ten", 20);
    list->AddItem("new", 20);
    // An added item becomes the selected one, even when the list was empty before, and the item
    // selected until then goes back to the normal colour.
    EXPECT_EQ(list->selection, 1);
    EXPECT_EQ(Rgb(list->GetItemLabel(1)), RED);
    EXPECT_EQ(Rgb(list->GetItemLabel(0)), WHITE);
    list->SetSelectedText("old");
    EXPECT_EQ(list->GetSelectedText(), "old");
    EXPECT_TRUE(boxes.boxes.empty());

    ListBox* titled = Make({"one"}, 0, "Users");
    titled->RemoveSelected();
    // With no items left the title still counts for its 30 rows.
    EXPECT_EQ(titled->GetHeight(), 30);
}

TEST_F(ListBoxes, IndicesOutsideTheListShowTheBoxAndTouchNothing) {
    ListBox* list = Make({"one", "two"}, 1);
    // 2 is the first index past the end. Both calls leave the selection at 1 and show one box
    // each.
    list->Select(2);
    list->Select(-1);
    EXPECT_EQ(list->selection, 1);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"current num > list size", "current num > list size"}));
    EXPECT_EQ(boxes.boxes[0].caption, "Error");

    // A selection from a users file that names no item: nothing is selected and nothing is
    // read or written through it.
    for (int bad : {-1, 2, 7}) {
        ListBox* stale = Make({"one", "two"}, bad);
        EXPECT_EQ(stale->selection, -1) << bad;
        EXPECT_EQ(stale->GetSelectedText(), "") << bad;
        stale->SetSelectedText("x");
        EXPECT_EQ(stale->GetItemLabel(0)->GetText(), "one");
        EXPECT_EQ(stale->GetItemLabel(1)->GetText(), "two");
        EXPECT_EQ(Rgb(stale->GetItemLabel(0)), WHITE);
        // Boxes shown earlier are dropped, so the next check counts what RemoveSelected alone
        // shows.
        boxes.boxes.clear();
        stale->RemoveSelected();
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"current num > list size"});
        EXPECT_EQ(stale->GetCount(), 2);
    }
}
