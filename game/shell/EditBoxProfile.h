#pragma once
// The profile screen's name dialog: a framed title, a prompt, an edit box and OK (and Cancel),
// sliding down from above the screen and back up. The answer decides the next profile-screen
// command and makes the list change that goes with it; the command is reported, (0, 0,
// command), once the dialog has slid out, and then the dialog kills itself.

#include "engine/scene/Actor.h"
#include "engine/scene/TextLabel.h"

#include <memory>
#include <string>

class ButtonBox;
class EditBox;
class ListBoxUser;
class TileFrame;

class EditBoxProfile : public Actor {
public:
    enum Kind { KIND_RENAME = 0, KIND_NEW_USER = 1, KIND_FIRST_USER = 2 };
    enum State { STATE_SHOWN = 0, STATE_SLIDING_IN = 1, STATE_SLIDING_OUT = 2 };

    // The list panel is null when the screen started without users.
    EditBoxProfile(ListBoxUser* list, const std::string& title, int kind);
    ~EditBoxProfile() override;

    void Tick() override;
    int OnMessage(int senderTag, int a, int code, int value) override;

    void MoveTo(int x, int y);
    std::string GetName() const;

    int GetState() const { return state; }
    int GetPendingCommand() const { return pending; }
    float GetX() const { return x; }
    float GetY() const { return y; }
    EditBox* GetEditBox() const { return editBox; }
    ButtonBox* GetAnswerBox() const { return answerBox; }
    TileFrame* GetFrame() const { return frame.get(); }
    TextLabel& GetTitleLabel() { return titleLabel; }
    TextLabel& GetPromptLabel() { return promptLabel; }

private:
    int Decide(int answer);

    EditBox* editBox = nullptr;
    ButtonBox* answerBox = nullptr;
    std::unique_ptr<TileFrame> frame;
    ListBoxUser* list;
    TextLabel titleLabel;
    TextLabel promptLabel;
    int kind;
    int state = STATE_SLIDING_IN;
    float x = 0;
    float y = 0;
    int pending = 0;
};
