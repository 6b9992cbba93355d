#pragma once
// The title with its loading bar: the title picture appears, the bar grows by one segment a
// tick while each step loads its group of pictures, effects or sounds, the bar vanishes, a
// start button appears, and the player starts with that button, a left click on the title or
// any key. The parent hears (0, 0, 0) at once; the title fades out over 80 ticks after that
// and the screen then goes.

#include "engine/anim/SlideShow.h"
#include "engine/scene/Actor.h"
#include "engine/scene/ActorHolder.h"

#include <array>

class Button;

class TitleScreenv2 : public Actor {
public:
    enum State { APPEARING = 1, LOADING = 2, WAITING = 3, BAR_VANISHING = 4, LEAVING = 5 };
    static constexpr int SEGMENTS = 17;
    static constexpr int LOADING_STEPS = 16;
    static constexpr int START_BUTTON_TAG = 10;

    TitleScreenv2();
    ~TitleScreenv2() override;

    int OnMouse(int eventCode, int zoneValue) override;
    void Tick() override;
    int OnMessage(int senderTag, int a, int code, int value) override;

    // Every key while the title is the current application state.
    void OnAnyKey();

    int GetState() const { return state; }
    int GetLoadingStep() const { return loadingStep; }
    int GetAwaited() const { return awaited; }
    SlideShow* Title() const { return title.As<SlideShow>(); }
    SlideShow* LoadingLabel() const { return loadingLabel.As<SlideShow>(); }
    SlideShow* Segment(int i) const { return segments[i].As<SlideShow>(); }
    Button* StartButton() const { return startButton; }

private:
    void LoadStep(int step);
    void Leave();
    // A slide show's picture: frame 0 of the loading-bar picture n at (x, y).
    static void ShowLine(SlideShow* show, int n, int x, int y);

    int state = APPEARING;
    ActorHolder title;
    ActorHolder loadingLabel;
    std::array<ActorHolder, SEGMENTS> segments;
    Button* startButton = nullptr;
    int awaited = 1;
    int loadingStep = 0;
};
