// Buttons, check boxes, sliders and labelled buttons, driven through the input hook and the
// frame's delivery as a player's mouse drives them.
#include "engine/scene/PckSprite.h"
#include "engine/scene/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonFlag.h"
#include "engine/ui/ButtonLabel.h"
#include "engine/ui/Slider.h"
#include "WidgetRig.h"

using namespace widgets_test;

namespace {

// The cast holds only for sprites that are PckSprites, as the buttons, check boxes and knobs in
// these tests are.
int FrameOf(Sprite* sprite) { return static_cast<PckSprite*>(sprite)->GetFrame(); }

// A 40 x 20 button at (100, 100); (110, 110) is over it, (300, 300) is not.
class Buttons : public WidgetRig {
protected:
    void SetUp() override {
        WidgetRig::SetUp();
        pack = MakePack("button", 40, 20, 3);
        button = Keep(new Button(pack, 100, 100, 50));
        button->SetListener(owner, 7);
        button->SetHoverSound("point");
        button->SetClickSound("click");
        // Listen gives the hover and click sounds asked for since its last call and starts
        // counting again. Calling it here lets each test begin at zero.
        Listen();
    }
    // The pack's three frames are the three looks: 0 normal, 1 hovered, 2 pressed.
    int Look() { return FrameOf(button->GetSprite()); }
    std::vector<Msg> Clicks() const { return owner->messages; }

    Pck* pack = nullptr;
    Button* button = nullptr;
};

// The first number is the one given to SetListener, and 4 in third place is the code of a click.
const Msg CLICK{7, 0, 4, 0};

}  // namespace

TEST_F(Buttons, HoverPressAndClick) {
    EXPECT_EQ(Look(), 0);
    MoveTo(110, 110);
    EXPECT_EQ(Look(), 1);
    EXPECT_EQ(Listen(), (Heard{1, 0}));
    MoveTo(115, 112);  // moving inside asks for nothing more
    EXPECT_EQ(Listen(), (Heard{0, 0}));
    Press();
    EXPECT_EQ(Look(), 2);
    EXPECT_TRUE(button->IsPressed());
    Release();
    EXPECT_EQ(Clicks(), std::vector<Msg>{CLICK});
    // The pointer is still over the button after the release, so the look goes back to hovered and
    // not to normal.
    EXPECT_EQ(Look(), 1);
    EXPECT_EQ(Listen(), (Heard{0, 1}));
    MoveTo(300, 300);
    EXPECT_EQ(Look(), 0);
    EXPECT_FALSE(button->IsHovered());
}

TEST_F(Buttons, NoClickUnlessPressedAndReleasedOverTheButton) {
    struct Case {
        const char* name;
        std::function<void(Buttons&)> steps;
    };
    // All cases use the same button without making a new one. A press wrongly kept from one case
    // would therefore turn a release in the next into a click.
    const Case cases[] = {
        {"pressed on it, released elsewhere, back with the button up, released again",
         [](Buttons& t) {
             // The release outside ends the press, although the button doesn't report it. When the
             // pointer is back, the last release finds no press and gives no click.
             t.MoveTo(110, 110);
             t.Press();
             t.MoveTo(300, 300);
             t.Release();
             t.MoveTo(110, 110);
             t.Release();
         }},
        {"pressed outside, moved on with the button down, released on it",
         [](Buttons& t) {
             // The press fell outside the button, so arriving with the mouse button down doesn't
             // count as pressing it.
             t.MoveTo(300, 300);
             t.Press();
             t.MoveTo(110, 110);
             t.Release();
         }},
        {"released on it without a press",
         [](Buttons& t) {
             t.MoveTo(110, 110);
             t.Release();
         }},
    };
    for (const Case& c : cases) {
        owner->messages.clear();
        c.steps(*this);
        EXPECT_TRUE(owner->messages.empty()) << c.name;
        // Parks the pointer outside so that the next case enters the button afresh.
        MoveTo(300, 300);
    }
    // A release over the button after all that still clicks when it was pressed there.
    Click(110, 110);
    EXPECT_EQ(Clicks(), std::vector<Msg>{CLICK});
}

