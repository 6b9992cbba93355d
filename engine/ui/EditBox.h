#pragma once
// A one-line text entry with a blinking caret. It takes the keyboard focus when it is made and
// keeps it until ReleaseFocus or its end; while it has it, every key ends here. Only letters
// and digits can be typed (those of Windows-1252, accented ones included), up to the maximum
// length; Left, Right, Delete and Backspace edit, Enter reports (0, 2, 0).

#include "engine/scene/Actor.h"
#include "engine/scene/ActorHolder.h"
#include "engine/scene/TextLabel.h"
#include "engine/ui/Group.h"

#include <string>

class Pck;
class Sprite;

// The caret glyph ('|') and the empty glyph it blinks with, 22 ticks each.
inline constexpr int CARET_GLYPH = 124;
inline constexpr int CARET_BLINK_TICKS = 22;

// The seven values an edit box is made from, in the order the callers fill them.
struct EditBoxParams {
    Pck* font = nullptr;
    std::string text;
    int x = 0;
    int y = 0;
    int layer = 0;
    int maxLength = 0;
    int alignment = 0;
};

class EditBox : public Actor, public Group {
public:
    explicit EditBox(const EditBoxParams& params);
    EditBox(Pck* font, const std::string& text, int x, int y, int layer, int maxLength, int alignment);
    ~EditBox() override;

    int OnKey(int code) override;
    // The caret's blink cycle reports here (tag 1) and starts the next one.
    int OnMessage(int senderTag, int a, int code, int value) override;

    std::string GetText() const { return text; }
    void ReleaseFocus();
    bool HasFocus() const { return focused; }

    // The caret stands before character p, 0..length.
    void MoveCaret(int p);
    void InsertChar(char c);
    void DeleteAt(int i);
    void BlinkCaret();

    int GetCaret() const { return caret; }
    Sprite* GetCaretSprite() const;
    TextLabel& GetLabel() { return label; }

private:
    // Restarts the caret's cycle at character p, shown at once.
    void PlaceCaret(int p);
    int Length() const { return static_cast<int>(text.size()); }

    std::string text;
    TextLabel label;
    Pck* font;
    ActorHolder caretShow;
    int caret = -1;
    int maxLength;
    bool focused = false;
};
