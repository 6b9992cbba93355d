// The fading screens: logos, the title picture, the pause screen and the game-over picture,
// driven by ticks and by clicks through their zones.
#include "game/play/GameMessages.h"
#include "game/shell/CAbstractScreen.h"
#include "game/shell/CWLScreen.h"
#include "ShellRig.h"

using namespace shell_test;

namespace {

class Fading : public ShellRig {};

TEST_F(Fading, LogoFollowsItsSquareCurvesAndReportsOnceFullyFadedOut) {
    auto* logo = Adopt(new CLogoScreen(GetPicLogo1(), 50), TAG_LOGO);
    EXPECT_EQ(logo->Picture().GetLayer(), 50);
    EXPECT_EQ(logo->Picture().GetAlpha(), 0);
    Tick(5);
    // The square curve gives 255 * (5/10)^2 = 63.75 at the fifth of ten ticks, kept as 63.
    EXPECT_EQ(logo->Picture().GetAlpha(), 63);
    Tick(5);
    EXPECT_EQ(logo->GetState(), CAbstractScreen::SHOWN);
    EXPECT_EQ(logo->Picture().GetAlpha(), 255);
    Tick(100);
    EXPECT_EQ(logo->GetState(), CAbstractScreen::FADING_OUT);
    // 192 is 255 - 63: a quarter has been taken off again. Twenty more ticks bring the picture to
    // 0.
    EXPECT_EQ(logo->Picture().GetAlpha(), 192);
    Tick(19);
    EXPECT_TRUE(owner->messages.empty());
    Tick(1);
    // The report comes with the tick that reaches 0, and the logo is removed one tick later, so
    // the owner hears from it before it is gone.
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{TAG_LOGO, 0, 0, 0}}));
    EXPECT_EQ(logo->Picture().GetAlpha(), 0);
    Tick(1);
    EXPECT_TRUE(Gone(logo));
    EXPECT_EQ(owner->messages.size(), 1u);
}

TEST_F(Fading, PauseTellsWhenShownAndWhenGone) {
    struct Case {
        const char* name;
        int ticksBeforeSecondClick;  // -1: one click only
        // Counted from the second click if there is one, otherwise from the first.
        int ticksUntilClosed;
    };
    const Case cases[] = {
        {"one click: ten ticks of fade-out", -1, 10},
        {"a second click while fading out ends it at once", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner->messages.clear();
        auto* pause = Adopt(new PauseScreen(GetPicPause(), 9000), TAG_PAUSE);
        Tick(1);
        EXPECT_EQ(pause->Picture().GetAlpha(), 134);
        // Clicks while fading in do nothing.
        Click(400, 300);
        // Nineteen ticks in all, one short of the end of the fade-in: the shown message must not
        // come early.
        Tick(18);
        EXPECT_TRUE(owner->messages.empty());
        Click(400, 300);
        Tick(1);
        EXPECT_EQ(owner->messages, (std::vector<Msg>{{TAG_PAUSE, MSG_PAUSE_SHOWN, 0, 0}}));
        EXPECT_EQ(pause->Picture().GetAlpha(), 255);

        Click(400, 300);
        EXPECT_EQ(pause->GetState(), CAbstractScreen::FADING_OUT);
        EXPECT_EQ(owner->messages.size(), 1u) << "nothing as the fade-out begins";
        int ticks = 0;
        // With 3 the second click lands in the fade-out and the closing message is there before
        // another tick, so the loop below counts 0.
        if (c.ticksBeforeSecondClick >= 0) {
            Tick(c.ticksBeforeSecondClick);
            Click(400, 300);
        }
        // Stops at the second message. The bound of 20 keeps a screen that does not close from
        // hanging the test.
        while (owner->messages.size() < 2 && ticks < 20) {
            Tick(1);
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticksUntilClosed);
        EXPECT_EQ(owner->messages.back(), (Msg{TAG_PAUSE, MSG_PAUSE_CLOSED, 0, 0}));
        Tick(1);
        EXPECT_TRUE(Gone(pause));
        EXPECT_EQ(owner->messages.size(), 2u);
    }
}

TEST_F(Fading, TitlePictureTakesOnlyTheLeftReleaseAndReportsAsItBeginsToFade) {
    auto* title = Adopt(new TitleScreen(GetPicPause(), 9000), TAG_TITLE);
    Tick(20);
    ASSERT_EQ(title->GetState(), CAbstractScreen::SHOWN);
    RightClick(400, 300);
    // The press alone changes nothing; the report waits for the release sent below.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, 300));
    Deliver();
    EXPECT_EQ(title->GetState(), CAbstractScreen::SHOWN);
    Send(WM_LBUTTONUP, 0, MAKELPARAM(400, 300));
    Deliver();
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{TAG_TITLE, 0, 0, 0}}));
    // Three more clicks in one frame: the first ends it, none reports again.
    for (int i = 0; i < 3; ++i) Click(400, 300, false);
    Deliver();
    // The clicks cut the fade-out short, so the screen is done without a tick having passed.
    EXPECT_EQ(title->GetState(), CAbstractScreen::DONE);
    Tick(1);
    EXPECT_TRUE(Gone(title));
    EXPECT_EQ(owner->messages.size(), 1u);
}