TEST_F(Buttons, PressLeaveAndReturnKeepsThePressWithoutTheHoverSound) {
    MoveTo(110, 110);
    Press();
    Listen();
    MoveTo(300, 300);
    // The look depends on both states: a button that is pressed but not hovered shows the normal
    // frame, and frame 2 returns as soon as the pointer does.
    EXPECT_EQ(Look(), 0);
    EXPECT_TRUE(button->IsPressed());
    MoveTo(110, 110);
    EXPECT_EQ(Look(), 2);
    // Coming back during a press is not a new hover, so no sound is asked for.
    EXPECT_EQ(Listen(), (Heard{0, 0}));
    Release();
    EXPECT_EQ(Clicks(), std::vector<Msg>{CLICK});
    // What was heard up to the press was thrown away above, so the click sound belongs to the
    // release.
    EXPECT_EQ(Listen(), (Heard{0, 1}));
}

TEST_F(Buttons, DisabledButtonsShowNormalStaySilentAndNeverClick) {
    MoveTo(110, 110);
    Listen();
    button->SetEnabled(false);
    // Disabling drops the hover look at once, with the pointer still over the button. The moves
    // and the click that follow change nothing either.
    EXPECT_EQ(Look(), 0);
    MoveTo(300, 300);
    MoveTo(110, 110);
    Press();
    Release();
    EXPECT_EQ(Look(), 0);
    EXPECT_TRUE(owner->messages.empty());
    EXPECT_EQ(Listen(), (Heard{0, 0}));

    button->SetEnabled(true);  // under the pointer: the hover look and sound at once
    EXPECT_EQ(Look(), 1);
    EXPECT_EQ(Listen(), (Heard{1, 0}));
    button->SetEnabled(true);  // unchanged: nothing
    EXPECT_EQ(Listen(), (Heard{0, 0}));
}

TEST_F(Buttons, TheClickComesAfterTheReleaseLookAndTheOwnerMayKillTheButton) {
    // Both start with values that the checks below would reject, so a callback that is never
    // called makes the test fail.
    int lookInside = -1;
    bool pressedInside = false;
    owner->onMessage = [&](int, int, int code, int) {
        lookInside = Look();
        pressedInside = button->IsPressed();
        // Kill doesn't delete the button on the spot. The rest of its release handling still runs
        // on a living object, and so does the IsPressed check before the Tick.
        button->Kill();
    };
    MoveTo(110, 110);
    Press();
    Release();
    EXPECT_EQ(Clicks(), std::vector<Msg>{CLICK});
    EXPECT_EQ(lookInside, 1);
    EXPECT_TRUE(pressedInside);  // the hover state is recomputed only after the report
    EXPECT_FALSE(button->IsPressed());
    Forget(button);
    Tick();  // the sweep deletes it, and its slide show with it
    Press();
    Release();
    MoveTo(300, 300);
    // Still the one click: the later press, release and move find no button where it stood.
    EXPECT_EQ(Clicks(), std::vector<Msg>{CLICK});
}

TEST_F(Buttons, AButtonOfTheFirstFormIsPlacedByItsOwner) {
    MoveTo(210, 110);
    Button* second = Keep(new Button(pack, 60));
    second->GetSprite()->SetPos(200, 100);
    // The pointer already rests at (210, 110) when the button is put there, but placing it sends
    // no enter. The hover begins with the next mouse move.
    EXPECT_EQ(FrameOf(second->GetSprite()), 0);
    MoveTo(211, 110);
    EXPECT_EQ(FrameOf(second->GetSprite()), 1);
    EXPECT_EQ(second->GetSprite()->GetLayer(), 60);
}

// --- Check boxes -------------------------------------------------------------------------

