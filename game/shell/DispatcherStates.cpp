/*
 * Holds what each state of the dispatcher does on entering, on leaving and on a message. OnEnter
 * usually makes a screen and attaches it to the dispatcher, which hands the screen's reports to
 * the current state's OnMessage, and that picks the next state. A first run goes from the logos
 * through title, profile, menu, options question and comic to play, and from there to the high
 * scores or the menu. The state objects live as long as the dispatcher and are entered again and
 * again, so OnEnter has to reset what an earlier visit left.
 */
#include "game/shell/DispatcherStates.h"

#include "engine/anim/SlideShow.h"

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/sound/Sound.h"
#include "game/field/FieldGrid.h"
#include "game/pictures/Pictures.h"
#include "game/play/Game.h"
#include "game/play/GameMessages.h"
#include "game/profile/MainSettings.h"
#include "game/profile/Profile.h"
#include "game/shell/AskScreen.h"
#include "game/shell/AskScreen2.h"
#include "game/shell/CComixScreen.h"
#include "game/shell/CAbstractScreen.h"
#include "game/shell/COptionsMenu.h"
#include "game/shell/CreditsScreen.h"
#include "game/shell/Dispatcher.h"
#include "game/shell/MainMenu.h"
#include "game/shell/Menu.h"
#include "game/shell/TitleScreenv2.h"
#include "game/shell/Top10List.h"
#include "game/shell/Top10Table.h"
#include "game/shell/UserName.h"
#include "platform/win/Window.h"

namespace {

// Child tags under the dispatcher.
constexpr int TAG_SCREEN = 0;
constexpr int TAG_MENU = 1;
constexpr int TAG_GAME = 2;
constexpr int TAG_TITLE = 3;
constexpr int TAG_CREDITS = 5;
constexpr int TAG_LOGO = 7;
// The dispatcher's C key sends its credits request with a literal 9, so the two values must stay
// equal.
constexpr int TAG_MAIN_MENU = 9;
constexpr int TAG_OPTIONS = 10;
// 11 is left out because the dispatcher uses it for its pause screen and takes such messages
// before a state sees them.
constexpr int TAG_COMIX = 12;

constexpr int LOGO_LAYER = 50;
constexpr int COMIX_LAYER = 50;
constexpr int CREDITS_LAYER = 1000;
constexpr int OPTIONS_X = 367, OPTIONS_Y = 40;

// The listener is the dispatcher and not the state, so a late report goes to whichever state is
// current by then.
void Attach(Actor* child, int tag) { child->SetListener(&Dispatcher::Instance(), tag); }

// Acts on the first report only: a second report of the same child is ignored.
bool First(int& awaited) { return awaited-- == 1; }

}  // namespace

// --- Logos ---------------------------------------------------------------------------------

void DS_Logo::OnEnter() {
    // Armed anew at each entry. The first report finds 1, passes and leaves 0; a second one finds
    // 0 and is dropped.
    awaited = 1;
    Attach(new CLogoScreen(picture_(), LOGO_LAYER), TAG_LOGO);
}

void DS_Logo::OnMessage(int, int, int, int) {
    if (First(awaited)) SetState(*next_(Owner()));
}

// The next state is looked up through a function at report time. Calling Owner() in this
// constructor would ask for the dispatcher while it is still being built, and Instance() would
// start building another.
DS_Logo_First::DS_Logo_First()
    : DS_Logo("DS_Logo_First", GetPicLogo1, [](Dispatcher& d) -> CDispatcherState* { return &d.logoSecond; }) {}
DS_Logo_Second::DS_Logo_Second()
    : DS_Logo("DS_Logo_Second", GetPicLogo2, [](Dispatcher& d) -> CDispatcherState* { return &d.logoThird; }) {}
DS_Logo_Third::DS_Logo_Third()
    : DS_Logo("DS_Logo_Third", GetPicLogo3, [](Dispatcher& d) -> CDispatcherState* { return &d.title; }) {}

// --- Title ---------------------------------------------------------------------------------

void DS_Title::OnEnter() {
    awaited = 1;
    title = new TitleScreenv2();
    Attach(title, TAG_TITLE);
}

void DS_Title::OnMessage(int, int, int, int) {
    if (!First(awaited)) return;
    // From here on OnAnyKey does nothing, so no key reaches a title screen that has already
    // reported.
    title = nullptr;
    Dispatcher& d = Owner();
    if (Profile::Instance().CountUser != 0)
        SetState(d.menu);
    else
        SetState(d.profile);
}

void DS_Title::OnAnyKey(int key) {
    if (title) title->OnAnyKey();
}

