#pragma once
// What the game object asks of the in-game top bar's menu button. The menu registers itself
// with Game::SetMenu; without one (tests, play started directly) the calls go nowhere.

class GameMenu {
public:
    virtual ~GameMenu() = default;
    virtual void EnableMenuButton() = 0;
    virtual void ShowMenuButton() = 0;
    virtual void HideMenuButton(int hide) = 0;
};