namespace {

class CheckBoxes : public WidgetRig {
protected:
    void SetUp() override {
        WidgetRig::SetUp();
        pack = MakePack("flag", 20, 20, 4);
    }
    // A box is made without a position and placed through its sprite afterwards. The pack has four
    // frames, from 0 for unchecked to 3 for checked, with the steps of the change between them.
    ButtonFlag* Make(bool checked) {
        ButtonFlag* flag = Keep(new ButtonFlag(pack, checked, 50));
        flag->GetSprite()->SetPos(100, 100);
        flag->SetListener(owner, 3);
        flag->SetHoverSound("point");
        flag->SetClickSound("click");
        return flag;
    }
    // Ticks first and then looks, so the first entry is the frame after one tick, not the one the
    // box had before.
    std::vector<int> FramesOver(ButtonFlag* flag, int ticks) {
        std::vector<int> frames;
        for (int i = 0; i < ticks; ++i) {
            Tick();
            frames.push_back(FrameOf(flag->GetSprite()));
        }
        return frames;
    }
    Pck* pack = nullptr;
};

}  // namespace

TEST_F(CheckBoxes, ANewBoxPlaysTowardItsState) {
    // Even a box made unchecked plays its four frames, from checked down to unchecked. Tests that
    // look at frames or sounds later let these four ticks pass first.
    EXPECT_EQ(FramesOver(Make(false), 4), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(FramesOver(Make(true), 4), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(CheckBoxes, TwoQuickClicksPlayForwardToTheEndThenBackward) {
    ButtonFlag* flag = Make(false);
    Tick(4);
    Listen();
    Click(105, 105);
    Click(105, 105);
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{3, 0, 0, 0}, {3, 0, 0, 0}}));
    // The state has gone there and back as soon as both clicks are delivered, before any frame of
    // the change has been shown. A toggle reports code 0, not the 4 of a button's click.
    EXPECT_FALSE(flag->IsChecked());
    EXPECT_EQ(Listen(), (Heard{0, 2}));
    // The second run waits for the first to finish instead of turning it round. Frame 3 stands for
    // two ticks because it ends one run and begins the next.
    EXPECT_EQ(FramesOver(flag, 8), (std::vector<int>{0, 1, 2, 3, 3, 2, 1, 0}));
}

TEST_F(CheckBoxes, NoHoverLookNoHoverSoundAlsoWhenEnabledUnderThePointer) {
    ButtonFlag* flag = Make(true);
    Tick(4);
    Listen();
    MoveTo(105, 105);
    flag->SetEnabled(false);
    flag->SetEnabled(true);
    MoveTo(300, 300);
    MoveTo(105, 105);
    EXPECT_EQ(Listen(), (Heard{0, 0}));
    // Nothing was queued: the box still shows its checked frame and stays there.
    EXPECT_EQ(FramesOver(flag, 3), (std::vector<int>{3, 3, 3}));
    EXPECT_TRUE(owner->messages.empty());
}

TEST_F(CheckBoxes, OnlyAReleaseOverTheEnabledBoxToggles) {
    ButtonFlag* flag = Make(false);
    Tick(4);
    MoveTo(300, 300);
    // Pressed and released away from the box, then clicked while disabled: neither toggles it.
    Press();
    Release();
    flag->SetEnabled(false);
    Click(105, 105);
    EXPECT_FALSE(flag->IsChecked());
    EXPECT_TRUE(owner->messages.empty());
    flag->SetEnabled(true);
    MoveTo(300, 300);
    Press();
    MoveTo(105, 105);
    Release();  // the box asks only whether the release is over it
    EXPECT_TRUE(flag->IsChecked());
    // Only the last release reported. A Button would have ignored it, because its press lay
    // outside.
    EXPECT_EQ(owner->messages.size(), 1u);
}

// --- Sliders -----------------------------------------------------------------------------

