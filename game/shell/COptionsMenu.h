#pragma once
// The options panel: music and effects volume sliders, full-screen and hints check boxes, OK
// and Cancel. Volumes act at once (sound layer and the user's record); the check boxes only
// flip pending changes that OK applies. OK and Cancel report (MSG_OPTIONS_CLOSED, 0, 0) once;
// the owner then calls Close, which releases everything.

#include "engine/scene/Actor.h"

class Button;
class ButtonFlag;
class Pck;
class PckSprite;
class Slider;

class COptionsMenu : public Actor {
public:
    static constexpr int TAG_OK = 100;
    static constexpr int TAG_CANCEL = 101;
    static constexpr int TAG_FULLSCREEN = 102;
    static constexpr int TAG_HINTS = 103;
    static constexpr int TAG_MUSIC = 104;
    static constexpr int TAG_EFFECTS = 105;
    static constexpr int BACKDROP_LAYER = 50;
    static constexpr int PLATE_LAYER = 500;
    static constexpr int CONTROL_LAYER = 520;
    static constexpr int SLIDER_WIDTH = 170;

    // The panel's top-left corner.
    COptionsMenu(int x, int y);
    ~COptionsMenu() override;

    // The panel itself takes no mouse event: only its controls do.
    int OnMouse(int eventCode, int zoneValue) override;
    int OnMessage(int senderTag, int a, int code, int value) override;

    void Close();

    Slider* GetMusicSlider() const { return music; }
    Slider* GetEffectsSlider() const { return effects; }
    ButtonFlag* GetFullscreenBox() const { return fullscreenBox; }
    ButtonFlag* GetHintsBox() const { return hintsBox; }
    Button* GetOkButton() const { return ok; }
    Button* GetCancelButton() const { return cancel; }
    PckSprite* GetPlate() const { return plate; }
    bool IsFullscreenToggled() const { return fullscreenToggled; }
    bool IsHintsToggled() const { return hintsToggled; }
    int GetMusicAtOpening() const { return musicAtOpening; }
    int GetEffectsAtOpening() const { return effectsAtOpening; }

private:
    Slider* MakeSlider(int tag, Pck* knob, int x, int y);
    void Report();
    void Release();

    Button* ok = nullptr;
    Button* cancel = nullptr;
    ButtonFlag* fullscreenBox = nullptr;
    ButtonFlag* hintsBox = nullptr;
    Slider* music = nullptr;
    Slider* effects = nullptr;
    PckSprite* backdrop = nullptr;
    PckSprite* plate = nullptr;
    bool fullscreenToggled = false;
    bool hintsToggled = false;
    int musicAtOpening = 0;
    int effectsAtOpening = 0;
    // OK or Cancel has answered: later clicks of the same frame change nothing.
    bool reported = false;
};
