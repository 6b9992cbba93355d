/*
 * Routes the reports of adopted actors back into the game and the top bar, so a test can run the
 * two together without a state machine. Adopting an actor sets the tag its reports arrive under,
 * and that tag decides which routes apply. Each report is recorded, then routed, then handed to
 * the test's callback.
 */
#include "TestHost.h"

#include "game/play/Game.h"
#include "game/play/GameMessages.h"
#include "game/shell/Menu.h"

namespace test {

void TestHost::AdoptGame(Game& game) { game.SetListener(this, TAG_GAME); }
void TestHost::AdoptMenu(Menu& menu) { menu.SetListener(this, TAG_MENU); }
void TestHost::AdoptMainMenu(Actor& mainMenu) { mainMenu.SetListener(this, TAG_MAIN_MENU); }
void TestHost::AdoptOptions(Actor& options) { options.SetListener(this, TAG_OPTIONS); }

void TestHost::Escape() {
    if (Menu* menu = Menu::Existing()) menu->OnEscape();
}

int TestHost::OnMessage(int senderTag, int a, int code, int value) {
    RecordingActor::OnMessage(senderTag, a, code, value);
    Game* game = GameInstance;
    Menu* menu = Menu::Existing();
    if (senderTag == TAG_MENU) {
        switch (a) {
        case MSG_OPEN_GAME_MENU:
            // The game pauses before the menu opens, and on MSG_RESUME the menu closes before the
            // game goes on, so play stands still for as long as the menu is up.
            if (game) game->Pause();
            if (menu) menu->OpenInGameMenu();
            break;
        case MSG_RESUME:
            if (menu) menu->CloseInGameMenu();
            if (game) game->Resume();
            break;
        default:
            break;
        }
    } else if (senderTag == TAG_GAME) {
        switch (a) {
        case MSG_PLAY_HALTED:
            if (menu) menu->DisableMenuButton();
            break;
        case MSG_PLAY_RESUMED:
            if (menu) menu->EnableMenuButton();
            break;
        default:
            break;
        }
    }
    if (senderTag == TAG_MENU || senderTag == TAG_GAME) {
        if (a == MSG_SHOW_TIP) {
            if (game) game->Pause();
            // For this message the second integer carries the tip to show.
            if (menu) menu->ShowTip(code);
        } else if (a == MSG_TIP_CLOSED) {
            if (game) game->Resume();
            if (menu) menu->OnTipClosed();
        }
    }
    // By now the report is already in messages, so the callback can check Codes as well as the
    // routed state.
    if (onMessage) onMessage(senderTag, a, code, value);
    return 1;
}

// After the reports (1, 1001), (2, 1010), (1, 1005), Codes(1) gives 1001, 1005.
std::vector<int> TestHost::Codes(int tag) const {
    std::vector<int> out;
    for (const Message& m : messages)
        if (m.tag == tag) out.push_back(m.a);
    return out;
}

std::vector<int> TestHost::AllCodes() const {
    std::vector<int> out;
    for (const Message& m : messages) out.push_back(m.a);
    return out;
}

}  // namespace test
