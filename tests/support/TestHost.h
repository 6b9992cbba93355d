#pragma once
// Stands in for the state machine's menu and play states in game tests: the listener of the
// game (tag 2), the top bar (1), the main menu (9) and the options panel (10). It records
// every report and acts on the top bar's and the game's as the play state does:
//   1001 open game menu  -> Game::Pause, Menu::OpenInGameMenu          (from the bar)
//   1005 resume          -> Menu::CloseInGameMenu, Game::Resume        (from the bar)
//   1010 play halted     -> Menu::DisableMenuButton                    (from the game)
//   1011 play resumed    -> Menu::EnableMenuButton                     (from the game)
//   1023 show tip        -> Game::Pause, Menu::ShowTip(tip)            (from either)
//   1024 tip closed      -> Game::Resume, Menu::OnTipClosed            (from either)
// Everything else is only recorded. What is missing (no game, no bar) is skipped.
//
//     test::GameRig rig;  ASSERT_TRUE(rig.Start());
//     auto* host = new test::TestHost;
//     Game& game = Game::Instance();  host->AdoptGame(game);
//     Menu& menu = Menu::Instance();  host->AdoptMenu(menu);  menu.CreateButtons();
//     ...
//     EXPECT_EQ(host->Codes(test::TestHost::TAG_MENU), (std::vector<int>{1001}));

#include "TestSupport.h"

#include <functional>
#include <vector>

class Game;
class Menu;

namespace test {

class TestHost : public RecordingActor {
public:
    static constexpr int TAG_MENU = 1;
    static constexpr int TAG_GAME = 2;
    static constexpr int TAG_MAIN_MENU = 9;
    static constexpr int TAG_OPTIONS = 10;

    int OnMessage(int senderTag, int a, int code, int value) override;

    void AdoptGame(Game& game);
    void AdoptMenu(Menu& menu);
    void AdoptMainMenu(Actor& mainMenu);
    void AdoptOptions(Actor& options);
    // Escape during play, as the state machine passes it on.
    void Escape();

    // The codes (first integers) reported under a tag, in order.
    std::vector<int> Codes(int tag) const;
    // Every code reported, from any child, in order.
    std::vector<int> AllCodes() const;
    void Clear() { messages.clear(); }

    // Runs after the routing of every report (a test reacting to a code).
    std::function<void(int tag, int a, int code, int value)> onMessage;
};

}  // namespace test