namespace {

// Track 120 wide at x 100, knob 20 wide: range 100, half knob 10. Centred on y 200.
class Sliders : public WidgetRig {
protected:
    void SetUp() override {
        WidgetRig::SetUp();
        knob = MakePack("knob", 20, 30, 2);
        track = MakePack("track", 120, 10, 1);
        // The plus and minus packs have three frames, as the two are ordinary buttons. The knob
        // has two, one for rest and one for a drag.
        plus = MakePack("plus", 16, 16, 3);
        minus = MakePack("minus", 16, 16, 3);
        slider = Keep(new Slider(knob, track, plus, minus, 100, 200, 0, 50));
        slider->SetListener(owner, 9);
    }
    int KnobX() { return slider->GetSprite()->GetX(); }
    int KnobFrame() { return FrameOf(slider->GetSprite()); }
    // Presses on the knob wherever it is now.
    void Grab() {
        // Takes the knob by its middle, 10 from its left edge, so that a grab alone doesn't move
        // it.
        MoveTo(KnobX() + 10, 200);
        Press();
    }
    Pck *knob = nullptr, *track = nullptr, *plus = nullptr, *minus = nullptr;
    Slider* slider = nullptr;
};

}  // namespace

TEST_F(Sliders, PiecesArePlacedAroundTheTrack) {
    EXPECT_EQ(slider->GetSprite()->GetX(), 100);
    // Each piece is centred on y 200 by its own height: the knob at 200 - 15, the track at 200 -
    // 5, the buttons at 200 - 8. The knob's layer is one above the given 50 and the track's one
    // below.
    EXPECT_EQ(slider->GetSprite()->GetY(), 185);
    EXPECT_EQ(slider->GetSprite()->GetLayer(), 51);
    EXPECT_EQ(slider->GetTrackSprite()->GetY(), 195);
    EXPECT_EQ(slider->GetTrackSprite()->GetLayer(), 49);
    // Both buttons overlap the track by 10, half a knob: plus starts at 220 - 10 = 210, and minus,
    // 16 wide from 94, covers the track's first columns up to 109.
    EXPECT_EQ(slider->GetPlusButton()->GetSprite()->GetX(), 210);
    EXPECT_EQ(slider->GetMinusButton()->GetSprite()->GetX(), 94);
    EXPECT_EQ(slider->GetPlusButton()->GetSprite()->GetY(), 192);
    // The knob's left edge can travel the track's width less its own, 120 - 20 = 100. With this
    // track one pixel is therefore one step of the value.
    EXPECT_EQ(slider->GetRange(), 100);
}

TEST_F(Sliders, DragMapsThePointerToTheValueAndClampsAtTheEnds) {
    struct Case {
        int mouseX, value;
    };
    // The value is the pointer's x less the track's left edge and half the knob, so 161 - 100 - 10
    // = 51. 40 gives -70 and is held at 0, 500 gives 390 and is held at 100.
    const Case cases[] = {{100 + 10 + 37, 37}, {100 + 10, 0}, {40, 0}, {210, 100}, {500, 100}, {161, 51}};
    for (const Case& c : cases) {
        Grab();
        owner->messages.clear();
        // Sent as a bare message with the mouse button held; the Tick after it moves the knob and
        // makes the report.
        Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.mouseX, 200));
        Tick();
        EXPECT_EQ(slider->GetValue(), c.value) << c.mouseX;
        EXPECT_EQ(KnobX(), 100 + c.value);
        EXPECT_EQ(owner->messages, (std::vector<Msg>{{9, 0, 0, 0}})) << "every tick of a drag reports";
        MoveTo(KnobX() + 10, 200);
        Release();
        EXPECT_FALSE(slider->IsDragging());
    }
}

