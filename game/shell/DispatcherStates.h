/*
 * Declares one class per state, all derived from CDispatcherState and overriding just the hooks
 * they need. OnEnter builds the screen, OnMessage chooses the next state, and OnExit removes what
 * would otherwise remain. The dispatcher holds the states as members, so the same objects are
 * entered again and again. Fields therefore keep their values between visits until OnEnter or
 * OnExit resets them.
 */
#pragma once
// The twelve states of the application state machine (logos, title, main menu, play, quitting,
// comic, profiles, high scores, the continue question and the game options).

#include "game/shell/CDispatcherState.h"

class AskScreen;
class COptionsMenu;
class MainMenu;
class Pck;
class Top10Table;
class TitleScreenv2;
class UserName;

// The logo, title and comic states act on their child's first report only.
class DS_Logo : public CDispatcherState {
public:
    // The three logos differ only in these arguments. Both functions are stored here and called
    // later: picture on enter, next on the first report.
    DS_Logo(const char* name, Pck* (*picture)(), CDispatcherState* (*next)(Dispatcher&))
        : CDispatcherState(name), picture_(picture), next_(next) {}
    void OnEnter() override;
    void OnMessage(int senderTag, int a, int code, int value) override;
    // Logos, title and quit refuse the pause; states without this override take the base class's
    // answer.
    bool CanPause() const override { return false; }
    // 1 while the child's first report is awaited, 0 or less afterwards.
    int awaited = 0;

private:
    Pck* (*picture_)();
    CDispatcherState* (*next_)(Dispatcher&);
};

class DS_Logo_First : public DS_Logo {
public:
    DS_Logo_First();
};
class DS_Logo_Second : public DS_Logo {
public:
    DS_Logo_Second();
};
class DS_Logo_Third : public DS_Logo {
public:
    DS_Logo_Third();
};

class DS_Title : public CDispatcherState {
public:
    DS_Title() : CDispatcherState("DS_Title") {}
    void OnEnter() override;
    void OnMessage(int senderTag, int a, int code, int value) override;
    bool CanPause() const override { return false; }
    // Passes a key press on to the title screen, and does nothing once that screen has reported.
    // The key's value is not used.
    void OnAnyKey(int key);
    TitleScreenv2* title = nullptr;
    int awaited = 0;
};

class DS_Menu : public CDispatcherState {
public:
    DS_Menu() : CDispatcherState("DS_Menu") {}
    void OnEnter() override;
    void OnExit() override;
    void OnMessage(int senderTag, int a, int code, int value) override;
    // False while the options or credits have taken the main menu's place.
    bool HasMainMenu() const { return mainMenu != nullptr; }
    // At most one of these two menus is open through the normal message path: the main menu is
    // closed before the options are made, and reopened after they close.
    MainMenu* mainMenu = nullptr;
    COptionsMenu* options = nullptr;

private:
    void OpenMainMenu();
    void CloseMainMenu();
};

class DS_Game : public CDispatcherState {
public:
    DS_Game() : CDispatcherState("DS_Game") {}
    void OnEnter() override;
    void OnExit() override;
    void OnMessage(int senderTag, int a, int code, int value) override;
    void OnPause() override;
    void OnResume() override;
    void OnEscape();
    // True only between an OnPause that really paused the game and the following OnResume, so a
    // pause with another cause is left alone.
    bool pausedTheGame = false;
};

class DS_Quit : public CDispatcherState {
public:
    DS_Quit() : CDispatcherState("DS_Quit") {}
    void OnEnter() override;
    bool CanPause() const override { return false; }
};

class DS_Comix : public CDispatcherState {
public:
    DS_Comix() : CDispatcherState("DS_Comix") {}
    void OnEnter() override;
    void OnMessage(int senderTag, int a, int code, int value) override;
    int awaited = 0;
};

class DS_Profile : public CDispatcherState {
public:
    DS_Profile() : CDispatcherState("DS_Profile") {}
    void OnEnter() override;
    void OnMessage(int senderTag, int a, int code, int value) override;
    // Set on enter and cleared by the screen's report.
    UserName* screen = nullptr;
};

class DS_Top10 : public CDispatcherState {
public:
    DS_Top10() : CDispatcherState("DS_Top10") {}
    void OnEnter() override;
    void OnExit() override;
    void OnMessage(int senderTag, int a, int code, int value) override;
    // Owned for the length of the visit: OnExit kills the table, whichever way the state is left.
    Top10Table* table = nullptr;
};

class DS_Ask : public CDispatcherState {
public:
    DS_Ask() : CDispatcherState("DS_Ask") {}
    void OnEnter() override;
    void OnMessage(int senderTag, int a, int code, int value) override;
};

class DS_Advanced : public CDispatcherState {
public:
    DS_Advanced() : CDispatcherState("DS_Advanced") {}
    void OnEnter() override;
    void OnMessage(int senderTag, int a, int code, int value) override;
};
