/*
 * Runs the panel shown after a won level through three phases driven by Tick: fade in, shown, fade
 * out. The end of the fade-in pays the time left into the score, unlocks bonuses and enables the
 * buttons. While the panel is shown, the clock's pending amount drives the level timer and the
 * labels follow the score as it counts in. A button click stores the reply and starts the
 * fade-out, which ends in a single report to the listener.
 */
#include "game/play/StatsScreen.h"

#include "engine/anim/SlideShow.h"
#include "engine/app/FormattedText.h"
#include "engine/ui/Button.h"
#include "game/pictures/ButtonPictures.h"
#include "game/pictures/Pictures.h"
#include "game/play/Game.h"
#include "game/play/LevelTimer.h"
#include "game/play/Scoring.h"
#include "game/play/TimeCounter.h"
#include "game/profile/Profile.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int NEXT_X = 223, STORE_X = 429, BUTTONS_Y = 358;
// Right edges of the values.
constexpr int VALUES_X = 550;
constexpr int SCORE_Y = 160, CLOCK_Y = 205, LEVEL_SCORE_Y = 250, COMBO_Y = 295;

// Null when no game is in play, so callers must test the result.
Scoring* ScoringInPlay() { return GameInstance ? &GameInstance->GetScoring() : nullptr; }
LevelTimer* TimerInPlay() { return GameInstance ? &GameInstance->Timer() : nullptr; }

// The level's score from the score the panel shows; wraps rather than overflows.
int32_t LevelScore(int32_t score) {
    // A score of 5000 with a LastResetScore of 3200 gives 1800. The subtraction is done in 64 bits
    // because two 32-bit values of opposite sign could overflow.
    const int64_t diff = static_cast<int64_t>(score) - Profile::Instance().UserRecord.LastResetScore;
    return static_cast<int32_t>(static_cast<uint32_t>(diff));
}

Button* MakeButton(int picture, int x, int tag, int layer, Actor* owner) {
    auto* button = new Button(GetPicButton(picture), x, BUTTONS_Y, layer);
    button->SetHoverSound("button_point");
    button->SetClickSound("button_click");
    button->SetListener(owner, tag);
    // Disabled until the fade-in has finished, so that no click can leave the panel before the
    // time left is paid.
    button->SetEnabled(false);
    return button;
}

}  // namespace

StatsScreen::StatsScreen(int layer) {
    Scoring* scoring = ScoringInPlay();
    if (LevelTimer* timer = TimerInPlay()) timeLeft = timer->GetRemaining();

    nextButton = MakeButton(ButtonPictures::S_NEXTLEVEL, NEXT_X, TAG_NEXT, layer + 2, this);
    storeButton = MakeButton(ButtonPictures::S_BONUSSTORE_NEW, STORE_X, TAG_STORE, layer + 2, this);

    SlideShow* show = background.CreateSlideShow();
    show->GetPckSprite()->SetPck(GetPicStatsPlate(), 0);
    show->GetSprite()->SetLayer(layer);
    show->GetSprite()->SetPos(0, 0);

    // Both arrays follow the order of labels: score, level score, combo. The clock's row lies
    // between the first two and is drawn by its own counter.
    const int ys[3] = {SCORE_Y, LEVEL_SCORE_Y, COMBO_Y};
    const int32_t score = scoring ? scoring->GetValue() : 0;
    const int32_t values[3] = {score, LevelScore(score), scoring ? scoring->GetMaxCombo() : 0};
    for (int i = 0; i < labelCount; ++i) {
        TextLabel& label = labels[static_cast<size_t>(i)];
        label.SetFont(GetFont2());
        label.SetLayer(layer + 1);
        label.SetAlign(TextLabel::ALIGN_RIGHT);
        label.SetPos(VALUES_X, ys[i]);
        label.SetText(FormattedText("%d", values[i]).Text());
    }

    auto* counter = new TimeCounter();
    clock.Reset(counter);
    counter->SetShown(0);
    counter->SetPending(0);
    counter->SetLabel(GetFont2(), layer + 1, VALUES_X, CLOCK_Y);
    counter->GetLabel().SetAlign(TextLabel::ALIGN_RIGHT);
    // The clock starts at the full time left with nothing pending; the countdown is added only
    // once the panel is shown.
    counter->SetShown(timeLeft);

    phase = FADING_IN;
    alpha = 0;
    ApplyAlpha();
    reply = 0;
}

StatsScreen::~StatsScreen() {
    if (nextButton) nextButton->Kill();
    if (storeButton) storeButton->Kill();
    clock.Release();
    background.Release();
}

