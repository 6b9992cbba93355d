// The main menu's state driven by clicks and keys at every tick of the menu's fade-out: a
// button clicked, then C pressed before, at or after the end of the fade. Whatever the
// moment, the state holds one main menu at most, the late fade of a menu given way to the
// credits acts on nothing, and the screens that follow take their clicks.
#include "engine/ui/Button.h"
#include "game/play/Game.h"
#include "game/play/GameMessages.h"
#include "game/shell/COptionsMenu.h"
#include "game/shell/CreditsScreen.h"
#include "game/shell/Dispatcher.h"
#include "game/shell/MainMenu.h"
#include "game/shell/Menu.h"
#include "GameRig.h"
#include "ShellClicks.h"
#include "platform/win/WinTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using shell_clicks::ClickNow;
using shell_clicks::Live;

const bool resetGame = test::AddRigReset([] {
    GameInstance = nullptr;
    GamePaused = 0;
});

const char* const ONE_USER = "[User]\nCountUser=1\nLastActiveUser=0\n[User0]\nName=Ann\nGameSession=0\nLastScore=0\n";
constexpr int TAG_HISCORES = 1, TAG_OPTIONS = 2;
constexpr int KEY_C = 'C';
// The main menu's pictures fade in and out in 10 ticks, then report.
constexpr int MENU_FADE = MainMenu::FADE_TICKS + 1;
// The credits fade in over 50 ticks and out again.
constexpr int CREDITS_FADE = 60;

struct Moment {
    int button;  // the main menu button clicked first
    int cAt;     // ticks from that click to the C key
};

class MenuState : public ::testing::Test {
protected:
    void SetUp() override {
        rig.WriteUsers(ONE_USER);
        ASSERT_TRUE(rig.Start());
        rig.Send(WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
        d = &Dispatcher::Instance();
        d->SetState(d->menu);
        Run(MENU_FADE + 1);
    }
    void TearDown() override {
        if (Dispatcher::Existing()) {
            Dispatcher::Destroy();
            Menu::Destroy();
            if (GameInstance) Game::Destroy();
        }
    }
    std::string Current() const { return d->Current() ? d->Current()->Name() : "(none)"; }
    // Frames, checking after each that the state holds what it says it holds, once.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            rig.Frames(1);
            const int menus = Live<MainMenu>(), panels = Live<COptionsMenu>(), credits = Live<CreditsScreen>();
            EXPECT_LE(menus, 1) << "tick " << i;
            EXPECT_LE(menus + panels + credits, 1) << "one screen of the menu state at a time, tick " << i;
            EXPECT_EQ(menus, d->menu.mainMenu ? 1 : 0) << "tick " << i;
            EXPECT_EQ(panels, d->menu.options ? 1 : 0) << "tick " << i;
        }
    }
    void ClickMenuButton(int tag) {
        ASSERT_NE(d->menu.mainMenu, nullptr);
        ASSERT_NE(d->menu.mainMenu->GetButton(tag), nullptr);
        ClickNow(rig, d->menu.mainMenu->GetButton(tag)->GetSprite());
    }
    CreditsScreen* Credits() {
        CreditsScreen* found = nullptr;
        MergePendingActors();
        for (Actor* a : actor_registry_detail::Actors())
            if (!a->IsDead())
                if (auto* c = dynamic_cast<CreditsScreen*>(a)) found = c;
        return found;
    }

    test::GameRig rig;
    Dispatcher* d = nullptr;
};

class MenuMoments : public MenuState, public ::testing::WithParamInterface<Moment> {};

