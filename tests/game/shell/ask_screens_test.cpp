// The screens answered or clicked through before play: the continue question, the game options,
// the story comic and the credits. Their answers, the fade each runs, and what a press during
// the fade-out does.
#include "engine/ui/Button.h"
#include "engine/ui/ButtonFlag.h"
#include "engine/scene/Pck.h"
#include "engine/scene/Sprite.h"
#include "game/pictures/Pictures.h"
#include "game/profile/MainSettings.h"
#include "game/profile/Profile.h"
#include "game/shell/AskScreen.h"
#include "game/shell/AskScreen2.h"
#include "game/shell/CComixScreen.h"
#include "game/shell/CreditsScreen.h"
#include "GameRig.h"
#include "ShellClicks.h"

#include <gtest/gtest.h>

namespace {

using Msg = test::RecordingActor::Message;

constexpr int BUTTON_REPORT = 4;  // a button's click reaches its owner as (0, 4, 0)

// Fixture for screens driven without a dispatcher: the test makes a screen, names the recording
// actor as its listener, steps frames and compares the recorded messages. A message's first value
// is the tag given to SetListener, its second the answer.
class AskScreens : public ::testing::Test {
protected:
    // Stays a void function, because ASSERT_TRUE returns from the function it stands in. The users
    // file is written before the start, so the start finds it, and the recording actor is made
    // once the rig is running.
    void StartWith(const std::string& users = "[User]\nCountUser=1\nLastActiveUser=0\n[User0]\nName=Ann\n") {
        rig.WriteUsers(users);
        ASSERT_TRUE(rig.Start());
        owner = new test::RecordingActor();
    }
    // A click in the middle of a button, through the window and the frame's delivery.
    void ClickOn(AbstractButton* button) {
        // Stops here on a null button, before its sprite is read.
        ASSERT_NE(button, nullptr);
        Sprite* s = button->GetSprite();
        rig.Click(s->GetX() + s->GetWidth() / 2, s->GetY() + s->GetHeight() / 2);
        // The frame's tick comes before the delivery of its input, so a fade-out begun by this
        // click has not yet lowered the alpha when ClickOn returns. Tests that count fade ticks
        // after a click rely on this.
        rig.Frames(1);
    }
    // Reads the file on disk, not the record in memory, so a test can tell a choice that was saved
    // from one that was merely taken.
    std::string Users() const { return rig.ReadData("zell_users.ini"); }

    test::GameRig rig;
    test::RecordingActor* owner = nullptr;
};

// --- The continue question ------------------------------------------------------------------

TEST_F(AskScreens, QuestionFadesInFromHalfAndAnswersWithTheButtonPressed) {
    StartWith();
    auto* screen = new AskScreen(0);
    screen->SetListener(owner, 0);
    rig.Frames(1);
    EXPECT_EQ(screen->GetAlpha(), 131);  // trunc(128 + 128 / 40)
    // The fade-in runs 40 ticks from 128 in steps of 3.2: tick 1 gives 131, tick 20 gives 128 + 64
    // = 192, and tick 40 would give 256, which is held at 255.
    rig.Frames(19);
    EXPECT_EQ(screen->GetAlpha(), 192);
    rig.Frames(20);
    EXPECT_EQ(screen->GetState(), CAbstractScreen::SHOWN);
    EXPECT_EQ(screen->GetAlpha(), 255);

    ClickOn(screen->GetButton(AskScreen::ANSWER_CONTINUE));
    EXPECT_EQ(screen->GetState(), CAbstractScreen::FADING_OUT);
    EXPECT_TRUE(owner->messages.empty()) << "the answer leaves with the end of the fade-out";
    rig.Frames(45);
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{0, AskScreen::ANSWER_CONTINUE, 0, 0}}));
}

TEST_F(AskScreens, APressDuringTheFadeOutReplacesTheAnswerAtOnceAndALaterOneDoesNothing) {
    StartWith();
    auto* screen = new AskScreen(0);
    screen->SetListener(owner, 0);
    rig.Frames(5);  // still fading in: a press closes from there
    // Calls the handler as a button would, with the button's tag first and the report code third,
    // so the press lands exactly between two frames.
    screen->OnMessage(AskScreen::ANSWER_NEW_GAME, 0, BUTTON_REPORT, 0);
    EXPECT_EQ(screen->GetState(), CAbstractScreen::FADING_OUT);
    rig.Frames(3);
    // The second press cuts the fade-out short: the report comes inside this call, with no frame
    // run, and carries the second answer instead of the first.
    screen->OnMessage(AskScreen::ANSWER_BACK, 0, BUTTON_REPORT, 0);
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{0, AskScreen::ANSWER_BACK, 0, 0}}));
    screen->OnMessage(AskScreen::ANSWER_CONTINUE, 0, BUTTON_REPORT, 0);
    // Fifty frames outlast the fade-out, so a report still due at its end would show up as a
    // second message.
    rig.Frames(50);
    EXPECT_EQ(owner->messages.size(), 1u);
}

