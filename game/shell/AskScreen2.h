#pragma once
// The game options chosen before each new game: level timer, statistics screen and hints, and
// OK. The timer and statistics choices change the user's record in memory (saved with the
// progress); the hints choice is written at once.

#include "engine/scene/Actor.h"
#include "engine/scene/ActorHolder.h"
#include "game/shell/ScreenFade.h"

class Button;
class ButtonFlag;

class AskScreen2 : public Actor {
public:
    enum Tag { TAG_OK = 1, TAG_TIMER = 2, TAG_STATS = 3, TAG_HINTS = 4 };

    explicit AskScreen2(int layer);
    ~AskScreen2() override;

    void Tick() override;
    int OnMessage(int senderTag, int a, int code, int value) override;

    int GetState() const { return fade.state; }
    int GetAlpha() const { return fade.alpha; }
    ButtonFlag* GetCheckBox(int tag) const { return tag >= TAG_TIMER && tag <= TAG_HINTS ? boxes[tag - TAG_TIMER] : nullptr; }
    Button* GetOkButton() const { return ok; }

private:
    void ApplyAlpha();
    void Finish();

    ScreenFade fade;
    ActorHolder background;
    Button* ok = nullptr;
    ButtonFlag* boxes[3] = {};
    ActorHolder waiting;
    bool reported = false;
};
