#pragma once
// The profile screen's message dialog: up to three framed lines with one or two answers,
// sliding down and back up like the name dialog. Its answer decides the next profile-screen
// command (a delete question also deletes the selected user), reported as (0, 0, command) once
// the dialog has slid out.

#include "engine/scene/Actor.h"
#include "engine/scene/TextLabel.h"

#include <memory>

class ButtonBox;
class ListBoxUser;
class TileFrame;

class TextBoxProfile : public Actor {
public:
    enum Kind { KIND_DELETE = 1, KIND_TOO_MANY = 2, KIND_EXISTS_NEW = 3, KIND_EXISTS_RENAME = 4 };
    enum State { STATE_SHOWN = 0, STATE_SLIDING_IN = 1, STATE_SLIDING_OUT = 2 };

    TextBoxProfile(ListBoxUser* list, int kind);
    ~TextBoxProfile() override;

    void Tick() override;
    int OnMessage(int senderTag, int a, int code, int value) override;

    void MoveTo(float x, float y);

    int GetState() const { return state; }
    int GetPendingCommand() const { return pending; }
    float GetY() const { return y; }
    ButtonBox* GetAnswerBox() const { return answerBox; }
    TileFrame* GetFrame() const { return frame.get(); }
    TextLabel& GetLine(int i) { return lines[i]; }
    int GetLineCount() const { return lineCount; }

private:
    ButtonBox* answerBox = nullptr;
    ListBoxUser* list;
    TextLabel lines[3];
    int lineCount = 0;
    std::unique_ptr<TileFrame> frame;
    int kind;
    int state = STATE_SLIDING_IN;
    float x = 0;
    float y = 0;
    int pending = 0;
};