// By clicks on the real buttons: a first answer at any moment of the fade-in, a second one at
// each tick of the fade-out reports at once with the second answer, and a third after the
// report does nothing.
TEST_F(AskScreens, ASecondAnswerClickedAtAnyTickOfTheFadeOutReportsOnceAtOnce) {
    StartWith();
    // Gaps of 1, 5, 9 up to 45 ticks cover both cases: a second click that meets the fade-out, and
    // one that comes after the fade-out has ended and reported by itself.
    for (int gap = 1; gap <= 45; gap += 4) {
        SCOPED_TRACE("second click " + std::to_string(gap) + " ticks later");
        // Each round has its own listener, so the message count starts from zero. It is killed at
        // the end of the round.
        auto* o = new test::RecordingActor();
        auto* screen = new AskScreen(0);
        screen->SetListener(o, 0);
        rig.Frames(5);
        shell_clicks::ClickNow(rig, screen->GetButton(AskScreen::ANSWER_NEW_GAME)->GetSprite());
        EXPECT_EQ(screen->GetState(), CAbstractScreen::FADING_OUT);
        rig.Frames(gap);
        if (o->messages.empty()) {
            shell_clicks::ClickNow(rig, screen->GetButton(AskScreen::ANSWER_BACK)->GetSprite());
            EXPECT_EQ(o->messages, (std::vector<Msg>{{0, AskScreen::ANSWER_BACK, 0, 0}}));
            shell_clicks::ClickNow(rig, screen->GetButton(AskScreen::ANSWER_CONTINUE)->GetSprite());
        } else {
            // The fade-out ended before the second click, so the first answer stands. The screen
            // is not touched in this branch, as it may be gone after its report.
            EXPECT_EQ(o->messages, (std::vector<Msg>{{0, AskScreen::ANSWER_NEW_GAME, 0, 0}}));
        }
        rig.Frames(50);
        EXPECT_EQ(o->messages.size(), 1u);
        o->Kill();
    }
}

// --- The game options -----------------------------------------------------------------------

TEST_F(AskScreens, OptionBoxesStartFromTheUserAndOnlyTheHintsAreWrittenAtOnce) {
    // The three settings are not all equal, so a box that ignored its own setting and took a
    // common default would fail one of the checks below.
    StartWith("[User]\nCountUser=1\nLastActiveUser=0\n[User0]\nName=Ann\nTimerEnabled=1\nStatsEnabled=0\nShowHints=1\n");
    Profile& p = Profile::Instance();
    auto* screen = new AskScreen2(0);
    screen->SetListener(owner, 0);
    EXPECT_TRUE(screen->GetCheckBox(AskScreen2::TAG_TIMER)->IsChecked());
    EXPECT_FALSE(screen->GetCheckBox(AskScreen2::TAG_STATS)->IsChecked());
    EXPECT_TRUE(screen->GetCheckBox(AskScreen2::TAG_HINTS)->IsChecked());
    rig.Frames(1);
    EXPECT_EQ(screen->GetAlpha(), 131);
    rig.Frames(39);
    EXPECT_EQ(screen->GetState(), ScreenFade::SHOWN);

    // The file's text before any click. Comparing the whole text shows that neither of the next
    // two clicks wrote anything, whichever key it might have changed.
    const std::string before = Users();
    ClickOn(screen->GetCheckBox(AskScreen2::TAG_TIMER));
    EXPECT_EQ(p.UserRecord.TimerEnabled, 0);
    ClickOn(screen->GetCheckBox(AskScreen2::TAG_STATS));
    EXPECT_EQ(p.UserRecord.StatsEnabled, 1);
    EXPECT_EQ(Users(), before) << "timer and statistics choices are saved later, with the progress";

    ClickOn(screen->GetCheckBox(AskScreen2::TAG_HINTS));
    EXPECT_EQ(p.UserRecord.ShowHints, 0);
    EXPECT_NE(Users().find("ShowHints=0"), std::string::npos);
    // A click back the other way shows that the file is written when hints go on as well as when
    // they go off.
    ClickOn(screen->GetCheckBox(AskScreen2::TAG_HINTS));
    EXPECT_EQ(p.UserRecord.ShowHints, 1);
    EXPECT_NE(Users().find("ShowHints=1"), std::string::npos);
}