TEST_F(Sliders, PressOnTheTrackDoesNothingAndGoesNoFurther) {
    auto* below = Keep(new test::RecordingActor);
    PckSprite floor;
    floor.SetPck(MakePack("floor", 800, 600, 1), 0);
    floor.SetLayer(1);
    // A zone as large as the screen lies beneath the slider and wants both presses and releases.
    // It would hear whatever the track lets through.
    floor.SetInputZone(InputZoneFlags::LEFT_DOWN | InputZoneFlags::LEFT_UP, below, 0);
    MoveTo(190, 200);  // on the track, right of the knob
    Press();
    EXPECT_FALSE(slider->IsDragging());
    Tick();
    EXPECT_EQ(slider->GetValue(), 0);
    Release();
    EXPECT_TRUE(below->mouse.empty());
    EXPECT_TRUE(owner->messages.empty());
    Click(190, 400);  // away from the slider the zone below hears the button
    // One click is two events, the press and the release. This also shows that the zone was
    // listening all along.
    EXPECT_EQ(below->mouse.size(), 2u);
}

TEST_F(Sliders, TheKnobComesBackToItsNormalLookWhereverTheDragEnds) {
    Grab();
    EXPECT_EQ(KnobFrame(), 1);
    EXPECT_TRUE(slider->IsDragging());
    // The release is seen by the tick before its event is delivered: the tick ends the drag.
    Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(150, 200));
    // The tick reads this flag for the state of the mouse button, while the release sent next
    // still waits to be delivered. That puts the end of the drag ahead of its event.
    leftDown = false;
    Send(WM_LBUTTONUP, 0, 0);
    Tick();
    EXPECT_FALSE(slider->IsDragging());
    // The pointer stood at 150, so 150 - 100 - 10 = 40.
    EXPECT_EQ(slider->GetValue(), 40);  // the tick that ends the drag still moves the knob
    EXPECT_EQ(KnobFrame(), 0);
    // The waiting release arrives now, after the drag is over, and must not bring the dragged look
    // back.
    DispatchInputEvents();
    EXPECT_EQ(KnobFrame(), 0);

    // Released over the knob before any tick: the release ends the drag and reports.
    Grab();
    owner->messages.clear();
    Listen();
    Release();
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_EQ(KnobFrame(), 0);
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{9, 0, 0, 0}}));
}

TEST_F(Sliders, PlusAndMinusStepByTenWithinTheRange) {
    struct Case {
        int start;
        bool plusButton;
        int value;
    };
    // 95 + 10 and 5 - 10 are cut to 100 and 0. The last case can't change the value at all, and
    // the owner is told all the same.
    const Case cases[] = {{95, true, 100}, {5, false, 0}, {50, true, 60}, {50, false, 40}, {100, true, 100}};
    for (const Case& c : cases) {
        slider->SetValue(c.start);
        owner->messages.clear();
        Sprite* s = (c.plusButton ? slider->GetPlusButton() : slider->GetMinusButton())->GetSprite();
        // At value 0 the knob covers x 100 to 119 and at 100 it covers 200 to 219, in both cases
        // over part of a button. The points clicked, 97 for minus and 222 for plus, lie outside
        // either stretch.
        Click(s->GetX() + (c.plusButton ? 12 : 3), s->GetY() + 8);  // clear of the knob
        EXPECT_EQ(slider->GetValue(), c.value) << c.start;
        EXPECT_EQ(owner->messages, (std::vector<Msg>{{9, 0, 0, 0}}));
        MoveTo(700, 500);
    }
    slider->SetValue(250);
    EXPECT_EQ(slider->GetValue(), 100);
    slider->SetValue(-3);
    EXPECT_EQ(slider->GetValue(), 0);
}

TEST_F(Sliders, AdjustTrackMovesTheKnobOnlyAtTheNextValue) {
    slider->SetValue(50);
    EXPECT_EQ(KnobX(), 150);
    slider->AdjustTrack(32, 32);
    EXPECT_EQ(KnobX(), 150);
    // Taking 32 from each end leaves 120 - 64 - 20 = 36 pixels to travel. The knob stays at 150
    // until a value is set.
    EXPECT_EQ(slider->GetRange(), 36);
    slider->SetValue(25);
    // The track now begins at 132, and 25 of 100 on a range of 36 is 9. The full value puts the
    // knob at 132 + 36 = 168.
    EXPECT_EQ(KnobX(), 132 + 9);
    slider->SetValue(100);
    EXPECT_EQ(KnobX(), 168);
    slider->MoveTrackY(4);
    EXPECT_EQ(slider->GetSprite()->GetY(), 185);
    slider->SetValue(0);
    // The shift of the track by 4 also reaches the knob only now: 185 + 4.
    EXPECT_EQ(slider->GetSprite()->GetY(), 189);
}

