/*
 * Fades a picture in, holds it until a left click, then fades it out and kills itself, while a
 * particle effect runs from construction to destruction. The parent is notified at the click, so
 * it hears while the picture is still on screen.
 */
#include "game/shell/CWLScreen.h"

#include "engine/input/InputZone.h"
#include "engine/render/Gfx.h"

namespace {
constexpr int FADE_IN_TICKS = 40;
constexpr int FADE_OUT_STEP = 10;
// Left release only, opaque.
constexpr int WL_ZONE_FLAGS = 0x410;
}  // namespace

CWLScreen::CWLScreen(int layer, Pck* pack, const std::string& effectFile) {
    picture.SetPck(pack, 0);
    picture.SetLayer(layer);
    picture.SetAlpha(0);
    picture.SetInputZone(WL_ZONE_FLAGS, this, 0);
    effect.Load(effectFile);
    effect.SetEnabled(true);
}

CWLScreen::~CWLScreen() {
    effect.Clear();
    Gfx_ClearAllParticles();
}

int CWLScreen::OnMouse(int eventCode, int) {
    // Clicks during either fade are ignored, which keeps the report to one.
    if (eventCode == InputZoneFlags::LEFT_UP && state == SHOWN) {
        state = FADING_OUT;
        OnClosing();
    }
    return 1;
}

void CWLScreen::Tick() {
    if (state == FADING_IN) {
        ++counter;
        // Integer steps: 6 on tick 1, 127 on tick 20 and 255 on tick 40.
        alpha = counter * 255 / FADE_IN_TICKS;
        if (alpha >= 255) {
            state = SHOWN;
            alpha = 255;
            OnShown();
        }
        picture.SetAlpha(alpha);
    } else if (state == FADING_OUT) {
        alpha -= FADE_OUT_STEP;
        // From 255 the alpha falls to 5 in 25 ticks; the 26th gives -5, which ends the screen.
        if (alpha < 0) {
            alpha = 0;
            Kill();
        }
        picture.SetAlpha(alpha);
    }
}

void CWLScreen::OnClosing() { Notify(0, 0, 0); }