TEST_F(AskScreens, OptionsOkFadesOutByTenAndASecondOkReportsAtOnce) {
    StartWith();
    auto* screen = new AskScreen2(0);
    screen->SetListener(owner, 0);
    rig.Frames(40);
    ClickOn(screen->GetOkButton());
    ASSERT_EQ(screen->GetState(), ScreenFade::FADING_OUT);
    const int alpha = screen->GetAlpha();
    rig.Frames(1);
    // One tick of the fade-out takes 10 off the alpha, for example from 255 to 245.
    EXPECT_EQ(screen->GetAlpha(), alpha - 10);
    EXPECT_TRUE(owner->messages.empty());
    screen->OnMessage(AskScreen2::TAG_OK, 0, BUTTON_REPORT, 0);
    // The answer is the 1 that leads from DS_Advanced to DS_Comix in the dispatcher's table.
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{0, 1, 0, 0}}));
    rig.Frames(30);
    EXPECT_EQ(owner->messages.size(), 1u);
}

TEST_F(AskScreens, OptionsOkClickedTwiceAtAnyTickReportsOnce) {
    StartWith();
    // With gaps from 0 to 27 ticks the early second clicks meet the fade-out, while the last one
    // comes after it, since 255 in steps of 10 takes 26 ticks.
    for (int gap = 0; gap <= 27; gap += 3) {
        SCOPED_TRACE("second click " + std::to_string(gap) + " ticks later");
        auto* o = new test::RecordingActor();
        auto* screen = new AskScreen2(0);
        screen->SetListener(o, 0);
        rig.Frames(40);
        Sprite* ok = screen->GetOkButton()->GetSprite();
        // The bounds are copied before the first click, because the sprite cannot be asked for
        // them once the screen has gone.
        Rect r = ok->GetBounds();
        shell_clicks::ClickNow(rig, ok);
        rig.Frames(gap);
        // Where the button was: gone with the screen once it has reported.
        shell_clicks::ClickNow(rig, r);
        EXPECT_EQ(o->messages, (std::vector<Msg>{{0, 1, 0, 0}}));
        rig.Frames(30);
        EXPECT_EQ(o->messages.size(), 1u);
        o->Kill();
    }
}

TEST_F(AskScreens, OptionsLeftAloneReportOnceAfterTheFadeOut) {
    StartWith();
    auto* screen = new AskScreen2(0);
    screen->SetListener(owner, 0);
    rig.Frames(40);
    screen->OnMessage(AskScreen2::TAG_OK, 0, BUTTON_REPORT, 0);
    // After 25 ticks the alpha is 255 - 250 = 5, so the screen is still there and silent. The next
    // tick takes it past zero, and the report must follow within the two frames below.
    rig.Frames(25);
    EXPECT_TRUE(owner->messages.empty());
    rig.Frames(2);
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{0, 1, 0, 0}}));
}

// --- The story comic --------------------------------------------------------------------------

TEST_F(AskScreens, ComicShowsThreeCentredPagesWithTheirMusicAndTakesAtLeast198Ticks) {
    StartWith();
    const int story1 = MainSettings::ReadMusicOrder("story1");
    const int story2 = MainSettings::ReadMusicOrder("story2");
    // Reading the orders also empties the list, so this call drops those of the start-up and each
    // later read shows just what came since.
    rig.MusicOrders();
    auto* comic = new CComixScreen(50);
    comic->SetListener(owner, 0);
    // No frame has run yet: making the comic is enough to order the music of its first page.
    EXPECT_EQ(rig.MusicOrders(), (std::vector<int>{story1}));

    int ticks = 0;
    for (int page = 0; page < CComixScreen::PAGES; ++page) {
        ASSERT_EQ(comic->GetPage(), page);
        Pck* pck = GetPicComix(page);
        // The picture is centred on the point (400, 300) by its own size: a frame 640 wide and 480
        // high would stand at (80, 60).
        EXPECT_EQ(comic->Picture().GetX(), 400 - pck->GetFrameWidth(0) / 2);
        EXPECT_EQ(comic->Picture().GetY(), 300 - pck->GetFrameHeight(0) / 2);
        // A page stays until it is clicked.
        while (comic->GetState() != ScreenFade::SHOWN && ticks < 1000) {
            rig.Frames(1);
            ++ticks;
        }
        rig.Frames(100);
        ticks += 100;
        EXPECT_EQ(comic->GetState(), ScreenFade::SHOWN);
        // Empties the sound list, so that the check after the click sees the sound of that click
        // alone.
        rig.Sounds();
        rig.Click(400, 300);
        rig.Frames(1);
        ++ticks;
        EXPECT_EQ(rig.Sounds(), (std::vector<std::string>{"button_click"}));
        rig.Click(400, 300);  // ignored during the fade-out
        // The comic is gone in the frame of its report: it is not read after that.
        while (owner->messages.empty() && comic->GetPage() == page && ticks < 2000) {
            // Pages 0 and 1 end this loop by the page number moving on. The last page has no
            // successor and ends it by the report.
            rig.Frames(1);
            ++ticks;
        }
        if (page == 0) {
            EXPECT_EQ(rig.MusicOrders(), (std::vector<int>{story2}));
        }
    }
    EXPECT_TRUE(rig.MusicOrders().empty()) << "page 2 keeps the music of page 1";
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{0, 0, 0, 0}}));
    // Each page needs 40 ticks to fade in and 26 to fade out (255 in steps of 10), so three pages
    // need at least 198.
    EXPECT_GE(ticks, 3 * (40 + 26));
}

