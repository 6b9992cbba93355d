/*
 * Shows the comic pages one after another with a single sprite and a single fade, both reset by
 * ShowPage. A left click turns the fade around, and the tick that completes the fade-out loads the
 * next page or, after the last, notifies the parent and kills the actor.
 */
#include "game/shell/CComixScreen.h"

#include "engine/input/InputZone.h"
#include "engine/scene/Pck.h"
#include "engine/sound/Sound.h"
#include "game/pictures/Pictures.h"
#include "game/profile/MainSettings.h"

namespace {
constexpr int FADE_IN_TICKS = 40;
constexpr int ZONE_FLAGS = 0x5FF;
// The music of page 1 plays on through page 2.
constexpr const char* PAGE_MUSIC[CComixScreen::PAGES] = {"story1", "story2", nullptr};
}  // namespace

CComixScreen::CComixScreen(int layer_) : layer(layer_) {
    picture.SetLayer(layer);
    picture.SetInputZone(ZONE_FLAGS, this, 0);
    ShowPage(0);
}

// The index must be within 0..PAGES-1, as it also picks the music. The page starts at alpha 0 and
// its fade-in begins on the next tick.
void CComixScreen::ShowPage(int p) {
    fade.Restart();
    Pck* pack = GetPicComix(p);
    picture.SetPck(pack, 0);
    picture.SetAlpha(0);
    int w = pack ? pack->GetFrameWidth(0) : 0;
    int h = pack ? pack->GetFrameHeight(0) : 0;
    // Centred on an 800x600 screen: a page 640 wide goes to x = 80.
    picture.SetPos(400 - w / 2, 300 - h / 2);
    if (PAGE_MUSIC[p]) JumpToMusicOrder(MainSettings::ReadMusicOrder(PAGE_MUSIC[p]));
}

void CComixScreen::Tick() {
    if (fade.state == ScreenFade::FADING_IN) {
        if (fade.StepIn(FADE_IN_TICKS)) OnShown();
        picture.SetAlpha(fade.alpha);
    } else if (fade.state == ScreenFade::FADING_OUT) {
        bool done = fade.StepOut();
        picture.SetAlpha(fade.alpha);
        if (!done) return;
        if (++page < PAGES) {
            ShowPage(page);
        } else {
            OnClosed();
            Kill();
        }
    }
}

int CComixScreen::OnMouse(int event, int) {
    // A click during the fade-in counts too, so a page can be skipped before it is fully shown.
    if (event == InputZoneFlags::LEFT_UP && fade.state != ScreenFade::FADING_OUT && !IsDead()) {
        PlaySoundEffect("button_click");
        fade.state = ScreenFade::FADING_OUT;
    }
    return 1;
}

void CComixScreen::OnClosed() { Notify(0, 0, 0); }
