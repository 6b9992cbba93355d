/*
 * Keeps the bar shown during play and stands between the menus opened over it and the bar's own
 * listener. A single instance lives in MenuInstance and registers itself with the current game, if
 * there is one. Messages from the buttons, the in-game menu, the options and the tip meet in
 * OnMessage, which opens or closes the next panel and passes on what the listener must know.
 * menuAllowed goes with the menu button's state and decides whether Escape may ask for the menu.
 */
#include "game/shell/Menu.h"

#include "engine/render/Gfx.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/pictures/ButtonPictures.h"
#include "game/pictures/Pictures.h"
#include "game/play/Game.h"
#include "game/play/GameMessages.h"
#include "game/shell/COptionsMenu.h"
#include "game/shell/InGameMenu.h"
#include "game/shell/ToolTip.h"

Menu* MenuInstance = nullptr;

namespace {


Button* MakeButton(Menu* owner, int picture, int x, int y, int layer, int tag) {
    auto* button = new Button(GetPicButton(picture), x, y, layer);
    button->SetListener(owner, tag);
    button->SetHoverSound("button_point");
    button->SetClickSound("button_click");
    return button;
}

// Visibility and input change together, so a hidden button cannot be clicked.
void SetShown(Button* button, bool shown) {
    if (!button) return;
    if (Sprite* sprite = button->GetSprite()) sprite->SetVisible(shown);
    button->SetEnabled(shown);
}

// The tips that point at something on the field open beside the point the game stored.
bool OpensAtTheStoredPoint(int tip) { return (tip >= 3 && tip <= 8) || tip == 10; }

}  // namespace

// Creates the bar on first use, and again after Destroy. Code that must not bring one to life uses
// Existing, which may return null.
Menu& Menu::Instance() {
    if (!MenuInstance) MenuInstance = new Menu;
    return *MenuInstance;
}

Menu* Menu::Existing() { return MenuInstance; }

void Menu::Destroy() {
    Menu* menu = MenuInstance;
    // Cleared first, so Existing already returns null while the bar is being taken down. The
    // destructor repeats Unregister and CloseAll, which then find nothing left to do.
    MenuInstance = nullptr;
    if (!menu) return;
    menu->Unregister();
    menu->CloseAll();
    menu->Kill();
}

Menu::Menu() { Register(); }

Menu::~Menu() {
    // The comparison matters when a new bar was made after Destroy: the old one must not clear its
    // successor's pointer.
    if (MenuInstance == this) MenuInstance = nullptr;
    Unregister();
    CloseAll();
}

// Each pointer is set to null after its object is closed, so the function can run twice, from
// Destroy and from the destructor.
void Menu::CloseAll() {
    KillButtons();
    // What is still open over play must not report to a bar that is gone.
    if (inGameMenu) inGameMenu->Close();
    inGameMenu = nullptr;
    if (optionsMenu) optionsMenu->Close();
    optionsMenu = nullptr;
    if (tip) tip->Kill();
    tip = nullptr;
}

void Menu::Register() {
    if (GameInstance) GameInstance->SetMenu(this);
}

void Menu::Unregister() {
    // Withdraws only this bar; one that another instance has registered stays.
    if (GameInstance && GameInstance->GetMenu() == this) GameInstance->SetMenu(nullptr);
}

void Menu::KillButtons() {
    // Walks over the addresses of the members, so that the members themselves become null and not
    // copies of them.
    for (Button** button : {&menuButton, &exitButton, &minimizeButton}) {
        if (*button) (*button)->Kill();
        *button = nullptr;
    }
}

int Menu::OnMouse(int, int) { return 0; }

void Menu::CreateButtons() {
    KillButtons();
    menuButton = MakeButton(this, ButtonPictures::SMALL_MENU, MENU_BUTTON_X, MENU_BUTTON_Y, MENU_BUTTON_LAYER, TAG_MENU_BUTTON);
    exitButton = MakeButton(this, ButtonPictures::SMALL_EXIT, EXIT_BUTTON_X, 0, WINDOW_BUTTON_LAYER, TAG_EXIT_BUTTON);
    minimizeButton = MakeButton(this, ButtonPictures::SMALL_MINI, MINIMIZE_BUTTON_X, 0, WINDOW_BUTTON_LAYER, TAG_MINIMIZE_BUTTON);
    UpdateWindowButtons();
    // Play enables it once it runs; Escape stays allowed meanwhile.
    menuButton->SetEnabled(false);
    inGameMenu = nullptr;
    optionsMenu = nullptr;
    // The game of this entry into play may have been made after the bar.
    Register();
}

// Exit and minimize show only in full screen. The mode is read afresh on each call, so a change
// made while the options were open takes effect when they close.
void Menu::UpdateWindowButtons() {
    const bool fullscreen = Gfx_IsFullscreen();
    SetShown(exitButton, fullscreen);
    SetShown(minimizeButton, fullscreen);
}

