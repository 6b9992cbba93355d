/*
 * Edits one line of text at a caret, keeping the string, its label and the caret's slide show in
 * step. OnKey turns key codes into caret moves, inserts and deletes, and those that change
 * something end in PlaceCaret, which moves the caret and restarts its blink. The blink sustains
 * itself: its last step sends a message, and OnMessage answers by queueing the next cycle.
 */
#include "engine/ui/EditBox.h"

#include "engine/anim/SSC_Move.h"
#include "engine/anim/SSC_Msg.h"
#include "engine/anim/SSC_SetLayer.h"
#include "engine/anim/SSC_SetPck.h"
#include "engine/anim/SSC_Wait.h"
#include "engine/anim/SlideShow.h"
#include "engine/input/KeyboardFocus.h"
#include "engine/scene/GroupSprite.h"
#include "platform/win/CodePage.h"

namespace {

constexpr int KEY_PRESS = 0x100;
constexpr int VK_LEFT_KEY = 37;
constexpr int VK_RIGHT_KEY = 39;
constexpr int VK_DELETE_KEY = 46;
constexpr int CHAR_BACKSPACE = 8;
constexpr int CHAR_ENTER = 13;
constexpr int CARET_TAG = 1;

}  // namespace

EditBox::EditBox(const EditBoxParams& p) : EditBox(p.font, p.text, p.x, p.y, p.layer, p.maxLength, p.alignment) {}

EditBox::EditBox(Pck* fontPck, const std::string& initial, int x, int y, int layer, int maxLen, int alignment)
    : text(initial), font(fontPck), maxLength(maxLen) {
    SlideShow* show = caretShow.CreateSlideShow(this, CARET_TAG);
    // Matches no real position, so the MoveCaret below takes effect even for an empty text, where
    // the target is 0.
    caret = -1;
    sprite->AddChild(show->GetSprite(), 0, 0);

    label.SetFont(font);
    label.SetText(text.c_str());
    label.SetPos(x, y);
    label.SetAlign(alignment);
    label.SetLayer(layer);
    sprite->AddChild(&label, 0, 0);
    sprite->SetPos(x, y);

    show->Add(new SSC_SetLayer(layer + 1));
    MoveCaret(Length());
    BlinkCaret();

    SetKeyboardFocus(this);
    focused = true;

    area = Rect(x, y, x + label.GetWidth(), y + show->GetSprite()->GetHeight());
}

EditBox::~EditBox() {
    // Another object may have taken the focus since; only the box's own is given back.
    if (focused && KeyboardFocus == this) ReleaseKeyboardFocus(this);
    focused = false;
    if (SlideShow* show = caretShow.As<SlideShow>()) {
        show->Stop();
        show->SetListener(nullptr, 0);
    }
    caretShow.Release();
    // The label is a member and goes before the group sprite: nothing may draw it from there.
    if (sprite) sprite->ClearChildren();
}

Sprite* EditBox::GetCaretSprite() const { return SlideShow::SpriteOf(caretShow); }

void EditBox::ReleaseFocus() {
    focused = false;
    ReleaseKeyboardFocus(this);
}

int EditBox::OnKey(int code) {
    // Codes from 256 up are key presses and lower ones are characters: 256 + 37 = 293 is Left,
    // while plain 37 is the character '%'.
    if (code >= KEY_PRESS) {
        if (code == KEY_PRESS + VK_LEFT_KEY) MoveCaret(caret - 1);
        else if (code == KEY_PRESS + VK_RIGHT_KEY) MoveCaret(caret + 1);
        else if (code == KEY_PRESS + VK_DELETE_KEY) DeleteAt(caret);
        return 1;
    }
    if (code == CHAR_BACKSPACE) DeleteAt(caret - 1);
    else if (code == CHAR_ENTER) Notify(0, 2, 0);
    else if (code >= 32 && code <= 255 && platform::IsAlnum1252(code)) InsertChar(static_cast<char>(code));
    return 1;
}

int EditBox::OnMessage(int senderTag, int, int, int) {
    if (senderTag == CARET_TAG) BlinkCaret();
    return 1;
}

void EditBox::InsertChar(char c) {
    if (Length() >= maxLength) return;
    text.insert(text.begin() + caret, c);
    label.SetText(text.c_str());
    // The text has already grown, so the new position is in range: typing at the end of "ab" moves
    // the caret from 2 to 3.
    MoveCaret(caret + 1);
}

// An index outside the text is ignored, which covers Backspace at the start (-1) and Delete at the
// end.
void EditBox::DeleteAt(int i) {
    if (i < 0 || i >= Length()) return;
    text.erase(text.begin() + i);
    label.SetText(text.c_str());
    // Not MoveCaret: after Delete the caret index is unchanged, and MoveCaret would return without
    // restarting the blink.
    PlaceCaret(i);
}

void EditBox::MoveCaret(int p) {
    if (p == caret || p < 0 || p > Length()) return;
    PlaceCaret(p);
}

void EditBox::PlaceCaret(int p) {
    caret = p;
    SlideShow* show = caretShow.As<SlideShow>();
    if (!show) return;
    show->Stop();
    Rect at = label.getPos(p);
    // The caret is one of the group's children: its offset, not only its place on the screen,
    // follows the text, so it stays beside the same character when the group moves.
    sprite->SetChildOffset(show->GetSprite(), at.left - sprite->GetX(), at.top - sprite->GetY());
    show->Add(new SSC_Move(at.left, at.top));
    BlinkCaret();
}

void EditBox::BlinkCaret() {
    SlideShow* show = caretShow.As<SlideShow>();
    if (!show) return;
    show->Add(new SSC_SetPck(font, CARET_GLYPH));
    show->Add(new SSC_Wait(CARET_BLINK_TICKS));
    show->Add(new SSC_SetPck(font, 0));
    show->Add(new SSC_Wait(CARET_BLINK_TICKS));
    show->Add(new SSC_Msg(CARET_TAG, 0));
}
