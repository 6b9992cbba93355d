/*
 * Steps one picture through fade-in, hold, fade-out and done on each tick, with a shared counter
 * that restarts at every change of state. Closing starts from the hold timer, a message or, in the
 * title family, a left click, and always goes through BeginClose before OnClosing. The subclasses
 * set their lengths in the constructor and notify the parent from a hook, so the hook they pick
 * decides when the parent hears.
 */
#include "game/shell/CAbstractScreen.h"

#include "engine/input/InputZone.h"
#include "engine/scene/Pck.h"
#include "game/play/GameMessages.h"

#include <algorithm>

namespace {
constexpr int SCREEN_W = 800;
constexpr int SCREEN_H = 600;
// Every mouse event, opaque: nothing under a waiting screen takes a click.
constexpr int SCREEN_ZONE_FLAGS = 0x5FF;
}  // namespace

CAbstractScreen::CAbstractScreen() { picture.SetAlpha(0); }

void CAbstractScreen::ShowPicture(Pck* pack, int layer, int x, int y) {
    picture.SetPck(pack, 0);
    picture.SetLayer(layer);
    picture.SetPos(x, y);
}

void CAbstractScreen::Tick() {
    switch (state) {
    case FADING_IN:
        ++counter;
        // The length must be above zero, since this division comes before the end test.
        alpha = FadeInCurve(static_cast<double>(counter) / fadeInTicks);
        if (counter >= fadeInTicks) {
            state = SHOWN;
            alpha = 255;
            counter = 0;
            OnShown();
        }
        ApplyAlpha();
        break;
    case SHOWN:
        // A negative length holds the picture until a message or click closes it.
        if (showTicks < 0) break;
        if (++counter >= showTicks) {
            BeginClose();
            OnClosing();
        }
        break;
    case FADING_OUT:
        ++counter;
        alpha = fadeOutStartAlpha - FadeOutCurve(static_cast<double>(counter) / fadeOutTicks);
        if (counter >= fadeOutTicks) {
            alpha = 0;
            counter = 0;
            state = DONE;
            OnClosed();
        }
        ApplyAlpha();
        break;
    default:
        // Reached on the tick after DONE, so OnClosed has run before the actor is killed.
        Kill();
        break;
    }
}

int CAbstractScreen::OnMessage(int, int, int, int) {
    // Messages during the fade-out are ignored; taking one would restart the fade and call
    // OnClosing twice.
    if (state == FADING_IN || state == SHOWN) {
        BeginClose();
        OnClosing();
    }
    return 1;
}

// A logo closed on its 5th tick starts from alpha 63; 30 ticks later its curve takes off 143, and
// the resulting -80 is drawn as 0.
void CAbstractScreen::ApplyAlpha() { picture.SetAlpha(std::clamp(alpha, 0, 255)); }

int CAbstractScreen::FadeInCurve(double t) { return static_cast<int>(255 * t); }

// Scaled by the start alpha so that t = 1 lands on 0: from 100, half way takes off 50.
int CAbstractScreen::FadeOutCurve(double t) { return static_cast<int>(fadeOutStartAlpha * t); }

void CAbstractScreen::BeginClose() {
    fadeOutStartAlpha = alpha;
    state = FADING_OUT;
    counter = 0;
}

void CAbstractScreen::SetClosed() {
    state = DONE;
    alpha = 0;
    counter = 0;
}

// --- Logo -------------------------------------------------------------------------------

CLogoScreen::CLogoScreen(Pck* pack, int layer) {
    ShowPicture(pack, layer, 0, 0);
    fadeInTicks = 10;
    showTicks = 80;
    fadeOutTicks = 40;
}

void CLogoScreen::OnClosed() { Notify(0, 0, 0); }

int CLogoScreen::FadeInCurve(double t) { return static_cast<int>(255 * t * t); }

int CLogoScreen::FadeOutCurve(double t) { return static_cast<int>(255 * t * t); }

// --- Title picture ----------------------------------------------------------------------

TitleScreen::TitleScreen(Pck* pack, int layer) {
    int w = pack ? pack->GetFrameWidth(0) : 0;
    int h = pack ? pack->GetFrameHeight(0) : 0;
    ShowPicture(pack, layer, SCREEN_W / 2 - w / 2, SCREEN_H / 2 - h / 2);
    picture.SetInputZone(SCREEN_ZONE_FLAGS, this, 0);
    // showTicks keeps its -1, so the picture waits for a click.
    fadeInTicks = 20;
    fadeOutTicks = 10;
}

int TitleScreen::OnMouse(int eventCode, int) {
    if (eventCode != InputZoneFlags::LEFT_UP) return 1;
    if (state == SHOWN) {
        BeginClose();
        OnClosing();
    } else if (state == FADING_OUT) {
        // DONE makes the next tick kill the screen, and further clicks then match neither branch,
        // so OnClosed runs once.
        SetClosed();
        OnClosed();
    }
    return 1;
}

void TitleScreen::OnClosing() { Notify(0, 0, 0); }

// 256 at t = 1 is never shown: the fade-in ends on that tick with 255.
int TitleScreen::FadeInCurve(double t) { return static_cast<int>(128 + 128 * t); }

int TitleScreen::FadeOutCurve(double t) { return static_cast<int>(255 * t); }

// --- Pause ------------------------------------------------------------------------------

PauseScreen::PauseScreen(Pck* pack, int layer) : TitleScreen(pack, layer) {}

void PauseScreen::OnShown() { Notify(MSG_PAUSE_SHOWN, 0, 0); }

void PauseScreen::OnClosed() { Notify(MSG_PAUSE_CLOSED, 0, 0); }