TEST_P(MenuMoments, CDuringTheFadeOutShowsTheCreditsOrComesTooLateAndEveryScreenAfterTakesItsClicks) {
    const Moment m = GetParam();
    ClickMenuButton(m.button);
    Run(m.cAt);
    rig.Key(KEY_C);
    DispatchInputEvents();
    Run(MENU_FADE + 1);

    if (CreditsScreen* credits = Credits()) {
        // C came first: the menu's fade-out was cut short and its command is gone with it.
        EXPECT_EQ(Current(), "DS_Menu");
        EXPECT_EQ(d->menu.options, nullptr);
        Run(CREDITS_FADE);
        ClickNow(rig, credits->GetBackButton()->GetSprite());
        Run(CREDITS_FADE);
        ASSERT_EQ(Credits(), nullptr);
        ASSERT_NE(d->menu.mainMenu, nullptr);
        Run(MENU_FADE + 1);
        // The menu that came back works: its button leads where it says.
        ClickMenuButton(m.button);
        Run(MENU_FADE + 1);
    }
    if (m.button == TAG_OPTIONS) {
        // The options panel took the command; C over it opens nothing; its OK brings one menu.
        ASSERT_NE(d->menu.options, nullptr);
        ClickNow(rig, d->menu.options->GetOkButton()->GetSprite());
        Run(MENU_FADE + 1);
        ASSERT_EQ(d->menu.options, nullptr);
        ASSERT_NE(d->menu.mainMenu, nullptr);
        ClickMenuButton(TAG_HISCORES);
        Run(MENU_FADE + 1);
    }
    EXPECT_EQ(Current(), "DS_Top10");
    EXPECT_EQ(Live<MainMenu>(), 0);
    EXPECT_EQ(Credits(), nullptr);
}

std::vector<Moment> EveryTickOfTheFade() {
    std::vector<Moment> out;
    for (int button : {TAG_OPTIONS, TAG_HISCORES})
        for (int at = 0; at <= MENU_FADE + 1; ++at) out.push_back({button, at});
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryTick, MenuMoments, ::testing::ValuesIn(EveryTickOfTheFade()), [](const auto& info) {
    return std::string(info.param.button == TAG_OPTIONS ? "Options" : "HiScores") + "_C" +
           std::to_string(info.param.cAt);
});

// A double click on the options panel's OK or Cancel (both clicks reaching the panel in one
// frame, or the second a few ticks later) closes the panel once and brings back one main menu.
TEST_F(MenuState, OptionsOkOrCancelClickedTwiceBringsBackOneMainMenu) {
    for (int gap = 0; gap <= 2; ++gap) {
        for (bool ok : {true, false}) {
            SCOPED_TRACE(std::string(ok ? "OK" : "Cancel") + " gap " + std::to_string(gap));
            ClickMenuButton(TAG_OPTIONS);
            Run(MENU_FADE + 1);
            COptionsMenu* panel = d->menu.options;
            ASSERT_NE(panel, nullptr);
            Sprite* button = (ok ? panel->GetOkButton() : panel->GetCancelButton())->GetSprite();
            Rect r = button->GetBounds();
            ClickNow(rig, button);
            // The second click lands where the button was, whether or not it is still there.
            for (int i = 0; i < gap; ++i) Run(1);
            ClickNow(rig, r);
            Run(MENU_FADE + 1);
            ASSERT_NE(d->menu.mainMenu, nullptr);
            EXPECT_EQ(d->menu.options, nullptr);
            EXPECT_EQ(Current(), "DS_Menu");
        }
    }
    ClickMenuButton(TAG_HISCORES);
    Run(MENU_FADE + 1);
    EXPECT_EQ(Current(), "DS_Top10");
    EXPECT_EQ(Live<MainMenu>(), 0);
}

// Two of the main menu's buttons clicked in one frame or during its fade-out: the first
// command stands.
TEST_F(MenuState, TheFirstMainMenuButtonClickedStands) {
    for (int gap = 0; gap <= MENU_FADE; ++gap) {
        SCOPED_TRACE("gap " + std::to_string(gap));
        MainMenu* menu = d->menu.mainMenu;
        ASSERT_NE(menu, nullptr);
        Rect r = menu->GetButton(TAG_HISCORES)->GetSprite()->GetBounds();
        ClickMenuButton(TAG_OPTIONS);
        for (int i = 0; i < gap; ++i) Run(1);
        ClickNow(rig, r);
        Run(MENU_FADE + 1);
        EXPECT_EQ(Current(), "DS_Menu");
        ASSERT_NE(d->menu.options, nullptr);
        ClickNow(rig, d->menu.options->GetCancelButton()->GetSprite());
        Run(MENU_FADE + 1);
    }
}

}  // namespace
