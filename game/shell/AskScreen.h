#pragma once
// The question whether to continue the game in progress: continue, new game or back. The
// answer is the tag of the last button pressed; a second press while the screen fades out
// replaces the answer and reports at once.

#include "engine/scene/ActorHolder.h"
#include "game/shell/CAbstractScreen.h"

class Button;

class AskScreen : public CAbstractScreen {
public:
    enum Answer { ANSWER_CONTINUE = 1, ANSWER_NEW_GAME = 2, ANSWER_BACK = 3 };

    explicit AskScreen(int layer);
    ~AskScreen() override;

    int OnMessage(int senderTag, int a, int code, int value) override;
    void OnShown() override;
    void OnClosing() override;
    void OnClosed() override;
    void ApplyAlpha() override;
    int FadeInCurve(double t) override;

    Button* GetButton(int tag) const { return tag >= 1 && tag <= 3 ? buttons[tag - 1] : nullptr; }
    int GetAnswer() const { return answer; }

private:
    Button* buttons[3] = {};
    ActorHolder waiting;
    int answer = 0;
    bool reported = false;
};