TEST_F(Fading, AFadeInCutShortFadesOutFromWhereItWasWithoutGoingBelowZero) {
    auto* title = Adopt(new TitleScreen(GetPicPause(), 9000), TAG_TITLE);
    Tick(1);
    ASSERT_EQ(title->Picture().GetAlpha(), 134);
    // Any child message closes a screen that is fading in or shown.
    title->OnMessage(1, 0, 0, 0);
    // The title reports as the fade-out begins, unlike the logo, which reports at its end. A
    // second message must therefore not report again.
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{TAG_TITLE, 0, 0, 0}}));
    title->OnMessage(1, 0, 0, 0);
    EXPECT_EQ(owner->messages.size(), 1u);
    Tick(1);
    // One tenth of 255 is 25.5, of which 25 is taken off: 134 becomes 109.
    EXPECT_EQ(title->Picture().GetAlpha(), 134 - 25);
    // 255 t taken off 134 passes zero at the sixth tick; the picture keeps 0, not the low
    // eight bits of a negative number.
    for (int t = 2; t <= 10; ++t) {
        Tick(1);
        EXPECT_GE(title->Picture().GetAlpha(), 0);
        EXPECT_LE(title->Picture().GetAlpha(), 134);
    }
    EXPECT_EQ(title->Picture().GetAlpha(), 0);
}

TEST_F(Fading, GameOverPictureReportsAtTheClickAndFadesOutIn26Ticks) {
    auto* wl = Adopt(new CWLScreen(400, GetPicScrLost(), "fx_gamelose.fx"), 0);
    EXPECT_EQ(wl->Picture().GetLayer(), 400);
    Tick(20);
    // Halfway through a straight fade of 40 ticks: 255 * 20/40 = 127.5, kept as 127.
    EXPECT_EQ(wl->Picture().GetAlpha(), 127);
    Click(400, 300);
    EXPECT_TRUE(owner->messages.empty()) << "clicks while fading in are ignored";
    Tick(20);
    ASSERT_EQ(wl->GetState(), CWLScreen::SHOWN);
    RightClick(400, 300);
    EXPECT_TRUE(owner->messages.empty());
    for (int i = 0; i < 3; ++i) Click(400, 300, false);
    Deliver();
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{0, 0, 0, 0}}));
    Tick(25);
    EXPECT_FALSE(Gone(wl));
    // The fade-out takes 10 a tick: 255 - 25 * 10 = 5. The 26th tick would pass zero, and the
    // screen is removed there.
    EXPECT_EQ(wl->Picture().GetAlpha(), 5);
    Tick(1);
    EXPECT_TRUE(Gone(wl));
    EXPECT_EQ(owner->messages.size(), 1u);
}

}  // namespace
