// The screens before play answered by clicks on their real buttons at the moments where a
// careless player meets them: during the fade-in, twice during the fade-out, and once more
// after the answer. Each screen takes one answer; the clicks come through the window and the
// frame's delivery, not through the screens' own message handlers.
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/pictures/Pictures.h"
#include "game/shell/AskScreen.h"
#include "game/shell/AskScreen2.h"
#include "game/shell/CreditsScreen.h"
#include "game/shell/Top10Table.h"
#include "GameRig.h"

#include <gtest/gtest.h>

namespace {

using Msg = test::RecordingActor::Message;

class AnswersByClicks : public ::testing::Test {
protected:
    void SetUp() override {
        rig.WriteUsers("[User]\nCountUser=1\nLastActiveUser=0\n[User0]\nName=Ann\n");
        ASSERT_TRUE(rig.Start());
        owner = new test::RecordingActor();
    }
    // A click in the middle of a button, delivered by the next frame.
    void ClickOn(AbstractButton* button) {
        ASSERT_NE(button, nullptr);
        Sprite* s = button->GetSprite();
        rig.Click(s->GetX() + s->GetWidth() / 2, s->GetY() + s->GetHeight() / 2);
        rig.Frames(1);
    }

    test::GameRig rig;
    test::RecordingActor* owner = nullptr;
};

TEST_F(AnswersByClicks, TheQuestionTakesAClickDuringItsFadeInAndTheLastClickOfItsFadeOut) {
    auto* screen = new AskScreen(0);
    screen->SetListener(owner, 0);
    rig.Frames(5);
    ClickOn(screen->GetButton(AskScreen::ANSWER_NEW_GAME));
    EXPECT_EQ(screen->GetState(), CAbstractScreen::FADING_OUT);
    EXPECT_TRUE(owner->messages.empty());
    rig.Frames(2);
    ClickOn(screen->GetButton(AskScreen::ANSWER_BACK));
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{0, AskScreen::ANSWER_BACK, 0, 0}}));
    // Gone at once or still fading: either way no second answer.
    if (!screen->IsDead()) ClickOn(screen->GetButton(AskScreen::ANSWER_CONTINUE));
    rig.Frames(50);
    EXPECT_EQ(owner->messages.size(), 1u);
}

TEST_F(AnswersByClicks, TheGameOptionsReportOnceWhenOkIsClickedTwice) {
    auto* screen = new AskScreen2(0);
    screen->SetListener(owner, 0);
    rig.Frames(40);
    Button* ok = screen->GetOkButton();
    ClickOn(ok);
    ASSERT_EQ(screen->GetState(), ScreenFade::FADING_OUT);
    EXPECT_TRUE(owner->messages.empty());
    ClickOn(ok);
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{0, 1, 0, 0}}));
    rig.Frames(30);
    EXPECT_EQ(owner->messages.size(), 1u);
}

TEST_F(AnswersByClicks, TheCreditsBackButtonTakesAClickDuringTheFadeIn) {
    auto* credits = new CreditsScreen(GetPicCreditsPlate(), 1000);
    credits->SetListener(owner, 5);
    rig.Frames(5);
    ClickOn(credits->GetBackButton());
    EXPECT_EQ(credits->GetState(), ScreenFade::FADING_OUT);
    const int alpha = credits->GetAlpha();
    rig.Frames(1);
    EXPECT_EQ(credits->GetAlpha(), alpha - 10);
    rig.Frames(40);
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{5, 0, 0, 0}}));
}

TEST_F(AnswersByClicks, TheHighScoresDoneButtonClickedTwiceWhileTheyComeAndGoReportsOnce) {
    auto* table = new Top10Table;
    table->SetListener(owner, 0);
    // Twice in one frame and again in the next, while the plate still slides in and then
    // while it slides out.
    for (int wait : {4, 16, 3}) {
        rig.Frames(wait);
        Sprite* s = table->DoneButton()->GetSprite();
        rig.Click(s->GetX() + s->GetWidth() / 2, s->GetY() + s->GetHeight() / 2);
        rig.Click(s->GetX() + s->GetWidth() / 2, s->GetY() + s->GetHeight() / 2);
        rig.Frames(1);
        rig.Click(s->GetX() + s->GetWidth() / 2, s->GetY() + s->GetHeight() / 2);
    }
    rig.Frames(40);
    EXPECT_EQ(owner->messages, (std::vector<Msg>{{0, 0, 0, 0}}));
    table->Kill();
}

}  // namespace