// --- Main menu -----------------------------------------------------------------------------

void DS_Menu::OpenMainMenu() {
    // Never two main menus: one still open (a late report of a screen that gave way to it)
    // goes first.
    CloseMainMenu();
    mainMenu = new MainMenu();
    Attach(mainMenu, TAG_MAIN_MENU);
}

// Does nothing when no menu is open, so OnExit can call it even if the options or the credits have
// taken the menu's place.
void DS_Menu::CloseMainMenu() {
    if (!mainMenu) return;
    mainMenu->Close();
    mainMenu = nullptr;
}

void DS_Menu::OnEnter() {
    options = nullptr;
    OpenMainMenu();
    // Done on entering the state only: coming back from the options or credits just opens the menu
    // again, and the music plays on.
    JumpToMusicOrder(MainSettings::ReadMusicOrder("menu"));
}

void DS_Menu::OnExit() {
    CloseMainMenu();
    if (options) {
        options->Close();
        options = nullptr;
    }
}

void DS_Menu::OnMessage(int senderTag, int a, int, int) {
    Dispatcher& d = Owner();
    if (senderTag == TAG_MAIN_MENU) {
        switch (a) {
        case MSG_OPTIONS:
            CloseMainMenu();
            options = new COptionsMenu(OPTIONS_X, OPTIONS_Y);
            Attach(options, TAG_OPTIONS);
            break;
        case MSG_EXIT:
            SetState(d.quit);
            break;
        case MSG_PLAY:
            // A non-zero GameSession means there is a game to continue, so the player is asked
            // first; otherwise the way leads straight to the new game's options.
            if (Profile::Instance().UserRecord.GameSession != 0)
                SetState(d.ask);
            else
                SetState(d.advanced);
            break;
        case MSG_CREDITS:
            // Only a main menu that is open gives way to the credits.
            if (!mainMenu) break;
            CloseMainMenu();
            Attach(new CreditsScreen(GetPicCreditsPlate(), CREDITS_LAYER), TAG_CREDITS);
            break;
        case MSG_HISCORES:
            SetState(d.top10);
            break;
        case MSG_PROFILES:
            SetState(d.profile);
            break;
        default:
            break;
        }
    } else if (senderTag == TAG_OPTIONS && a == MSG_OPTIONS_CLOSED) {
        // The panel only reports and stays up until its owner closes it, unlike the credits screen
        // below, which kills itself after its report.
        if (options) options->Close();
        options = nullptr;
        OpenMainMenu();
    } else if (senderTag == TAG_CREDITS) {
        OpenMainMenu();
    }
}

// --- Play ----------------------------------------------------------------------------------

void DS_Game::OnEnter() {
    Game& game = Game::Instance();
    Attach(&game, TAG_GAME);
    Menu& menu = Menu::Instance();
    Attach(&menu, TAG_MENU);
    Profile::Instance().SetSavedGame(&game);
    menu.CreateButtons();
    pausedTheGame = false;
    // The way here decides: the continue question leaves GameSession as it was, while the comic
    // sets it to 0 and so brings a new game.
    if (Profile::Instance().UserRecord.GameSession != 0)
        game.ContinueGame();
    else
        game.NewGame();
}

void DS_Game::OnExit() {
    Profile& profile = Profile::Instance();
    // Saving comes first, while the game is still registered with the profile and its grid is not
    // yet cleared.
    profile.SaveUser();
    // The game is deleted after the profile store may already be gone (at shutdown): it is
    // unregistered here, not by its destructor.
    profile.SetSavedGame(nullptr);
    if (Game* game = GameInstance) {
        game->Grid().Clear();
        Game::Destroy();
    }
    Menu::Destroy();
}

void DS_Game::OnEscape() {
    if (Menu* menu = Menu::Existing()) menu->OnEscape();
}

