/*
 * Fades the credits plate and its back button in and out together, one step per Tick. A message
 * switches the fade to its way out, and the Tick that finishes it reports once and kills the
 * screen.
 */
#include "game/shell/CreditsScreen.h"

#include "engine/ui/Button.h"
#include "game/pictures/ButtonPictures.h"
#include "game/pictures/Pictures.h"

namespace {
constexpr int FADE_IN_TICKS = 50;
constexpr int ZONE_FLAGS = 0x5FF;
constexpr int BACK_X = 362, BACK_Y = 442;
}  // namespace

CreditsScreen::CreditsScreen(Pck* plate_, int layer) {
    plate.SetPck(plate_, 0);
    plate.SetLayer(layer);
    plate.SetAlpha(0);
    plate.SetInputZone(ZONE_FLAGS, this, 0);
    // The three layers must stay neighbours in this order: for layer 1000 the background is at
    // 999, the plate at 1000 and the button at 1001.
    back = new Button(GetPicButton(ButtonPictures::U_BACK), BACK_X, BACK_Y, layer + 1);
    back->GetSprite()->SetAlpha(0);
    back->SetListener(this, 0);
    // The menu background stays fully drawn under the fading plate.
    background.SetPck(GetPicMenuBkg(), 0);
    background.SetLayer(layer - 1);
}

CreditsScreen::~CreditsScreen() {
    if (back) back->Kill();
}

void CreditsScreen::ApplyAlpha() {
    plate.SetAlpha(fade.alpha);
    back->GetSprite()->SetAlpha(fade.alpha);
}

void CreditsScreen::Tick() {
    if (reported) return;
    if (fade.state == ScreenFade::FADING_IN) {
        fade.StepIn(FADE_IN_TICKS);
        ApplyAlpha();
    } else if (fade.state == ScreenFade::FADING_OUT) {
        ++fade.counter;
        bool done = fade.StepOut();
        ApplyAlpha();
        if (done) {
            reported = true;
            Notify(0, 0, 0);
            Kill();
        }
    } else {
        ++fade.counter;
    }
}

int CreditsScreen::OnMessage(int, int, int, int) {
    // A click during the fade-in cuts it short, since the state is not checked here.
    if (!reported) fade.state = ScreenFade::FADING_OUT;
    return 1;
}