void Menu::DisableMenuButton() {
    if (menuButton) menuButton->SetEnabled(false);
    // Set even when there is no button, because OnEscape looks at this flag and not at the button.
    menuAllowed = false;
}

void Menu::EnableMenuButton() {
    if (menuButton) menuButton->SetEnabled(true);
    menuAllowed = true;
}

// Zero does nothing and does not show the button again; ShowMenuButton does that. Only the sprite
// is hidden, so menuAllowed and with it Escape stay as they were.
void Menu::HideMenuButton(int hide) {
    if (!hide || !menuButton) return;
    if (Sprite* sprite = menuButton->GetSprite()) sprite->SetVisible(false);
}

void Menu::ShowMenuButton() {
    if (!menuButton) return;
    if (Sprite* sprite = menuButton->GetSprite()) sprite->SetVisible(true);
}

void Menu::OpenInGameMenu() {
    // One in-game menu at a time: a second open replaces the first.
    if (inGameMenu) inGameMenu->Close();
    inGameMenu = new InGameMenu();
    inGameMenu->SetListener(this, TAG_IN_GAME_MENU);
}

void Menu::CloseInGameMenu() {
    if (!inGameMenu) return;
    inGameMenu->Close();
    inGameMenu = nullptr;
}

// An existing in-game menu takes Escape first, even while it slides and ignores the key. Otherwise
// the bar only asks its listener for the menu and does not open it here.
void Menu::OnEscape() {
    if (inGameMenu) {
        inGameMenu->OnEscape();
        return;
    }
    if (!menuAllowed) return;
    // Done before the request, so a second Escape or click cannot ask again.
    DisableMenuButton();
    Notify(MSG_OPEN_GAME_MENU, 0, 0);
}

void Menu::ShowTip(int number) {
    // Tips without a stored point get -1, -1, as do all tips when there is no game. Tip 5 takes
    // the game's point, tip 9 does not.
    int x = -1, y = -1;
    if (OpensAtTheStoredPoint(number) && GameInstance) {
        x = GameInstance->GetTipX();
        y = GameInstance->GetTipY();
    }
    if (tip) tip->Kill();
    tip = new ToolTip(TIP_LAYER, number, x, y);
    tip->SetListener(this, TAG_TIP);
    // The menu stays blocked until OnTipClosed is called; the tip's own closing message does not
    // lift the block.
    DisableMenuButton();
}

void Menu::OnTipClosed() { EnableMenuButton(); }

// Panels report their command in the first argument, so a is what counts here, and the click code
// of the buttons is not looked at.
int Menu::OnMessage(int senderTag, int a, int, int) {
    switch (senderTag) {
    case TAG_MENU_BUTTON:
        DisableMenuButton();
        Notify(MSG_OPEN_GAME_MENU, 0, 0);
        break;
    case TAG_EXIT_BUTTON:
        Notify(MSG_EXIT, 0, 0);
        break;
    case TAG_MINIMIZE_BUTTON:
        Notify(MSG_MINIMIZE, 0, 0);
        break;
    case TAG_OPTIONS:
        if (a != MSG_OPTIONS_CLOSED) break;
        if (optionsMenu) optionsMenu->Close();
        optionsMenu = nullptr;
        UpdateWindowButtons();
        // The in-game menu was closed when the options opened, so a new one slides in.
        OpenInGameMenu();
        break;
    case TAG_IN_GAME_MENU:
        switch (a) {
        case MSG_RESUME:
            EnableMenuButton();
            Notify(MSG_RESUME, 0, 0);
            break;
        case MSG_OPTIONS:
            // The in-game menu goes before the options take its place; closing them brings it back
            // through TAG_OPTIONS.
            CloseInGameMenu();
            if (optionsMenu) optionsMenu->Close();
            optionsMenu = new COptionsMenu(OPTIONS_X, OPTIONS_Y);
            optionsMenu->SetListener(this, TAG_OPTIONS);
            Notify(MSG_OPTIONS, 0, 0);
            break;
        case MSG_EXIT:
            Notify(MSG_EXIT, 0, 0);
            break;
        case MSG_MAIN_MENU:
            CloseInGameMenu();
            Notify(MSG_MAIN_MENU, 0, 0);
            break;
        case MSG_RESTART:
            // The restart enables the menu button itself.
            if (GameInstance) GameInstance->RestartLevel();
            // The listener hears of a restart as a plain resume, because the level has already
            // been restarted here.
            Notify(MSG_RESUME, 0, 0);
            break;
        default:
            break;
        }
        break;
    case TAG_TIP:
        // The pop-up has reported and goes by itself.
        tip = nullptr;
        Notify(MSG_TIP_CLOSED, 0, 0);
        break;
    default:
        break;
    }
    return 0;
}