void DS_Game::OnMessage(int senderTag, int a, int code, int) {
    Game* game = GameInstance;
    Menu* menu = Menu::Existing();
    // A message can come when one of the two is already gone, and the cases below use both.
    if (!game || !menu) return;
    Dispatcher& d = Owner();
    // Tips come from either child: the game asks for one, the bar reports it closed.
    if (senderTag == TAG_MENU || senderTag == TAG_GAME) {
        if (a == MSG_SHOW_TIP) {
            // The code argument carries the tip to show. The game is paused before the tip opens
            // and resumed when it is reported closed.
            game->Pause();
            menu->ShowTip(code);
            return;
        }
        if (a == MSG_TIP_CLOSED) {
            game->Resume();
            menu->OnTipClosed();
            return;
        }
    }
    if (senderTag == TAG_MENU) {
        switch (a) {
        case MSG_OPEN_GAME_MENU:
            game->Pause();
            menu->OpenInGameMenu();
            break;
        case MSG_RESUME:
            menu->CloseInGameMenu();
            game->Resume();
            break;
        case MSG_EXIT:
            SetState(d.quit);
            break;
        case MSG_MAIN_MENU:
            // SetState runs OnExit of this state, which destroys game and bar, so neither local
            // pointer may be used after it.
            SetState(d.menu);
            break;
        case MSG_MINIMIZE:
            if (CurrentApplication && CurrentApplication->window)
                SendMessageA(CurrentApplication->window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            break;
        default:
            break;
        }
    } else if (senderTag == TAG_GAME) {
        switch (a) {
        case MSG_PLAY_HALTED:
            menu->DisableMenuButton();
            break;
        case MSG_PLAY_RESUMED:
            menu->EnableMenuButton();
            break;
        case MSG_MAIN_MENU:
            // The same message from the bar goes to the main menu, but from the game itself it
            // leads to the high scores first.
            SetState(d.top10);
            break;
        default:
            break;
        }
    }
}

void DS_Game::OnPause() {
    Game* game = GameInstance;
    pausedTheGame = false;
    // With the in-game menu open the game is already paused: the flag stays false, OnResume then
    // does nothing, and the game is still halted under that menu.
    if (!game || GamePaused) return;
    game->Pause();
    // A level-flow state that cannot pause (a level start, the statistics) runs on under the
    // pause screen and may be paused by a tip meanwhile: the pause screen's end must not lift
    // a pause it did not make.
    pausedTheGame = GamePaused != 0;
}

void DS_Game::OnResume() {
    if (pausedTheGame)
        if (Game* game = GameInstance) game->Resume();
    pausedTheGame = false;
}

// --- Quit ----------------------------------------------------------------------------------

void DS_Quit::OnEnter() {
    // The last user is stored before the quit is requested. Coming from play, OnExit of DS_Game
    // has already saved the user's data.
    Profile::Instance().SaveLastActiveUser();
    RequestQuit();
}

// --- Comic ---------------------------------------------------------------------------------

void DS_Comix::OnEnter() {
    // Makes DS_Game::OnEnter take its new-game branch.
    Profile::Instance().UserRecord.GameSession = 0;
    awaited = 1;
    Attach(new CComixScreen(COMIX_LAYER), TAG_COMIX);
}

void DS_Comix::OnMessage(int, int, int, int) {
    if (First(awaited)) SetState(Owner().game);
}

// --- Profiles ------------------------------------------------------------------------------

void DS_Profile::OnEnter() {
    screen = new UserName();
    screen->Start();
    Attach(screen, TAG_SCREEN);
}

void DS_Profile::OnMessage(int, int, int, int) {
    screen = nullptr;
    SetState(Owner().menu);
}

// --- High scores ---------------------------------------------------------------------------

void DS_Top10::OnEnter() {
    table = new Top10Table();
    Attach(table, TAG_SCREEN);
}

void DS_Top10::OnExit() {
    // Killed on leaving the state, so the table also goes when something other than its own
    // report, such as a quit, ends the state.
    if (table) table->Kill();
    table = nullptr;
}

void DS_Top10::OnMessage(int, int, int, int) { SetState(Owner().menu); }

// --- Continue question and game options -----------------------------------------------------

void DS_Ask::OnEnter() { Attach(new AskScreen(0), TAG_SCREEN); }

// Answer 1 continues the saved game, 2 gives it up for a new one, 3 goes back to the menu, and
// other values leave the question open.
void DS_Ask::OnMessage(int, int a, int, int) {
    Dispatcher& d = Owner();
    switch (a) {
    case 1:
        SetState(d.game);
        break;
    case 2: {
        Profile& profile = Profile::Instance();
        // The abandoned game's last score still enters the high scores, under the current
        // profile's name.
        Top10List().Insert(profile.UserRecord.LastScore, profile.Name);
        // The abandoned game is over for good: written at once, so a program closed before
        // the next save does not offer the same score again at the next start.
        profile.UserRecord.GameSession = 0;
        profile.SaveGameSession();
        SetState(d.advanced);
        break;
    }
    case 3:
        SetState(d.menu);
        break;
    default:
        break;
    }
}

void DS_Advanced::OnEnter() { Attach(new AskScreen2(0), TAG_SCREEN); }

void DS_Advanced::OnMessage(int, int, int, int) { SetState(Owner().comix); }
