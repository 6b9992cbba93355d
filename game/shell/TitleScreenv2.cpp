/*
 * Runs the title as a chain of states with two drivers: Tick does one loading step per call while
 * LOADING, and OnMessage counts down the reports that finished animations send. The queued
 * animations end with a message to this object, awaited holds how many are still due, and the
 * state moves on when it reaches 0. The order is appearing, loading, bar vanishing, waiting,
 * leaving, which is not the numeric order of the enum. Button, mouse and key all end in Leave, and
 * only from the waiting state.
 */
#include "game/shell/TitleScreenv2.h"

#include "engine/anim/SSC_Appear.h"
#include "engine/anim/SSC_Dissapear.h"
#include "engine/anim/SSC_Msg.h"
#include "engine/anim/SlideShow.h"
#include "engine/input/InputZone.h"
#include "engine/sound/Sound.h"
#include "engine/ui/Button.h"
#include "game/pictures/ButtonPictures.h"
#include "game/pictures/Pictures.h"

namespace {
constexpr int TITLE_LAYER = 1000;
constexpr int LABEL_LAYER = 1001;
constexpr int SEGMENT_LAYER = 1002;
constexpr int BUTTON_LAYER = 1001;
constexpr int APPEAR_TICKS = 40;
constexpr int BAR_VANISH_TICKS = 10;
constexpr int LEAVE_TICKS = 80;
// Every mouse event; opaque while the title waits, see-through once the player has left so
// that the next screen takes the mouse while the title fades away.
constexpr int TITLE_ZONE_FLAGS = 0x5FF;
constexpr int LEAVING_ZONE_FLAGS = 0x1FF;
// The loading bar: label, first segment, middle segments, the cap.
constexpr int LABEL_X = 250, LABEL_Y = 521;
constexpr int FIRST_X = 251, BAR_Y = 523;
constexpr int MIDDLE_X = 247, CAP_X = 267, SEGMENT_STEP = 20;
constexpr int BUTTON_X = 258, BUTTON_Y = 554;
constexpr int REPORT_CODE = 1;
}  // namespace

TitleScreenv2::TitleScreenv2() {
    SlideShow* show = title.CreateSlideShow(this, 0);
    PckSprite* sprite = show->GetPckSprite();
    sprite->SetPck(GetPicTitle(), 0);
    sprite->SetLayer(TITLE_LAYER);
    sprite->SetAlpha(0);
    sprite->SetCenteredScaling(true);
    sprite->SetInputZone(TITLE_ZONE_FLAGS, this, 0);
    loadingLabel.CreateSlideShow(this, 0)->GetSprite()->SetLayer(LABEL_LAYER);
    for (ActorHolder& segment : segments) segment.CreateSlideShow(this, 0)->GetSprite()->SetLayer(SEGMENT_LAYER);
    auto* appear = new SSC_Appear;
    appear->SetDuration(APPEAR_TICKS);
    show->Add(appear);
    show->Add(new SSC_Msg(REPORT_CODE, 0));
}

TitleScreenv2::~TitleScreenv2() {
    if (startButton) startButton->Kill();
}

void TitleScreenv2::ShowLine(SlideShow* show, int n, int x, int y) {
    if (!show) return;
    show->GetPckSprite()->SetPck(GetPicLoadingLine(n), 0);
    show->GetSprite()->SetPos(x, y);
}

// Each later step turns the cap left by the step before into a middle segment and sets a new cap
// 20 pixels further right. Step 3 redraws segment 3 at 247 + 60 = 307, where step 2 had put its
// cap (267 + 40), and shows segment 4 as the cap at 327. The last step, 15, needs segment 16,
// hence one more segment than steps.
void TitleScreenv2::LoadStep(int step) {
    if (step == 0) {
        ShowLine(Segment(0), 1, FIRST_X, BAR_Y);
        ShowLine(Segment(1), 3, CAP_X, BAR_Y);
    } else {
        ShowLine(Segment(step), 2, MIDDLE_X + SEGMENT_STEP * step, BAR_Y);
        ShowLine(Segment(step + 1), 3, CAP_X + SEGMENT_STEP * step, BAR_Y);
    }
    PreloadPictures(step);
}

void TitleScreenv2::Tick() {
    if (state != LOADING) return;
    LoadStep(loadingStep);
    if (++loadingStep < LOADING_STEPS) return;
    // The label and the 17 segments report separately, so the bar counts as gone at the 18th
    // message; without this count the first report would already bring up the start button.
    awaited = 1 + SEGMENTS;
    auto vanish = [](SlideShow* show) {
        if (!show) return;
        auto* out = new SSC_Dissapear;
        out->SetDuration(BAR_VANISH_TICKS);
        show->Add(out);
        show->Add(new SSC_Msg(REPORT_CODE, 0));
    };
    vanish(LoadingLabel());
    for (int i = 0; i < SEGMENTS; ++i) vanish(Segment(i));
    state = BAR_VANISHING;
}

int TitleScreenv2::OnMessage(int senderTag, int, int, int) {
    // Tested before the countdown: a click is not an animation report and must not use up an
    // awaited one.
    if (senderTag == START_BUTTON_TAG) {
        // A click queued in the same frame as a key that already left does nothing.
        if (state == WAITING) Leave();
        return 1;
    }
    if (--awaited > 0) return 1;
    switch (state) {
    case APPEARING:
        ShowLine(LoadingLabel(), 0, LABEL_X, LABEL_Y);
        state = LOADING;
        break;
    case BAR_VANISHING:
        startButton = new Button(GetPicButton(ButtonPictures::CLICKHERE), BUTTON_X, BUTTON_Y, BUTTON_LAYER);
        startButton->SetListener(this, START_BUTTON_TAG);
        startButton->SetClickSound("button_click");
        startButton->SetHoverSound("button_point");
        state = WAITING;
        break;
    case LEAVING:
        Kill();
        break;
    default:
        break;
    }
    return 1;
}

int TitleScreenv2::OnMouse(int eventCode, int) {
    if (eventCode == InputZoneFlags::LEFT_UP && state == WAITING) Leave();
    return 1;
}

void TitleScreenv2::OnAnyKey() {
    if (state == WAITING) Leave();
}

void TitleScreenv2::Leave() {
    if (startButton) {
        startButton->Kill();
        // Cleared as well as killed, so that the destructor does not kill the button a second
        // time.
        startButton = nullptr;
    }
    if (SlideShow* show = Title()) {
        auto* out = new SSC_Dissapear;
        out->SetDuration(LEAVE_TICKS);
        show->Add(out);
        show->Add(new SSC_Msg(REPORT_CODE, 0));
        if (InputZone* zone = show->GetSprite()->Zone().zone) zone->SetFlags(LEAVING_ZONE_FLAGS);
    }
    PlaySoundEffect("button_click");
    state = LEAVING;
    // Only the title's own vanishing is awaited now: the bar's reports are long done.
    awaited = 1;
    Notify(0, 0, 0);
}
