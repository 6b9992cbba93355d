/*
 * Drives the pause menu through messages from its own plate animation. The constructor parks the
 * plate and the button pictures above the screen and queues the slide down; the message queued
 * behind the plate's move creates the real buttons and sets active. A click or Escape stores its
 * command in pendingCommand, then SlideOut clears active and queues the way back up, whose end
 * message sends the stored command. The pictures send no messages, so the plate keeps time for
 * them all.
 */
#include "game/shell/InGameMenu.h"

#include "engine/anim/SSC_Msg.h"
#include "engine/anim/SSC_SpeedDownTo.h"
#include "engine/anim/SSC_SpeedUpTo.h"
#include "engine/anim/SlideShow.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/pictures/ButtonPictures.h"
#include "game/pictures/Pictures.h"
#include "game/play/GameMessages.h"

// The order here is not the order on screen: options is the second row but stands fourth, at y
// 331, between main menu at 252 and exit at 413. The index also ties pictures[i] and buttons[i] to
// their row.
const std::array<InGameMenu::Row, InGameMenu::BUTTONS> InGameMenu::ROWS{{
    {ButtonPictures::U_RESUME, 92, MSG_RESUME},
    {ButtonPictures::U_OPTIONS, 331, MSG_OPTIONS},
    {ButtonPictures::U_RESTART, 172, MSG_RESTART},
    {ButtonPictures::U_MAINMENU, 252, MSG_MAIN_MENU},
    {ButtonPictures::U_EXIT, 413, MSG_EXIT},
}};

namespace {

// Move picks the kind of motion. Plate and pictures share one duration and one distance, 600
// pixels in 40 ticks, so they travel as a single piece.
template <class Move>
SlideShowCommand* Slide(int x, int y) {
    auto* move = new Move(x, y);
    move->SetDuration(InGameMenu::SLIDE_TICKS);
    return move;
}

}  // namespace

InGameMenu::InGameMenu() {
    SlideShow* plateShow = plate.CreateSlideShow(this, TAG_PLATE);
    PckSprite* plateSprite = plateShow->GetPckSprite();
    plateSprite->SetPck(GetPicInGameMenuPlate(), 0);
    plateSprite->SetLayer(PLATE_LAYER);
    plateSprite->SetPos(PLATE_X, -SLIDE_HEIGHT);
    for (size_t i = 0; i < ROWS.size(); ++i) {
        PckSprite* sprite = pictures[i].CreateSlideShow()->GetPckSprite();
        sprite->SetPck(GetPicButton(ROWS[i].tag), 0);
        sprite->SetLayer(PICTURE_LAYER);
        // Resume, at rest on y 92, starts at 92 - 600 = -508.
        sprite->SetPos(BUTTON_X, ROWS[i].y - SLIDE_HEIGHT);
    }
    SlideIn();
}

InGameMenu::~InGameMenu() {
    plate.Release();
    for (ActorHolder& picture : pictures) picture.Release();
    // Killed without Close: the buttons must not outlive the menu they report to.
    SetButtons(false);
}

void InGameMenu::SlideIn() {
    if (SlideShow* show = plate.As<SlideShow>()) {
        show->Add(Slide<SSC_SpeedDownTo>(PLATE_X, 0));
        // Queued behind the move, so it is sent only once the plate has arrived.
        show->Add(new SSC_Msg(CODE_SLID_IN, 0));
    }
    for (size_t i = 0; i < ROWS.size(); ++i)
        if (SlideShow* show = pictures[i].As<SlideShow>()) show->Add(Slide<SSC_SpeedDownTo>(BUTTON_X, ROWS[i].y));
}

void InGameMenu::SlideOut() {
    active = false;
    SetButtons(false);
    if (SlideShow* show = plate.As<SlideShow>()) {
        show->Add(Slide<SSC_SpeedUpTo>(PLATE_X, -SLIDE_HEIGHT));
        show->Add(new SSC_Msg(CODE_SLID_OUT, 0));
    }
    for (size_t i = 0; i < ROWS.size(); ++i)
        if (SlideShow* show = pictures[i].As<SlideShow>())
            show->Add(Slide<SSC_SpeedUpTo>(BUTTON_X, ROWS[i].y - SLIDE_HEIGHT));
}

void InGameMenu::SetButtons(bool on) {
    // The old set goes in both modes, so repeated calls neither double the buttons nor kill one
    // twice.
    for (Button*& button : buttons) {
        if (button) button->Kill();
        button = nullptr;
    }
    if (!on) return;
    for (size_t i = 0; i < ROWS.size(); ++i) {
        auto* button = new Button(GetPicButton(ROWS[i].tag), BUTTON_LAYER);
        button->SetListener(this, ROWS[i].tag);
        button->GetSprite()->SetPos(BUTTON_X, ROWS[i].y);
        button->SetHoverSound("button_point");
        button->SetClickSound("button_click");
        button->SetEnabled(false);
        buttons[i] = button;
    }
}

void InGameMenu::SetButtonsEnabled(bool enabled) {
    for (Button* button : buttons)
        if (button) button->SetEnabled(enabled);
}

void InGameMenu::OnEscape() {
    // Escape during a slide is ignored; otherwise it could replace a command already chosen with
    // resume.
    if (!active) return;
    pendingCommand = MSG_RESUME;
    SlideOut();
}

void InGameMenu::Close() {
    SetButtons(false);
    Kill();
}

// The plate's messages are told apart by code. For a button the sender tag alone decides, and a
// tag that is in no row does nothing.
int InGameMenu::OnMessage(int senderTag, int, int code, int) {
    if (senderTag == TAG_PLATE) {
        if (code == CODE_SLID_IN) {
            active = true;
            SetButtons(true);
            SetButtonsEnabled(true);
        } else if (code == CODE_SLID_OUT) {
            // Nothing is touched after this call, since the owner may close the menu in answer.
            Notify(pendingCommand, 0, 0);
        }
        return 0;
    }
    // A second click queued in the frame that started the slide-out finds the menu inactive.
    if (!active) return 0;
    for (const Row& row : ROWS)
        if (row.tag == senderTag) {
            pendingCommand = row.command;
            SlideOut();
            break;
        }
    return 0;
}
