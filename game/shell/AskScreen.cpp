/*
 * Builds three buttons over the saved picture and turns a press into one report to the parent. The
 * base class holds the fade state and alpha; the hooks here start the waiting effect once the
 * screen is shown, clear it when closing begins and send the answer when closing ends. After that
 * report, further presses are ignored.
 */
#include "game/shell/AskScreen.h"

#include "engine/anim/SlideShowFX.h"
#include "engine/render/Gfx.h"
#include "engine/scene/FXSprite.h"
#include "engine/ui/Button.h"
#include "game/pictures/ButtonPictures.h"
#include "game/pictures/Pictures.h"

#include <algorithm>

namespace {
struct Place {
    int picture, x, y;
};
// Continue, new game, back.
constexpr Place BUTTONS[3] = {{ButtonPictures::ASK_CONTINUE, 275, 169},
                               {ButtonPictures::ASK_NEW_GAME, 331, 243},
                               {ButtonPictures::SMALL_EXIT, 607, 85}};
}  // namespace

AskScreen::AskScreen(int layer) {
    for (int i = 0; i < 3; ++i) {
        buttons[i] = new Button(GetPicButton(BUTTONS[i].picture), BUTTONS[i].x, BUTTONS[i].y, layer + 2);
        buttons[i]->GetSprite()->SetAlpha(0);
        buttons[i]->SetHoverSound("button_point");
        buttons[i]->SetClickSound("button_click");
        // Tags start at 1, so the order of BUTTONS must match the Answer enum: index 2, the exit
        // picture, gets tag 3, ANSWER_BACK.
        buttons[i]->SetListener(this, i + 1);
    }
    ShowPicture(GetPicSaved(), layer, 0, 0);
    waiting.CreateSlideShowFX(nullptr, 0)->GetFXSprite()->SetLayer(layer + 2);
    ApplyAlpha();
}

AskScreen::~AskScreen() {
    for (Button* b : buttons)
        if (b) b->Kill();
    waiting.Release();
}

void AskScreen::OnShown() {
    if (auto* fx = static_cast<SlideShowFX*>(waiting.Get())) {
        fx->GetFXSprite()->Clear();
        fx->GetFXSprite()->Load("fx_wait1.fx");
        fx->GetFXSprite()->SetEnabled(true);
    }
}

int AskScreen::OnMessage(int senderTag, int, int, int) {
    if (senderTag < 1 || senderTag > 3 || reported) return 1;
    // Stored before the state is tested, so OnClosed reports the newest press.
    answer = senderTag;
    if (state == FADING_IN || state == SHOWN) {
        BeginClose();
        OnClosing();
    } else if (state == FADING_OUT) {
        SetClosed();
        OnClosed();
    }
    return 1;
}

void AskScreen::OnClosing() {
    if (auto* fx = static_cast<SlideShowFX*>(waiting.Get())) fx->GetFXSprite()->Clear();
    Gfx_ClearAllParticles();
}

void AskScreen::OnClosed() {
    // One report: a press after it (the same frame's later clicks) changes nothing.
    if (reported) return;
    reported = true;
    Notify(answer, 0, 0);
}

void AskScreen::ApplyAlpha() {
    int a = std::clamp(alpha, 0, 255);
    picture.SetAlpha(a);
    for (Button* b : buttons)
        if (b) b->GetSprite()->SetAlpha(a);
}

// Starts at half opacity: t = 0.5 gives 192, and t = 1 gives 256, which ApplyAlpha cuts to 255.
int AskScreen::FadeInCurve(double t) { return static_cast<int>(128 + 128 * t); }
