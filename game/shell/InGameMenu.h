#pragma once
// The pause menu that slides down over the game: a plate and five buttons (resume, options,
// restart, main menu, exit). While it slides there are only pictures; the real buttons exist
// while it is active. A click or Escape slides it back up, and only then is the command
// reported to the owner as (code, 0, 0). The owner closes it.

#include "engine/scene/Actor.h"
#include "engine/scene/ActorHolder.h"

#include <array>
#include <cstddef>

class Button;

class InGameMenu : public Actor {
public:
    static constexpr int BUTTONS = 5;
    static constexpr int SLIDE_TICKS = 40;
    static constexpr int SLIDE_HEIGHT = 600;
    static constexpr int BUTTON_X = 302;
    static constexpr int PLATE_X = 297;
    static constexpr int PLATE_LAYER = 170;
    static constexpr int PICTURE_LAYER = 171;
    static constexpr int BUTTON_LAYER = 175;
    static constexpr int TAG_PLATE = 100;
    // What the plate's slide reports at its end.
    static constexpr int CODE_SLID_IN = 101;
    static constexpr int CODE_SLID_OUT = 102;

    struct Row {
        int tag;  // also the picture: one of ButtonPictures
        int y;
        int command;
    };
    // In the order the buttons are made.
    static const std::array<Row, BUTTONS> ROWS;

    InGameMenu();
    ~InGameMenu() override;

    int OnMessage(int senderTag, int a, int code, int value) override;

    void SetButtons(bool on);
    void SetButtonsEnabled(bool enabled);
    void OnEscape();
    // Kills the buttons and the menu at once.
    void Close();

    bool IsActive() const { return active; }
    int GetPendingCommand() const { return pendingCommand; }
    // The real button of a row (null while the menu slides).
    Button* GetButton(int row) const { return buttons[static_cast<std::size_t>(row)]; }
    ActorHolder& Plate() { return plate; }
    ActorHolder& Picture(int row) { return pictures[static_cast<std::size_t>(row)]; }

private:
    void SlideIn();
    void SlideOut();

    bool active = false;
    int pendingCommand = 0;
    std::array<Button*, BUTTONS> buttons{};
    std::array<ActorHolder, BUTTONS> pictures;
    ActorHolder plate;
};
