#pragma once
// The in-game top bar: the menu button and, in full screen only, an exit and a minimise
// button. It also hosts what opens over play from it: the in-game menu, the options panel
// and the tip pop-ups. It changes no application state itself: every command goes to its
// listener (the play state of the state machine) as (code, 0, 0).
//
// Two switches: "menu allowed" says whether Escape may open the in-game menu; the menu
// button's enabled flag says whether it can be clicked. CreateButtons disables the button and
// leaves allowed set; hiding or showing the button touches neither.

#include "engine/scene/Actor.h"
#include "game/play/GameMenu.h"

class Button;
class COptionsMenu;
class InGameMenu;
class ToolTip;

class Menu : public Actor, public GameMenu {
public:
    // Child tags.
    static constexpr int TAG_MENU_BUTTON = 1;
    static constexpr int TAG_EXIT_BUTTON = 2;
    static constexpr int TAG_MINIMIZE_BUTTON = 3;
    static constexpr int TAG_OPTIONS = 4;
    static constexpr int TAG_IN_GAME_MENU = 5;
    static constexpr int TAG_TIP = 7;

    static constexpr int MENU_BUTTON_LAYER = 240;
    static constexpr int MENU_BUTTON_X = 513;
    static constexpr int MENU_BUTTON_Y = -5;
    static constexpr int WINDOW_BUTTON_LAYER = 900;
    static constexpr int EXIT_BUTTON_X = 776;
    static constexpr int MINIMIZE_BUTTON_X = 754;
    static constexpr int TIP_LAYER = 1000;
    static constexpr int OPTIONS_X = 296;
    static constexpr int OPTIONS_Y = 70;

    // The one top bar, made on first use.
    static Menu& Instance();
    // The one top bar, or null; never makes one.
    static Menu* Existing();
    // Kills the top bar and forgets it (play is left); the registry deletes it after the tick.
    static void Destroy();

    Menu();
    ~Menu() override;

    // The bar itself takes no mouse event: only its buttons do.
    int OnMouse(int eventCode, int zoneValue) override;
    int OnMessage(int senderTag, int a, int code, int value) override;

    void CreateButtons();
    // Exit and minimise: visible and enabled in full screen, invisible and disabled in a window.
    void UpdateWindowButtons();
    void DisableMenuButton();
    void EnableMenuButton() override;
    void HideMenuButton(int hide) override;
    void ShowMenuButton() override;
    void OpenInGameMenu();
    // At once, without the slide-out.
    void CloseInGameMenu();
    // Escape during play.
    void OnEscape();
    void ShowTip(int tip);
    void OnTipClosed();

    bool IsMenuAllowed() const { return menuAllowed; }
    Button* GetMenuButton() const { return menuButton; }
    Button* GetExitButton() const { return exitButton; }
    Button* GetMinimizeButton() const { return minimizeButton; }
    InGameMenu* GetInGameMenu() const { return inGameMenu; }
    COptionsMenu* GetOptionsMenu() const { return optionsMenu; }
    ToolTip* GetTip() const { return tip; }

private:
    void KillButtons();
    // Kills the buttons and whatever is open over play.
    void CloseAll();
    void Register();
    void Unregister();

    bool menuAllowed = true;
    Button* menuButton = nullptr;
    Button* exitButton = nullptr;
    Button* minimizeButton = nullptr;
    InGameMenu* inGameMenu = nullptr;
    COptionsMenu* optionsMenu = nullptr;
    ToolTip* tip = nullptr;
};

// The one top bar while play is under way, else null.
extern Menu* MenuInstance;