TimeCounter* StatsScreen::Clock() const { return clock.As<TimeCounter>(); }

Sprite* StatsScreen::Background() const { return SlideShow::SpriteOf(background); }

void StatsScreen::ApplyAlpha() {
    if (nextButton) nextButton->GetSprite()->SetAlpha(alpha);
    if (storeButton) storeButton->GetSprite()->SetAlpha(alpha);
    if (Sprite* plate = Background()) plate->SetAlpha(alpha);
    for (TextLabel& label : labels) label.SetAlpha(alpha);
    if (TimeCounter* counter = Clock()) counter->SetAlpha(alpha);
}

// Uses the shown score, not the whole value, so both labels count up together with the top panel.
// The combo label keeps its text from the constructor.
void StatsScreen::WriteScores() {
    Scoring* scoring = ScoringInPlay();
    if (!scoring) return;
    const int32_t shown = scoring->GetShown();
    labels[0].SetText(FormattedText("%d", shown).Text());
    labels[1].SetText(FormattedText("%d", LevelScore(shown)).Text());
}

void StatsScreen::UnlockBonuses() {
    auto& unlocked = Profile::Instance().UserRecord.UserBonusesUnlocked;
    const auto& levelUnlocks = Profile::Instance().LevelDesc.bonusunlocked;
    for (size_t i = 0; i < unlocked.size() && i < levelUnlocks.size(); ++i) {
        // An entry of 0 against a level value of 1 becomes 1. The comparison is unsigned, so a
        // negative entry counts as very large and is left as it is.
        if (static_cast<uint32_t>(unlocked[i]) < static_cast<uint32_t>(levelUnlocks[i])) unlocked[i] = 1;
    }
}

void StatsScreen::Tick() {
    if (reported) return;
    if (phase == FADING_IN) {
        ++fadeTicks;
        // Alpha starts near half: tick 1 gives 131, tick 39 gives 252, and tick 40 gives 256,
        // which ends the fade and is set to 255 below.
        alpha = 128 + 128 * fadeTicks / FADE_IN_TICKS;
        if (alpha < 255) {
            ApplyAlpha();
            return;
        }
        phase = SHOWN;
        alpha = 255;
        // The whole time is paid before timeLeft is shortened for the clock. With 1000 left, the
        // score gains 1000 while the clock counts down 921 and rests at 79; with 79 or less the
        // clock does not move.
        if (Scoring* scoring = ScoringInPlay()) scoring->AddPoints(timeLeft);
        timeLeft = timeLeft > CLOCK_REST ? timeLeft - CLOCK_REST : 0;
        if (TimeCounter* counter = Clock()) counter->Add(-timeLeft);
        ApplyAlpha();
        UnlockBonuses();
        nextButton->SetEnabled(true);
        storeButton->SetEnabled(true);
    } else if (phase == SHOWN) {
        if (LevelTimer* timer = TimerInPlay()) {
            const int32_t pending = Clock() ? Clock()->GetPending() : 0;
            // The clock's pending amount is negative while it counts down, so its size is the time
            // still to run. INT32_MIN has no positive counterpart, and std::abs of it would be
            // undefined.
            timer->SetRemaining(pending == INT32_MIN ? INT32_MAX : std::abs(pending));
        }
        WriteScores();
    } else if (phase == FADING_OUT) {
        // From 255 in steps of 10, alpha reaches 5 after 25 ticks, and the 26th reports.
        alpha -= FADE_OUT_STEP;
        if (alpha < 0) {
            alpha = 0;
            ApplyAlpha();
            Report();
            return;
        }
        WriteScores();
        ApplyAlpha();
    }
}

int StatsScreen::OnMessage(int senderTag, int, int, int) {
    if (reported) return 1;
    // Only the two buttons speak to the panel; a reply of 0 would leave the level flow
    // without a way on.
    if (senderTag != TAG_NEXT && senderTag != TAG_STORE) return 1;
    // Stored on every accepted click, so a press of the other button during the fade-out replaces
    // the first choice and is the one reported.
    reply = senderTag;
    if (phase == SHOWN) {
        phase = FADING_OUT;
        LeaveShown();
    } else if (phase == FADING_OUT) {
        Report();
    }
    return 1;
}

void StatsScreen::LeaveShown() {
    if (LevelTimer* timer = TimerInPlay()) timer->SetRemaining(0);
}

void StatsScreen::Report() {
    // Set before Notify, so a message that comes back while the listener is handling the report is
    // ignored.
    reported = true;
    Notify(reply, 0, 0);
    Kill();
}
