#pragma once
// The main menu screen: four large buttons (play, high scores, options, exit) whose pictures
// fade in before the real buttons take their places, a profile button with a welcome line
// carrying the user's name, and a background. A click of one of the four makes everything
// fade out and reports the command as (code, 0, 0) only then; the profile button reports at
// once. The menu never closes itself: its owner calls Close.

#include "engine/scene/Actor.h"
#include "engine/scene/ActorHolder.h"

#include <array>
#include <cstddef>

class Button;
class PckSprite;
class TextLabel;

class MainMenu : public Actor {
public:
    static constexpr int BUTTONS = 4;
    static constexpr int LAYER = 520;
    static constexpr int BACKGROUND_LAYER = 500;
    static constexpr int FADE_TICKS = 10;
    static constexpr int TAG_PROFILE = 6;
    static constexpr int TAG_FADED_IN = 7;
    static constexpr int TAG_FADED_OUT = 8;
    static constexpr int PROFILE_Y = 50;
    static constexpr int WELCOME_Y = 30;
    static constexpr int NAME_Y = 21;
    // The welcome line is centred on this column.
    static constexpr int CENTRE_X = 400;
    // The name stands this far right of the welcome picture's end.
    static constexpr int NAME_GAP = 9;

    struct Row {
        int picture;  // one of ButtonPictures
        int x, y;
        int command;
    };
    // By tag: play, high scores, options, exit.
    static const std::array<Row, BUTTONS> ROWS;

    MainMenu();
    ~MainMenu() override;

    int OnMessage(int senderTag, int a, int code, int value) override;

    void Close();
    void SetButtons(bool on);
    void CreateProfileButton(int tag);

    Button* GetButton(int tag) const { return buttons[static_cast<std::size_t>(tag)]; }
    Button* GetProfileButton() const { return profileButton; }
    PckSprite* GetWelcome() const { return welcome; }
    TextLabel* GetNameLabel() const { return nameLabel; }
    PckSprite* GetBackground() const { return background; }
    ActorHolder& Picture(int tag) { return pictures[static_cast<std::size_t>(tag)]; }
    int GetRunningAnimations() const { return running; }
    int GetPendingCommand() const { return pendingCommand; }

private:
    void Appear();
    void Disappear();

    std::array<Button*, BUTTONS> buttons{};
    std::array<ActorHolder, BUTTONS> pictures;
    Button* profileButton = nullptr;
    PckSprite* welcome = nullptr;
    TextLabel* nameLabel = nullptr;
    int running = 0;
    int pendingCommand = 0;
    PckSprite* background = nullptr;
    // The fade-out has started: the later clicks of that frame change nothing.
    bool leaving = false;
};
