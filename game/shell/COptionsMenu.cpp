/*
 * Builds the panel from two sprites and six controls, which all report to OnMessage under their
 * own tag. The constructor remembers both volumes first, so that Cancel can put them back after
 * the sliders have changed them. A check box only flips a flag here, and OnMessage acts on the
 * flags when OK comes. Release is shared by Close and the destructor and may run twice.
 */
#include "game/shell/COptionsMenu.h"

#include "engine/app/Engine.h"
#include "engine/render/Gfx.h"
#include "engine/scene/PckSprite.h"
#include "engine/sound/Sound.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonFlag.h"
#include "engine/ui/Slider.h"
#include "game/pictures/ButtonPictures.h"
#include "game/pictures/Pictures.h"
#include "game/play/GameMessages.h"
#include "game/profile/Profile.h"

namespace {


// Null is accepted, so the plus and minus buttons of a slider can be handed over unchecked.
void GiveSamples(AbstractButton* button) {
    if (!button) return;
    button->SetHoverSound("button_point");
    button->SetClickSound("button_click");
}

// Without sound the sound layer answers 0 for both volumes; the user's stored ones are the
// truth then, and starting the sliders from 0 would write 0 over them.
int MusicVolumeNow() {
    return IsSoundAvailable() ? GetMusicVolume() : Profile::Instance().UserRecord.MusicVolume;
}

int EffectsVolumeNow() {
    return IsSoundAvailable() ? GetEffectsVolume() : Profile::Instance().UserRecord.SoundFXVolume;
}

// The volume goes to both places because MusicVolumeNow reads the record when there is no sound
// and the sound layer otherwise.
void ApplyMusic(int volume) {
    SetMusicVolume(volume);
    Profile::Instance().SetMusicVolume(volume);
}

void ApplyEffects(int volume) {
    SetEffectsVolume(volume);
    Profile::Instance().SetSoundFXVolume(volume);
}

// Takes the pointer by reference and nulls it, so a second Release finds nothing left to kill.
template <class Control>
void KillControl(Control*& control) {
    if (control) control->Kill();
    control = nullptr;
}

}  // namespace

COptionsMenu::COptionsMenu(int x, int y) {
    backdrop = new PckSprite;
    backdrop->SetPck(GetPicMenuBkg(), 0);
    backdrop->SetLayer(BACKDROP_LAYER);
    backdrop->SetPos(0, 0);
    plate = new PckSprite;
    plate->SetPck(GetPicOptionsPlate(), 0);
    plate->SetLayer(PLATE_LAYER);
    plate->SetPos(x, y);

    // Both volumes are read before any slider exists, since a slider's SetValue already writes a
    // volume.
    musicAtOpening = MusicVolumeNow();
    effectsAtOpening = EffectsVolumeNow();

    // Each control reports to the panel before it gets its start value, so the sliders' start
    // values reach the volumes once more.
    music = MakeSlider(TAG_MUSIC, GetPicBegunok1(), x + 17, y + 216);
    music->SetValue(musicAtOpening);
    effects = MakeSlider(TAG_EFFECTS, GetPicBegunok2(), x + 17, y + 118);
    effects->SetValue(effectsAtOpening);

    // The box must start from the real mode: OK toggles the mode instead of setting it, so a wrong
    // start would turn the user's choice round.
    fullscreenBox = new ButtonFlag(GetPicGalochka1(), Gfx_IsFullscreen(), CONTROL_LAYER);
    fullscreenBox->SetListener(this, TAG_FULLSCREEN);
    fullscreenBox->GetSprite()->SetPos(x + 257, y + 248);
    GiveSamples(fullscreenBox);

    hintsBox = new ButtonFlag(GetPicGalochka2(), Profile::Instance().UserRecord.ShowHints != 0, CONTROL_LAYER);
    hintsBox->SetListener(this, TAG_HINTS);
    hintsBox->GetSprite()->SetPos(x + 257, y + 315);
    GiveSamples(hintsBox);

    ok = new Button(GetPicButton(ButtonPictures::U_OK), x + 40, y + 389, CONTROL_LAYER);
    ok->SetListener(this, TAG_OK);
    GiveSamples(ok);
    cancel = new Button(GetPicButton(ButtonPictures::U_CANCEL), x + 186, y + 389, CONTROL_LAYER);
    cancel->SetListener(this, TAG_CANCEL);
    GiveSamples(cancel);
}

// The listener is set before the slider is stored in its member, so a message sent from in here
// finds that member still null and OnMessage skips it.
Slider* COptionsMenu::MakeSlider(int tag, Pck* knob, int x, int y) {
    auto* slider = new Slider(knob, GetPicMenuFieldB(), GetPicMenuRb(), GetPicMenuLb(), x, y, SLIDER_WIDTH,
                              CONTROL_LAYER);
    slider->SetListener(this, tag);
    slider->AdjustTrack(32, 32);
    slider->MoveTrackY(-10);
    slider->MoveMinusButton(28, -3);
    slider->MovePlusButton(-28, -3);
    GiveSamples(slider);
    GiveSamples(slider->GetPlusButton());
    GiveSamples(slider->GetMinusButton());
    return slider;
}

COptionsMenu::~COptionsMenu() {
    // Killed without Close (its owner went first): nothing of it may stay on screen.
    Release();
}

int COptionsMenu::OnMouse(int, int) { return 0; }

void COptionsMenu::Release() {
    KillControl(music);
    KillControl(effects);
    KillControl(fullscreenBox);
    KillControl(hintsBox);
    KillControl(ok);
    KillControl(cancel);
    delete backdrop;
    backdrop = nullptr;
    delete plate;
    plate = nullptr;
}

void COptionsMenu::Close() {
    Release();
    Kill();
}

// The flag is set before Notify, so a message arriving during the report is already refused.
void COptionsMenu::Report() {
    reported = true;
    Notify(MSG_OPTIONS_CLOSED, 0, 0);
}

int COptionsMenu::OnMessage(int senderTag, int, int, int) {
    // This also stops a late slider message from overwriting the volumes that Cancel has just
    // restored.
    if (reported) return 0;
    switch (senderTag) {
    case TAG_OK:
        // The flags hold the parity of the clicks: two clicks give false, true, false, and OK then
        // changes nothing.
        if (fullscreenToggled) ToggleFullscreen();
        if (hintsToggled) Profile::Instance().ToggleShowHints();
        Report();
        break;
    case TAG_CANCEL:
        // The check boxes need no undo, as nothing of theirs has been applied yet.
        ApplyMusic(musicAtOpening);
        ApplyEffects(effectsAtOpening);
        Report();
        break;
    case TAG_FULLSCREEN:
        fullscreenToggled = !fullscreenToggled;
        break;
    case TAG_HINTS:
        hintsToggled = !hintsToggled;
        break;
    case TAG_MUSIC:
        if (music) ApplyMusic(music->GetValue());
        break;
    case TAG_EFFECTS:
        if (effects) ApplyEffects(effects->GetValue());
        break;
    default:
        break;
    }
    return 0;
}
