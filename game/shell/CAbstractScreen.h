#pragma once
// A full-screen picture that fades in, stays, fades out and reports to its parent. The base
// runs the fade machine; the family (logos, the title picture, the pause screen) picks the
// lengths, the curves and in which hook it reports.

#include "engine/scene/Actor.h"
#include "engine/scene/PckSprite.h"

class Pck;

class CAbstractScreen : public Actor {
public:
    enum State { FADING_IN = 0, SHOWN = 1, FADING_OUT = 2, DONE = 3 };

    CAbstractScreen();
    ~CAbstractScreen() override = default;

    void Tick() override;
    // Any child message while fading in or shown closes the screen.
    int OnMessage(int senderTag, int a, int code, int value) override;

    virtual void OnShown() {}
    virtual void OnClosing() {}
    virtual void OnClosed() {}
    // Always within 0..255: a fade-out amount taken off a start alpha below 255 goes negative,
    // and the renderer would keep only the low 8 bits of it.
    virtual void ApplyAlpha();
    // Progress t in (0, 1] -> alpha.
    virtual int FadeInCurve(double t);
    // Progress t in (0, 1] -> the amount taken off the start alpha.
    virtual int FadeOutCurve(double t);

    void BeginClose();
    void SetClosed();

    int GetState() const { return state; }
    int GetAlpha() const { return alpha; }
    PckSprite& Picture() { return picture; }

protected:
    // Frame 0 of the pack on the layer, at (x, y).
    void ShowPicture(Pck* pack, int layer, int x, int y);

    int state = FADING_IN;
    int fadeInTicks = 40;
    int showTicks = -1;
    int fadeOutTicks = 40;
    int alpha = 0;
    PckSprite picture;
    int fadeOutStartAlpha = 0;
    int counter = 0;
};

// A logo: 10 ticks in, 80 shown, 40 out, then (0, 0, 0) and gone (130 ticks in all).
class CLogoScreen : public CAbstractScreen {
public:
    CLogoScreen(Pck* pack, int layer);

    void OnClosed() override;
    int FadeInCurve(double t) override;
    int FadeOutCurve(double t) override;
};

// A picture centred on the screen that waits for a left click: 20 ticks in, 10 out. It
// reports (0, 0, 0) as the fade-out begins; a click while it fades out ends it at once.
class TitleScreen : public CAbstractScreen {
public:
    TitleScreen(Pck* pack, int layer);

    int OnMouse(int eventCode, int zoneValue) override;
    void OnClosing() override;
    int FadeInCurve(double t) override;
    int FadeOutCurve(double t) override;
};

// The title screen's behaviour with other reports: MSG_PAUSE_SHOWN once fully shown,
// MSG_PAUSE_CLOSED once gone, nothing as the fade-out begins.
class PauseScreen : public TitleScreen {
public:
    PauseScreen(Pck* pack, int layer);

    void OnShown() override;
    void OnClosing() override {}
    void OnClosed() override;
};