TEST_F(Sliders, ATrackNoWiderThanItsKnobNeverDivides) {
    slider->AdjustTrack(50, 50);  // range 0
    // The mouse button stays down until the end of the test, so both ticks run the drag with a
    // range that can't be divided by or makes no sense as a width.
    Grab();
    Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 200));
    Tick();
    EXPECT_EQ(slider->GetValue(), 0);
    // Adjustments add up: 100 of the track's 120 are already gone, and 30 more bring the range to
    // -30.
    slider->AdjustTrack(0, 30);  // range below 0
    Tick();
    EXPECT_EQ(slider->GetValue(), 0);
    Release();
}

#ifndef NDEBUG
TEST_F(Sliders, ATrackNoWiderThanItsKnobIsRefusedInDebugBuilds) {
    // 20 is exactly the knob's width, so the range would be 0: equal widths are refused too. The
    // check exists only without NDEBUG, hence the guard around the test.
    Pck* narrow = MakePack("narrow", 20, 10, 1);
    EXPECT_DEATH(new Slider(knob, narrow, plus, minus, 0, 0, 0, 10), "wider than its knob");
}
#endif

TEST_F(Sliders, DisabledSlidersIgnoreTheKnob) {
    slider->SetEnabled(false);
    Grab();
    EXPECT_FALSE(slider->IsDragging());
    // If the grab had started a drag, this would give 180 - 100 - 10 = 70.
    Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(180, 200));
    Tick();
    EXPECT_EQ(slider->GetValue(), 0);
    Release();
}

// --- Labelled buttons ------------------------------------------------------------------------

TEST_F(Buttons, LabelledButtonsTakeTheHoverColourAndClick) {
    Pck* font = MakeFont();
    ButtonLabelParams p;
    p.font = font;
    p.text = "Play";
    p.layer = 70;
    p.x = 400;
    p.y = 300;
    p.normal.Set(1.0f, 1.0f, 1.0f, 1.0f);
    p.hover.Set(1.0f, 0.5f, 0.0f, 1.0f);
    // Alignment 2 centres the text on (400, 300). Four glyphs of 8 make it 32 wide, so the pointer
    // at y 320 further down is clear of its 13 rows.
    p.alignment = 2;
    ButtonLabel* label = Keep(new ButtonLabel(p));
    label->SetListener(owner, 4);
    TextLabel* text = label->GetLabel();
    EXPECT_EQ(text->GetText(), "Play");
    EXPECT_EQ(text->GetLayer(), 70);
    // Reads the properties anew at each call, so one helper serves before and after every mouse
    // step.
    auto colour = [&] {
        const SpriteProperties& pr = text->GetProperties();
        return std::vector<int>{pr.r, pr.g, pr.b};
    };
    EXPECT_EQ(colour(), (std::vector<int>{255, 255, 255}));
    MoveTo(400, 300);  // centred on its position: 32 wide, 13 high
    // The 0.5 for green becomes 127: 0.5 * 255 = 127.5 is cut, not rounded.
    EXPECT_EQ(colour(), (std::vector<int>{255, 127, 0}));
    Press();
    // A press has no colour of its own; the label keeps the hover colour until the pointer leaves.
    EXPECT_EQ(colour(), (std::vector<int>{255, 127, 0}));
    Release();
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{4, 0, 4, 0}}));
    MoveTo(400, 320);
    EXPECT_EQ(colour(), (std::vector<int>{255, 255, 255}));
}
