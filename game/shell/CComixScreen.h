#pragma once
// The three-page story comic before play. Each page fades in, waits for a left click, and
// fades out; after the third the comic reports (0, 0, 0) and kills itself.

#include "engine/scene/Actor.h"
#include "engine/scene/PckSprite.h"
#include "game/shell/ScreenFade.h"

class CComixScreen : public Actor {
public:
    static constexpr int PAGES = 3;

    explicit CComixScreen(int layer);
    ~CComixScreen() override = default;

    int OnMouse(int event, int value) override;
    void Tick() override;
    int OnMessage(int, int, int, int) override { return 1; }

    virtual void OnShown() {}
    virtual void OnClosed();

    int GetPage() const { return page; }
    int GetState() const { return fade.state; }
    int GetAlpha() const { return fade.alpha; }
    PckSprite& Picture() { return picture; }

private:
    void ShowPage(int p);

    ScreenFade fade;
    PckSprite picture;
    int page = 0;
    int layer;
};
