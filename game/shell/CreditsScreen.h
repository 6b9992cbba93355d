#pragma once
// The credits plate over the menu background, closed by its back button.

#include "engine/scene/Actor.h"
#include "engine/scene/PckSprite.h"
#include "game/shell/ScreenFade.h"

class Button;
class Pck;

class CreditsScreen : public Actor {
public:
    CreditsScreen(Pck* plate, int layer);
    ~CreditsScreen() override;

    void Tick() override;
    // Any message (the back button's click) starts the fade-out.
    int OnMessage(int senderTag, int a, int code, int value) override;
    int OnMouse(int, int) override { return 1; }

    int GetState() const { return fade.state; }
    int GetAlpha() const { return fade.alpha; }
    Button* GetBackButton() const { return back; }
    PckSprite& Plate() { return plate; }

private:
    void ApplyAlpha();

    ScreenFade fade;
    PckSprite plate;
    Button* back = nullptr;
    PckSprite background;
    bool reported = false;
};