TEST_F(AskScreens, AComicClickDuringTheFadeInFadesOutFromTheAlphaReached) {
    StartWith();
    auto* comic = new CComixScreen(50);
    comic->SetListener(owner, 0);
    rig.Frames(10);
    EXPECT_EQ(comic->GetAlpha(), 160);
    // The frame's tick runs before its input is delivered: the click lands at 163.
    rig.Click(400, 300);
    rig.Frames(1);
    EXPECT_EQ(comic->GetState(), ScreenFade::FADING_OUT);
    const int reached = comic->GetAlpha();
    // Eleven ticks of the fade-in: 128 + 11 * 3.2 = 163.2, cut to 163.
    EXPECT_EQ(reached, 163);
    rig.Frames(1);
    EXPECT_EQ(comic->GetAlpha(), reached - 10) << "no jump to full alpha first";
    EXPECT_EQ(comic->Picture().GetAlpha(), comic->GetAlpha());
}

// --- The credits ------------------------------------------------------------------------------

TEST_F(AskScreens, CreditsFadeOverFiftyTicksAndCloseOnlyThroughBack) {
    StartWith();
    auto* credits = new CreditsScreen(GetPicCreditsPlate(), 1000);
    // A tag other than zero shows that the report carries the listener's tag. The dispatcher tests
    // use the same 5 for the credits.
    credits->SetListener(owner, 5);
    rig.Frames(25);
    // Halfway through the 50 ticks the alpha is 128 + 128 / 2 = 192. The plate and the back button
    // must follow it, as they are sprites with an alpha of their own.
    EXPECT_EQ(credits->GetAlpha(), 192);
    EXPECT_EQ(credits->Plate().GetAlpha(), 192);
    EXPECT_EQ(credits->GetBackButton()->GetSprite()->GetAlpha(), 192);
    rig.Frames(25);
    EXPECT_EQ(credits->GetState(), ScreenFade::SHOWN);

    rig.Click(200, 200);  // the plate itself
    // Thirty frames are longer than the 26 of a fade-out, so a close wrongly begun by the click
    // would have reported by now.
    rig.Frames(30);
    EXPECT_EQ(credits->GetState(), ScreenFade::SHOWN);
    EXPECT_TRUE(owner->messages.empty());

    rig.Sounds();
    ClickOn(credits->GetBackButton());
    EXPECT_TRUE(rig.Sounds().empty()) << "the back button has no sounds";
    EXPECT_EQ(credits->GetState(), ScreenFade::FADING_OUT);
    rig.Frames(26);
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{5, 0, 0, 0}}));
}

TEST_F(AskScreens, CreditsBackDuringTheFadeInStartsTheFadeOutAtOnce) {
    StartWith();
    auto* credits = new CreditsScreen(GetPicCreditsPlate(), 1000);
    credits->SetListener(owner, 5);
    rig.Frames(5);
    credits->OnMessage(0, 0, BUTTON_REPORT, 0);
    const int alpha = credits->GetAlpha();
    rig.Frames(1);
    EXPECT_EQ(credits->GetState(), ScreenFade::FADING_OUT);
    // The fade-out goes down from the alpha reached so far: five ticks of 2.56 give 140, and one
    // tick later it is 130.
    EXPECT_EQ(credits->GetAlpha(), alpha - 10);
}

TEST_F(AskScreens, CreditsBackClickedDuringTheFadeInAndAgainReportsOnce) {
    StartWith();
    auto* credits = new CreditsScreen(GetPicCreditsPlate(), 1000);
    credits->SetListener(owner, 5);
    rig.Frames(5);
    Sprite* back = credits->GetBackButton()->GetSprite();
    Rect r = back->GetBounds();
    shell_clicks::ClickNow(rig, back);
    rig.Frames(1);
    EXPECT_EQ(credits->GetState(), ScreenFade::FADING_OUT);
    // Thirty rounds outlast the fade-out, so the clicks go on where the button was after the
    // screen has reported. They use the saved bounds, not the sprite.
    for (int tick = 0; tick < 30; ++tick) {
        shell_clicks::ClickNow(rig, r);
        rig.Frames(1);
    }
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{5, 0, 0, 0}}));
}

}  // namespace
