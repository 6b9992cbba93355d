/*
 * Shows three check boxes and an OK button over a background, all faded together through one
 * shared alpha. Tick drives the fade and loads the waiting effect when the fade-in completes; OK
 * starts the fade-out, and Finish reports to the parent and kills the screen. Box clicks go
 * straight to the profile, so OK has nothing to collect and the boxes keep working until the
 * report.
 */
#include "game/shell/AskScreen2.h"

#include "engine/anim/SlideShow.h"
#include "engine/anim/SlideShowFX.h"
#include "engine/render/Gfx.h"
#include "engine/scene/FXSprite.h"
#include "engine/scene/PckSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonFlag.h"
#include "game/pictures/ButtonPictures.h"
#include "game/pictures/Pictures.h"
#include "game/profile/Profile.h"

namespace {
constexpr int FADE_IN_TICKS = 40;
constexpr int OK_X = 353, OK_Y = 358;
constexpr int BOX_X = 574;
constexpr int BOX_Y[3] = {155, 229, 304};

SlideShow* Show(const ActorHolder& h) { return static_cast<SlideShow*>(h.Get()); }
SlideShowFX* Fx(const ActorHolder& h) { return static_cast<SlideShowFX*>(h.Get()); }
}  // namespace

AskScreen2::AskScreen2(int layer) {
    const UserRecord& user = Profile::Instance().UserRecord;
    ok = new Button(GetPicButton(ButtonPictures::U_OK), OK_X, OK_Y, layer + 2);
    ok->SetListener(this, TAG_OK);
    // Same order as the tags and BOX_Y, because the loop derives each tag from the index: box 2 is
    // hints, with tag 2 + 2 = 4 and y 304.
    const bool checked[3] = {user.TimerEnabled != 0, user.StatsEnabled != 0, user.ShowHints != 0};
    for (int i = 0; i < 3; ++i) {
        boxes[i] = new ButtonFlag(GetPicGalochka(), checked[i], layer + 2);
        boxes[i]->GetSprite()->SetPos(BOX_X, BOX_Y[i]);
        boxes[i]->SetListener(this, TAG_TIMER + i);
    }
    for (AbstractButton* b : {static_cast<AbstractButton*>(ok), static_cast<AbstractButton*>(boxes[0]),
                              static_cast<AbstractButton*>(boxes[1]), static_cast<AbstractButton*>(boxes[2])}) {
        b->SetHoverSound("button_point");
        b->SetClickSound("button_click");
    }
    SlideShow* bg = background.CreateSlideShow(nullptr, 0);
    bg->GetPckSprite()->SetPck(GetPicAdvanced(), 0);
    bg->GetSprite()->SetLayer(layer);
    bg->GetSprite()->SetPos(0, 0);
    waiting.CreateSlideShowFX(nullptr, 0)->GetFXSprite()->SetLayer(layer + 2);
    // Comes last because ApplyAlpha uses the OK button and the boxes without null checks.
    ApplyAlpha();
}

AskScreen2::~AskScreen2() {
    if (ok) ok->Kill();
    for (ButtonFlag* b : boxes)
        if (b) b->Kill();
    background.Release();
    waiting.Release();
}

void AskScreen2::ApplyAlpha() {
    if (SlideShow* bg = Show(background)) bg->GetSprite()->SetAlpha(fade.alpha);
    ok->GetSprite()->SetAlpha(fade.alpha);
    for (ButtonFlag* b : boxes) b->GetSprite()->SetAlpha(fade.alpha);
}

void AskScreen2::Tick() {
    if (reported) return;
    if (fade.state == ScreenFade::FADING_IN) {
        if (fade.StepIn(FADE_IN_TICKS)) {
            if (SlideShowFX* fx = Fx(waiting)) {
                fx->GetFXSprite()->Load("fx_wait1.fx");
                fx->GetFXSprite()->SetEnabled(true);
            }
        }
        ApplyAlpha();
    } else if (fade.state == ScreenFade::FADING_OUT) {
        bool done = fade.StepOut();
        ApplyAlpha();
        if (done) Finish();
    }
}

void AskScreen2::Finish() {
    // Set before Notify, so a message or tick that arrives during or after the report cannot send
    // a second one.
    reported = true;
    Notify(1, 0, 0);
    Kill();
}

int AskScreen2::OnMessage(int senderTag, int, int, int) {
    if (reported) return 1;
    UserRecord& user = Profile::Instance().UserRecord;
    switch (senderTag) {
    case TAG_OK:
        // A second OK during the fade-out ends it at once. The first may come while still fading
        // in; leaving that state also keeps Tick from loading the waiting effect afterwards.
        if (fade.state == ScreenFade::FADING_OUT) {
            Finish();
        } else {
            if (SlideShowFX* fx = Fx(waiting)) fx->GetFXSprite()->Clear();
            Gfx_ClearAllParticles();
            fade.state = ScreenFade::FADING_OUT;
        }
        break;
    case TAG_TIMER:
        user.TimerEnabled = boxes[0]->IsChecked() ? 1 : 0;
        break;
    case TAG_STATS:
        user.StatsEnabled = boxes[1]->IsChecked() ? 1 : 0;
        break;
    case TAG_HINTS:
        // Unlike the two choices above, this does not read the box: it flips the profile's value,
        // which matches the check mark only while every click flips both.
        Profile::Instance().ToggleShowHints();
        break;
    default:
        break;
    }
    return 1;
}
