// The menus on the game rig with the test host as their parent: the main menu's fade-in and
// fade-out, its buttons and welcome line; the top bar's two switches, its buttons and
// routing; the in-game menu's slides, buttons and Escape; the options panel's volumes, check
// boxes, Cancel and the volumes kept without sound; and what they put on screen.
#include "GameRig.h"
#include "ShellClicks.h"
#include "TestHost.h"

#include "engine/app/Engine.h"
#include "engine/app/Settings.h"
#include "engine/anim/SlideShow.h"
#include "engine/render/Gfx.h"
#include "engine/scene/Pck.h"
#include "engine/scene/PckSprite.h"
#include "engine/scene/TextLabel.h"
#include "engine/sound/Sound.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonFlag.h"
#include "engine/ui/Slider.h"
#include "game/pictures/Pictures.h"
#include "game/play/Game.h"
#include "game/play/GameMessages.h"
#include "game/profile/Profile.h"
#include "game/profile/ProfileNotes.h"
#include "game/shell/COptionsMenu.h"
#include "game/shell/InGameMenu.h"
#include "game/shell/MainMenu.h"
#include "game/shell/Menu.h"
#include "game/shell/ToolTip.h"
#include "platform/win/IniFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The bool exists so that the registration runs during static initialisation. The reset only
// clears the pointers and the pause count; destroying the objects is left to TearDown.
const bool resetPlay = test::AddRigReset([] {
    MenuInstance = nullptr;
    GameInstance = nullptr;
    GamePaused = 0;
});

// One episode with one level is enough for StartPlay to load and start a level.
const char* const LEVELS =
    "[GameGlobal]\nepisodemax=1\n[episode1]\nlevelmax=1\n[level1-1]\nrows=3\ncolors=3\ntimer=0\n";

// Builds a users file with one active user. LastEpisode and LastLevel point at the single level of
// LEVELS, and the defaults suit tests that do not care about volumes or hints.
std::string Users(const std::string& name, int music = 50, int effects = 50, int hints = 1) {
    return "[User]\nLastActiveUser=0\nCountUser=1\n[User0]\nName=" + name + "\nMusicVolume=" + std::to_string(music) +
           "\nSoundFXVolume=" + std::to_string(effects) + "\nShowHints=" + std::to_string(hints) +
           "\nLastEpisode=1\nLastLevel=1\n";
}

// The in-game menu's pictures stand this far above their rest after `tick` of the 40 ticks.
int SlideInOffset(int tick) {
    // The cast keeps the division from being done in integers, which would give 0 until the last
    // tick. With a height of 600, tick 20 gives sqrt(0.5) * 600 = 424.26, cut to 424, so the
    // pictures stand at -176; tick 40 gives 0.
    const double t = static_cast<double>(tick) / InGameMenu::SLIDE_TICKS;
    return -InGameMenu::SLIDE_HEIGHT + static_cast<int>(std::sqrt(t) * InGameMenu::SLIDE_HEIGHT);
}

// The device is a template argument so that the same set-up serves the logic tests on the null
// device and the pixel tests on GL.
template <test::GameRig::Device D>
class MenuFixture : public ::testing::Test {
protected:
    // The files are written before the rig starts. A test that changes the users file later has to
    // run the profile's Init again, as the welcome line test does. A failed ASSERT here leaves
    // only this function, so the test goes on with a null host.
    void Begin(const std::string& users = Users("Ann")) {
        rig.WriteLevels(LEVELS);
        rig.WriteUsers(users);
        ASSERT_TRUE(rig.Start());
        // As the game's start-up does: the sound layer plays at the user's volumes.
        SetMusicVolume(Profile::Instance().UserRecord.MusicVolume);
        SetEffectsVolume(Profile::Instance().UserRecord.SoundFXVolume);
        host = new test::TestHost;
    }

    // Play as the state machine enters it: the game, then the bar with its buttons.
    void StartPlay() {
        game = &Game::Instance();
        host->AdoptGame(*game);
        Profile::Instance().LoadEpisode();
        game->StartLevel();
        menu = &Menu::Instance();
        host->AdoptMenu(*menu);
        menu->CreateButtons();
    }

    // The menu starts its fade-in when it is made, and adoption makes the host the receiver of its
    // reports. The caller closes it.
    MainMenu* OpenMainMenu() {
        auto* m = new MainMenu();
        host->AdoptMainMenu(*m);
        return m;
    }

    void TearDown() override {
        // The bar goes before the game, because it takes itself out of the game's pointer when
        // destroyed. This also runs in tests that made no bar or have destroyed theirs already.
        Menu::Destroy();
        // Asked through the pointer rather than Instance(), which is how StartPlay obtains its
        // game; tests of the main menu or the options panel alone have none to destroy.
        if (GameInstance) {
            GameInstance->Grid().Clear();
            Game::Destroy();
        }
    }

    // A click in the middle of the sprite, delivered by the next frame.
    void ClickOn(Sprite* sprite) {
        ASSERT_NE(sprite, nullptr);
        rig.Click(sprite->GetX() + sprite->GetWidth() / 2, sprite->GetY() + sprite->GetHeight() / 2);
        // The frame that delivers a click is not a tick of the fade or slide it starts. A test
        // that clicks and wants the end of the movement therefore still runs the full FADE_TICKS
        // or SLIDE_TICKS.
        rig.Frames(1);
    }
    // Buttons are null before a menu is active and again after its command is taken, so a click at
    // the wrong moment fails here instead of reading through null.
    void ClickOn(AbstractButton* button) {
        ASSERT_NE(button, nullptr);
        ClickOn(button->GetSprite());
    }

    // The menu button enabled by play running, then clicked: the in-game menu is sliding in.
    void OpenInGameMenuByClick() {
        // Resuming play makes the game report, and through the host that report enables the button
        // that CreateButtons left disabled.
        game->ResumePlay();
        ClickOn(menu->GetMenuButton());
    }
    // ... and slid in: active.
    InGameMenu* OpenActiveInGameMenu() {
        OpenInGameMenuByClick();
        // Exactly the length of the slide; one frame fewer leaves the menu inactive and without
        // buttons.
        rig.Frames(InGameMenu::SLIDE_TICKS);
        return menu->GetInGameMenu();
    }

    int UserKey(const char* key) {
        // Reads the file itself and not the profile in memory, so it proves that a value was
        // stored. An absent key gives -1, which is no valid volume or switch.
        return static_cast<int>(GetPrivateProfileIntA("User0", key, -1, rig.DataPath("zell_users.ini").c_str()));
    }

    test::GameRig rig{D};
    test::TestHost* host = nullptr;
    Game* game = nullptr;
    Menu* menu = nullptr;
};

using MenuTest = MenuFixture<test::GameRig::Device::Null>;
using MenuPixels = MenuFixture<test::GameRig::Device::Gl>;

// --- Main menu -----------------------------------------------------------------------------

TEST_F(MenuTest, MainMenuFadesInForTenTicksBeforeAnythingCanBeClicked) {
    Begin();
    MainMenu* m = OpenMainMenu();
    ASSERT_NE(m->GetBackground(), nullptr);
    EXPECT_EQ(m->GetBackground()->GetLayer(), MainMenu::BACKGROUND_LAYER);
    // One running animation for each of the four button pictures; the buttons appear when the
    // count falls to 0.
    EXPECT_EQ(m->GetRunningAnimations(), 4);
    // Stops at tick 9, because the buttons are made in the tenth frame, which runs after the loop.
    for (int tick = 1; tick < MainMenu::FADE_TICKS; ++tick) {
        rig.Frames(1);
        SCOPED_TRACE(tick);
        for (int i = 0; i < MainMenu::BUTTONS; ++i) {
            EXPECT_EQ(m->GetButton(i), nullptr);
            // The division is in integers: tick 3 gives 765 / 10 = 76.
            EXPECT_EQ(m->Picture(i).As<SlideShow>()->GetSprite()->GetAlpha(), tick * 255 / MainMenu::FADE_TICKS);
        }
        EXPECT_EQ(m->GetProfileButton(), nullptr);
        EXPECT_EQ(m->GetWelcome(), nullptr);
        EXPECT_EQ(m->GetNameLabel(), nullptr);
    }
    rig.Frames(1);
    EXPECT_EQ(m->GetRunningAnimations(), 0);
    for (int i = 0; i < MainMenu::BUTTONS; ++i) {
        ASSERT_NE(m->GetButton(i), nullptr);
        Sprite* s = m->GetButton(i)->GetSprite();
        EXPECT_EQ(s->GetX(), MainMenu::ROWS[static_cast<size_t>(i)].x);
        EXPECT_EQ(s->GetY(), MainMenu::ROWS[static_cast<size_t>(i)].y);
        EXPECT_EQ(s->GetLayer(), MainMenu::LAYER);
        // The picture gives way to the real button.
        EXPECT_EQ(m->Picture(i).As<SlideShow>()->GetSprite()->GetAlpha(), 0);
    }
    ASSERT_NE(m->GetProfileButton(), nullptr);
    EXPECT_NE(m->GetWelcome(), nullptr);
    EXPECT_NE(m->GetNameLabel(), nullptr);
    // The end of the fade-in is not reported to the owner; only a command is.
    EXPECT_TRUE(host->messages.empty());
}

TEST_F(MenuTest, EachMainMenuButtonReportsAfterTheFadeOutAndTheMenuWaitsForClose) {
    Begin();
    // Indexed by button tag, so the order here is the order of the buttons.
    const int codes[MainMenu::BUTTONS] = {MSG_PLAY, MSG_HISCORES, MSG_OPTIONS, MSG_EXIT};
    for (int tag = 0; tag < MainMenu::BUTTONS; ++tag) {
        SCOPED_TRACE(tag);
        host->Clear();
        MainMenu* m = OpenMainMenu();
        rig.Frames(MainMenu::FADE_TICKS);
        ClickOn(m->GetButton(tag));
        // Everything clickable went with the click.
        for (int i = 0; i < MainMenu::BUTTONS; ++i) EXPECT_EQ(m->GetButton(i), nullptr);
        EXPECT_EQ(m->GetProfileButton(), nullptr);
        EXPECT_EQ(m->GetWelcome(), nullptr);
        EXPECT_EQ(m->GetNameLabel(), nullptr);
        // The command is held from the click on and sent when the fade-out ends.
        EXPECT_EQ(m->GetPendingCommand(), codes[tag]);
        rig.Frames(MainMenu::FADE_TICKS - 1);
        EXPECT_TRUE(host->messages.empty());
        // Nine of ten ticks have passed: a tenth of 255 is about 25.5, cut to 25. The last tick
        // still has to run before the report.
        EXPECT_EQ(m->Picture(0).As<SlideShow>()->GetSprite()->GetAlpha(), static_cast<int>((1.0 - 9.0 / 10) * 255));
        rig.Frames(1);
        // The first field is the tag under which the host adopted the menu, the second the
        // command.
        EXPECT_EQ(host->messages, (std::vector<test::RecordingActor::Message>{{9, codes[tag], 0, 0}}));
        // The menu stays alive and silent after its report, for as long as the owner likes. Only
        // Close ends it, and a second report in these frames would show in the count.
        rig.Frames(20);
        EXPECT_FALSE(m->IsDead());
        EXPECT_EQ(host->messages.size(), 1u);
        m->Close();
        EXPECT_TRUE(m->IsDead());
        EXPECT_EQ(m->GetBackground(), nullptr);
        // Lets the dead menu be swept before the next case opens another.
        rig.Frames(1);
    }
}

TEST_F(MenuTest, TheProfileButtonReportsAtOnceWithoutAFadeOut) {
    Begin();
    MainMenu* m = OpenMainMenu();
    rig.Frames(MainMenu::FADE_TICKS);
    Pck* click = GetPicProfileClick();
    Sprite* s = m->GetProfileButton()->GetSprite();
    // Centred on x 400 by the picture's own width, so the expectation holds whatever that width
    // is.
    EXPECT_EQ(s->GetX(), 400 - click->GetFrameWidth(0) / 2);
    EXPECT_EQ(s->GetY(), 50);
    ClickOn(m->GetProfileButton());
    EXPECT_EQ(host->Codes(test::TestHost::TAG_MAIN_MENU), (std::vector<int>{MSG_PROFILES}));
    // The other buttons stay and no animation starts: this button does not take the menu through
    // its fade-out.
    EXPECT_NE(m->GetButton(0), nullptr);
    EXPECT_EQ(m->GetRunningAnimations(), 0);
    m->Close();
}

TEST_F(MenuTest, TheMainMenuButtonsPlayTheirSamples) {
    Begin();
    MainMenu* m = OpenMainMenu();
    rig.Frames(MainMenu::FADE_TICKS);
    // Asking for the sounds also empties the list, so whatever was played up to now does not count
    // below.
    rig.SoundsAsked();
    Sprite* s = m->GetButton(1)->GetSprite();
    // The pointer moves first and gets a frame to itself, which puts the pointing sample in a list
    // of its own. The click then lands on the same spot and adds only the click sample.
    rig.MoveTo(s->GetX() + s->GetWidth() / 2, s->GetY() + s->GetHeight() / 2);
    rig.Frames(1);
    EXPECT_EQ(rig.SoundsAsked(), (std::vector<std::string>{"button_point"}));
    ClickOn(m->GetButton(1));
    EXPECT_EQ(rig.SoundsAsked(), (std::vector<std::string>{"button_click"}));
    m->Close();
}

TEST_F(MenuTest, TheWelcomeLineIsTheNameAndACommaCentredOn400) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {{"", ","}, {"Ann", "Ann,"}, {"Maximilian", "Maximilian,"}};
    // The names get longer from case to case, so each label has to be wider than the one before.
    // The start value lets the lone comma of the empty name pass as the first.
    int lastWidth = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rig is started once. Later cases rewrite the users file and read it again through
        // Init.
        if (!rig.Started()) Begin(Users(c.name));
        else {
            rig.WriteUsers(Users(c.name));
            ASSERT_TRUE(Profile::Instance().Init());
        }
        ASSERT_EQ(Profile::Instance().Name, c.name);
        MainMenu* m = OpenMainMenu();
        rig.Frames(MainMenu::FADE_TICKS);
        TextLabel* label = m->GetNameLabel();
        PckSprite* welcome = m->GetWelcome();
        ASSERT_NE(label, nullptr);
        ASSERT_NE(welcome, nullptr);
        EXPECT_EQ(label->GetText(), c.text);
        EXPECT_EQ(label->GetFont(), GetFont2());
        EXPECT_EQ(label->GetAlign(), TextLabel::ALIGN_LEFT);
        EXPECT_EQ(label->GetLayer(), MainMenu::LAYER);
        EXPECT_EQ(welcome->GetLayer(), MainMenu::LAYER);
        EXPECT_EQ(welcome->GetPck(), GetPicProfileWelcome());
        const SpriteProperties& p = label->Properties();
        EXPECT_EQ(p.r, 34);
        EXPECT_EQ(p.g, 70);
        EXPECT_EQ(p.b, 253);
        EXPECT_EQ(p.a, 255);
        const int ww = GetPicProfileWelcome()->GetFrameWidth(0);
        const int wl = label->GetWidth();
        EXPECT_GT(wl, lastWidth);
        lastWidth = wl;
        // The centring counts the picture and the label but not the 9 pixels between them. With a
        // picture 200 wide and a label 100 wide, the picture starts at 400 - 150 = 250 and the
        // label at 250 + 200 + 9 = 459.
        EXPECT_EQ(welcome->GetX(), 400 - (ww + wl) / 2);
        EXPECT_EQ(welcome->GetY(), 30);
        EXPECT_EQ(label->GetX(), welcome->GetX() + ww + 9);
        EXPECT_EQ(label->GetY(), 21);
        m->Close();
        rig.Frames(1);
    }
}

// --- Top bar -------------------------------------------------------------------------------

TEST_F(MenuTest, CreateButtonsDisablesTheMenuButtonButEscapeStaysAllowed) {
    Begin();
    StartPlay();
    EXPECT_EQ(game->GetMenu(), menu);
    ASSERT_NE(menu->GetMenuButton(), nullptr);
    // The bar keeps two switches: whether its button can be clicked and whether the menu may open
    // at all. After CreateButtons they differ, the button being off and Escape still allowed.
    EXPECT_FALSE(menu->GetMenuButton()->IsEnabled());
    EXPECT_TRUE(menu->IsMenuAllowed());
    Sprite* s = menu->GetMenuButton()->GetSprite();
    EXPECT_EQ(s->GetX(), Menu::MENU_BUTTON_X);
    EXPECT_EQ(s->GetY(), Menu::MENU_BUTTON_Y);
    EXPECT_EQ(s->GetLayer(), Menu::MENU_BUTTON_LAYER);
    EXPECT_EQ(menu->GetExitButton()->GetSprite()->GetLayer(), Menu::WINDOW_BUTTON_LAYER);
    EXPECT_EQ(menu->GetExitButton()->GetSprite()->GetX(), 776);
    EXPECT_EQ(menu->GetMinimizeButton()->GetSprite()->GetX(), 754);
    // In a window: neither drawn nor clickable.
    for (Button* b : {menu->GetExitButton(), menu->GetMinimizeButton()}) {
        EXPECT_FALSE(b->GetSprite()->IsVisible());
        EXPECT_FALSE(b->IsEnabled());
    }
    // Both buttons are disabled, so clicks on them must leave no message.
    ClickOn(menu->GetExitButton());
    ClickOn(menu->GetMenuButton());
    EXPECT_TRUE(host->messages.empty());

    // Play halted and resumed: the game's reports reach the bar through the host.
    game->ResumePlay();
    EXPECT_TRUE(menu->GetMenuButton()->IsEnabled());
    EXPECT_TRUE(menu->IsMenuAllowed());
    game->HaltPlay();
    // A halt clears both switches and a resume sets both, unlike the state CreateButtons leaves.
    EXPECT_FALSE(menu->GetMenuButton()->IsEnabled());
    EXPECT_FALSE(menu->IsMenuAllowed());
    EXPECT_EQ(host->Codes(test::TestHost::TAG_GAME), (std::vector<int>{MSG_PLAY_RESUMED, MSG_PLAY_HALTED}));

    // Hiding touches visibility only.
    game->ResumePlay();
    menu->HideMenuButton(0);
    EXPECT_TRUE(s->IsVisible());
    menu->HideMenuButton(1);
    EXPECT_FALSE(s->IsVisible());
    EXPECT_TRUE(menu->GetMenuButton()->IsEnabled());
    EXPECT_TRUE(menu->IsMenuAllowed());
    game->ResetPanel();  // the game shows it again through its seam
    EXPECT_TRUE(s->IsVisible());
}

TEST_F(MenuTest, InFullScreenTheExitAndMinimiseButtonsReport) {
    Begin();
    // Set before StartPlay, because the window buttons take the mode that holds when they are
    // created.
    Gfx_SetFullscreen(true);
    StartPlay();
    for (Button* b : {menu->GetExitButton(), menu->GetMinimizeButton()}) {
        EXPECT_TRUE(b->GetSprite()->IsVisible());
        EXPECT_TRUE(b->IsEnabled());
    }
    ClickOn(menu->GetExitButton());
    ClickOn(menu->GetMinimizeButton());
    EXPECT_EQ(host->Codes(test::TestHost::TAG_MENU), (std::vector<int>{MSG_EXIT, MSG_MINIMIZE}));
    Gfx_SetFullscreen(false);
    // Changing the mode does not reach the bar by itself; this call makes it read the mode again
    // and hide and disable both buttons.
    menu->UpdateWindowButtons();
    EXPECT_FALSE(menu->GetExitButton()->GetSprite()->IsVisible());
    EXPECT_FALSE(menu->GetMinimizeButton()->IsEnabled());
}

TEST_F(MenuTest, TheBarRegistersWithTheGameWhileItLives) {
    Begin();
    StartPlay();
    EXPECT_EQ(game->GetMenu(), menu);
    Menu::Destroy();
    EXPECT_EQ(Menu::Existing(), nullptr);
    // The game must not keep a pointer to a bar that is gone.
    EXPECT_EQ(game->GetMenu(), nullptr);
    rig.Frames(1);
    // A new entry into play gets a new bar.
    Menu& again = Menu::Instance();
    EXPECT_EQ(Menu::Existing(), &again);
    // The new bar registers with the running game when it is made, before any adoption.
    EXPECT_EQ(game->GetMenu(), &again);
    menu = &again;
}

TEST_F(MenuTest, LeavingPlayClosesWhatIsOpenOverIt) {
    Begin();
    StartPlay();
    InGameMenu* igm = OpenActiveInGameMenu();
    ASSERT_NE(igm, nullptr);
    Menu::Destroy();
    // Read before the next frame: the menu is dead but not yet swept. After the frames below the
    // pointer may not be used.
    EXPECT_TRUE(igm->IsDead());
    EXPECT_TRUE(igm->GetButton(0) == nullptr);
    rig.Frames(2);

    // The second round, with the options panel open in place of the in-game menu. A new bar needs
    // adoption and buttons again before it can be clicked.
    menu = &Menu::Instance();
    host->AdoptMenu(*menu);
    menu->CreateButtons();
    igm = OpenActiveInGameMenu();
    ClickOn(igm->GetButton(1));
    rig.Frames(InGameMenu::SLIDE_TICKS);
    COptionsMenu* panel = menu->GetOptionsMenu();
    ASSERT_NE(panel, nullptr);
    Menu::Destroy();
    EXPECT_TRUE(panel->IsDead());
    EXPECT_EQ(panel->GetOkButton(), nullptr);
    EXPECT_EQ(panel->GetPlate(), nullptr);
    // Cleared after the bar is destroyed, so anything the dying panel still sent in the next
    // frames would be seen.
    host->Clear();
    rig.Frames(2);
    EXPECT_TRUE(host->messages.empty());
}

TEST_F(MenuTest, TheMenuButtonOpensTheInGameMenuWhichSlidesInFor40Ticks) {
    Begin();
    StartPlay();
    OpenInGameMenuByClick();
    // The bar reports the opening at the click, not when the slide is over.
    EXPECT_EQ(host->Codes(test::TestHost::TAG_MENU), (std::vector<int>{MSG_OPEN_GAME_MENU}));
    EXPECT_FALSE(menu->GetMenuButton()->IsEnabled());
    EXPECT_FALSE(menu->IsMenuAllowed());
    InGameMenu* igm = menu->GetInGameMenu();
    ASSERT_NE(igm, nullptr);
    EXPECT_EQ(igm->GetListener(), menu);
    EXPECT_EQ(igm->GetTag(), Menu::TAG_IN_GAME_MENU);
    Sprite* plate = igm->Plate().As<SlideShow>()->GetSprite();
    EXPECT_EQ(plate->GetLayer(), InGameMenu::PLATE_LAYER);
    // The click's frame has passed but no tick of the slide, so the plate is still a full 600
    // above its rest at 0.
    EXPECT_EQ(plate->GetY(), -600);
    rig.Frames(InGameMenu::SLIDE_TICKS / 2);
    EXPECT_EQ(plate->GetY(), SlideInOffset(20));
    // The button pictures move with the plate, each from its own rest: 413 - 176 = 237 at tick 20.
    EXPECT_EQ(igm->Picture(4).As<SlideShow>()->GetSprite()->GetY(), 413 + SlideInOffset(20));
    // 20 and 19 frames make tick 39, one short of the end. The menu must still be inactive there.
    rig.Frames(InGameMenu::SLIDE_TICKS / 2 - 1);
    EXPECT_FALSE(igm->IsActive());
    for (int i = 0; i < InGameMenu::BUTTONS; ++i) EXPECT_EQ(igm->GetButton(i), nullptr);
    rig.Frames(1);
    EXPECT_TRUE(igm->IsActive());
    EXPECT_EQ(plate->GetX(), 297);
    EXPECT_EQ(plate->GetY(), 0);
    for (int i = 0; i < InGameMenu::BUTTONS; ++i) {
        Button* b = igm->GetButton(i);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->IsEnabled());
        EXPECT_EQ(b->GetSprite()->GetX(), 302);
        EXPECT_EQ(b->GetSprite()->GetY(), InGameMenu::ROWS[static_cast<size_t>(i)].y);
        EXPECT_EQ(b->GetSprite()->GetLayer(), InGameMenu::BUTTON_LAYER);
        EXPECT_EQ(b->GetPack(), GetPicButton(InGameMenu::ROWS[static_cast<size_t>(i)].tag));
    }
}

TEST_F(MenuTest, EachInGameButtonReportsAfterTheSlideOutAndTheBarActsOnIt) {
    struct Case {
        int row;          // in InGameMenu::ROWS
        // What the in-game menu reports and what the bar passes on differ for a restart: the bar
        // handles it with the game and tells its owner to resume. An exit passes through and
        // leaves the in-game menu open.
        int menuCode;     // what the in-game menu reports
        int barCode;      // what the bar reports then
        bool menuClosed;  // the in-game menu is gone afterwards
    };
    const Case cases[] = {
        {0, MSG_RESUME, MSG_RESUME, true},
        {1, MSG_OPTIONS, MSG_OPTIONS, true},
        {2, MSG_RESTART, MSG_RESUME, true},
        {3, MSG_MAIN_MENU, MSG_MAIN_MENU, true},
        {4, MSG_EXIT, MSG_EXIT, false},
    };
    Begin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menuCode);
        // Each case gets a new game and bar, since a restart or a return to the main menu would
        // leave the old ones in another state.
        StartPlay();
        InGameMenu* igm = OpenActiveInGameMenu();
        ASSERT_NE(igm, nullptr);
        host->Clear();
        ClickOn(igm->GetButton(c.row));
        EXPECT_FALSE(igm->IsActive());
        EXPECT_EQ(igm->GetButton(0), nullptr);
        // The command is set at the click, and the bar does not see it until the slide-out ends.
        EXPECT_EQ(igm->GetPendingCommand(), c.menuCode);
        rig.Frames(InGameMenu::SLIDE_TICKS - 1);
        EXPECT_TRUE(host->messages.empty());
        EXPECT_GT(igm->Plate().As<SlideShow>()->GetSprite()->GetY(), -600);
        rig.Frames(1);
        // A closed menu is swept within that frame: igm is not touched after it.
        EXPECT_EQ(host->Codes(test::TestHost::TAG_MENU), (std::vector<int>{c.barCode}));
        EXPECT_EQ(menu->GetInGameMenu() == nullptr, c.menuClosed);
        // Only a menu that stayed open may be read here. Its plate has slid out to 600 above the
        // screen.
        if (!c.menuClosed) {
            EXPECT_EQ(igm->Plate().As<SlideShow>()->GetSprite()->GetY(), -600);
        }
        switch (c.menuCode) {
        case MSG_RESUME:
            EXPECT_TRUE(menu->GetMenuButton()->IsEnabled());
            EXPECT_TRUE(menu->IsMenuAllowed());
            break;
        case MSG_OPTIONS: {
            COptionsMenu* panel = menu->GetOptionsMenu();
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->GetListener(), menu);
            EXPECT_EQ(panel->GetTag(), Menu::TAG_OPTIONS);
            EXPECT_EQ(panel->GetPlate()->GetX(), 296);
            EXPECT_EQ(panel->GetPlate()->GetY(), 70);
            EXPECT_FALSE(menu->IsMenuAllowed());
            break;
        }
        case MSG_RESTART:
            // The game restarted the level; the bar enables nothing: the button stays off
            // until the level's play begins.
            EXPECT_EQ(game->GetState(), &game->levelStart);
            EXPECT_FALSE(menu->GetMenuButton()->IsEnabled());
            break;
        default:
            break;
        }
        // The bar before the game, in the same order as TearDown, and then a frame to sweep them
        // before the next StartPlay.
        Menu::Destroy();
        Game::Destroy();
        rig.Frames(1);
    }
}

TEST_F(MenuTest, EscapeOpensTheMenuOnlyWhileAllowedAndResumesOnlyAnActiveOne) {
    Begin();
    StartPlay();
    // Allowed clear (play halted): nothing.
    game->HaltPlay();
    host->Clear();
    // Called on the bar itself, so it is the bar's own switch that refuses.
    menu->OnEscape();
    EXPECT_TRUE(host->messages.empty());
    EXPECT_EQ(menu->GetInGameMenu(), nullptr);

    // Allowed: the same road as the menu button.
    game->ResumePlay();
    host->Clear();
    host->Escape();
    EXPECT_EQ(host->Codes(test::TestHost::TAG_MENU), (std::vector<int>{MSG_OPEN_GAME_MENU}));
    EXPECT_FALSE(menu->GetMenuButton()->IsEnabled());
    EXPECT_FALSE(menu->IsMenuAllowed());
    InGameMenu* igm = menu->GetInGameMenu();
    ASSERT_NE(igm, nullptr);

    // While it slides in: nothing, and it still arrives on time.
    host->Clear();
    rig.Frames(10);
    host->Escape();
    // 10 and 29 frames make tick 39. Escapes at ticks 10 and 39 must neither start the slide-out
    // nor delay the arrival in the next frame.
    rig.Frames(InGameMenu::SLIDE_TICKS - 11);
    host->Escape();
    EXPECT_FALSE(igm->IsActive());
    rig.Frames(1);
    EXPECT_TRUE(igm->IsActive());
    // An Escape pressed during the slide must not be kept for later, or the menu would close as
    // soon as it became active.
    EXPECT_EQ(igm->GetPendingCommand(), 0);
    EXPECT_TRUE(host->messages.empty());

    // Active: exactly the resume button, after the slide-out.
    host->Escape();
    EXPECT_FALSE(igm->IsActive());
    EXPECT_EQ(igm->GetButton(0), nullptr);
    host->Escape();  // sliding out: nothing more
    rig.Frames(InGameMenu::SLIDE_TICKS - 1);
    EXPECT_TRUE(host->messages.empty());
    // The slide-out takes its 40 ticks from the first of the two Escapes; the second neither
    // restarts it nor adds a report.
    rig.Frames(1);
    EXPECT_EQ(host->Codes(test::TestHost::TAG_MENU), (std::vector<int>{MSG_RESUME}));
    EXPECT_EQ(menu->GetInGameMenu(), nullptr);
    EXPECT_TRUE(menu->GetMenuButton()->IsEnabled());
    EXPECT_TRUE(menu->IsMenuAllowed());
}

TEST_F(MenuTest, ClosingTheOptionsPanelOpensANewInGameMenu) {
    Begin();
    StartPlay();
    InGameMenu* first = OpenActiveInGameMenu();
    ClickOn(first->GetButton(1));
    rig.Frames(InGameMenu::SLIDE_TICKS);
    COptionsMenu* panel = menu->GetOptionsMenu();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(host->Codes(test::TestHost::TAG_MENU), (std::vector<int>{MSG_OPEN_GAME_MENU, MSG_OPTIONS}));
    // The bar's own answer: Escape does nothing while the panel is open.
    host->Clear();
    menu->OnEscape();
    EXPECT_TRUE(host->messages.empty());

    ClickOn(panel->GetOkButton());
    // The bar closes the panel in the frame of the click. The pointer may still be read because no
    // further frame has run.
    EXPECT_TRUE(panel->IsDead());
    EXPECT_EQ(menu->GetOptionsMenu(), nullptr);
    InGameMenu* second = menu->GetInGameMenu();
    ASSERT_NE(second, nullptr);
    // A new menu and not the old one shown again: it slides in from the start and takes no clicks
    // for 40 ticks.
    EXPECT_FALSE(second->IsActive());
    // Nothing reported: the game stays paused under the new menu.
    EXPECT_TRUE(host->messages.empty());
    rig.Frames(InGameMenu::SLIDE_TICKS);
    EXPECT_TRUE(second->IsActive());
}

TEST_F(MenuTest, OnlyTheOptionsPanelsClosingReportActsFromTag4) {
    Begin();
    StartPlay();
    InGameMenu* igm = OpenActiveInGameMenu();
    ClickOn(igm->GetButton(1));
    rig.Frames(InGameMenu::SLIDE_TICKS);
    COptionsMenu* panel = menu->GetOptionsMenu();
    // Drops the reports made while opening, so the list below holds only what the three direct
    // messages cause.
    host->Clear();
    // Other codes from the panel's tag, and the closing code from another tag: nothing.
    menu->OnMessage(Menu::TAG_OPTIONS, MSG_OPTIONS, 0, 0);
    menu->OnMessage(6, MSG_OPTIONS_CLOSED, 0, 0);
    EXPECT_EQ(menu->GetOptionsMenu(), panel);
    EXPECT_EQ(menu->GetInGameMenu(), nullptr);
    EXPECT_TRUE(host->messages.empty());
    // Both the tag and the code have to match. Sent by hand here, the report makes the bar close
    // the panel although none of its buttons was clicked.
    menu->OnMessage(Menu::TAG_OPTIONS, MSG_OPTIONS_CLOSED, 0, 0);
    EXPECT_TRUE(panel->IsDead());
    EXPECT_NE(menu->GetInGameMenu(), nullptr);
}

// The same by clicks: the in-game options panel's OK or Cancel clicked twice (in one frame or a
// tick apart) closes it once and opens one in-game menu.
TEST_F(MenuTest, TheInGameOptionsClosedByADoubleClickOpenOneInGameMenu) {
    Begin();
    StartPlay();
    InGameMenu* igm = OpenActiveInGameMenu();
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ClickOn(igm->GetButton(1));
        rig.Frames(InGameMenu::SLIDE_TICKS);
        COptionsMenu* panel = menu->GetOptionsMenu();
        ASSERT_NE(panel, nullptr);
        // Four rounds cover both buttons at both distances: rounds 0 and 1 click OK and Cancel
        // twice without a frame between, rounds 2 and 3 with one.
        Sprite* button = (round % 2 == 0 ? panel->GetOkButton() : panel->GetCancelButton())->GetSprite();
        // Copied before the first click, because the button may be gone when the second click
        // needs its place.
        Rect r = button->GetBounds();
        shell_clicks::ClickNow(rig, button);
        rig.Frames(round / 2);
        shell_clicks::ClickNow(rig, r);
        rig.Frames(2);
        EXPECT_EQ(shell_clicks::Live<COptionsMenu>(), 0);
        EXPECT_EQ(shell_clicks::Live<InGameMenu>(), 1);
        rig.Frames(InGameMenu::SLIDE_TICKS);
        // The panel's closing opened this menu, and the next round starts from it.
        igm = menu->GetInGameMenu();
        ASSERT_NE(igm, nullptr);
        ASSERT_TRUE(igm->IsActive());
    }
}

TEST_F(MenuTest, TipsOpenOnLayer1000AtTheGamesPointOrCentredAndCloseThroughTheHost) {
    Begin();
    StartPlay();
    game->ResumePlay();
    struct Case {
        int tip;
        bool atPoint;
    };
    for (const Case c : {Case{5, true}, Case{2, false}, Case{10, true}, Case{13, false}}) {
        SCOPED_TRACE(c.tip);
        Profile::Instance().UserRecord.TipsStatus.fill(0);
        // The request is only remembered; ShowPendingTip sends the report that makes the bar open
        // the tip. The point is passed for all tips, so tips 2 and 13 also show that it is ignored
        // where a tip is centred.
        game->RequestTip(c.tip, 150, 120);
        host->Clear();
        game->ShowPendingTip();
        EXPECT_EQ(host->Codes(test::TestHost::TAG_GAME), (std::vector<int>{MSG_SHOW_TIP}));
        ToolTip* tip = menu->GetTip();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->GetListener(), menu);
        EXPECT_EQ(tip->GetTag(), Menu::TAG_TIP);
        EXPECT_EQ(tip->GetLayer(), Menu::TIP_LAYER);
        EXPECT_EQ(tip->GetTip(), c.tip);
        // The tip clears both switches, and its closing sets both again.
        EXPECT_FALSE(menu->GetMenuButton()->IsEnabled());
        EXPECT_FALSE(menu->IsMenuAllowed());
        // The same pop-up made directly, beside the point or centred.
        auto* same = new ToolTip(Menu::TIP_LAYER, c.tip, c.atPoint ? 150 : -1, c.atPoint ? 120 : -1);
        EXPECT_EQ(tip->GetLeft(), same->GetLeft());
        EXPECT_EQ(tip->GetTop(), same->GetTop());
        // Killed at once, so that the click further down meets only the bar's own tip.
        same->Kill();
        // Escape is not allowed under a tip.
        menu->OnEscape();
        EXPECT_EQ(menu->GetInGameMenu(), nullptr);

        rig.Frames(ToolTip::FADE_IN_TICKS);
        rig.RightClick(tip->GetLeft() + 20, tip->GetTop() + 20);
        // The length of the closing is not fixed by this test: it waits for the bar's first
        // report, for 100 frames at most, and the check after it fails if none came.
        for (int i = 0; i < 100 && host->Codes(test::TestHost::TAG_MENU).empty(); ++i) rig.Frames(1);
        EXPECT_EQ(host->Codes(test::TestHost::TAG_MENU), (std::vector<int>{MSG_TIP_CLOSED}));
        EXPECT_EQ(menu->GetTip(), nullptr);
        EXPECT_TRUE(menu->GetMenuButton()->IsEnabled());
        EXPECT_TRUE(menu->IsMenuAllowed());
        rig.Frames(1);
    }
}

// --- Options panel -------------------------------------------------------------------------

class OptionsTest : public MenuTest {
protected:
    COptionsMenu* Open() {
        // Not the place the top bar uses, so positions that ignored the panel's origin would be
        // found out.
        auto* panel = new COptionsMenu(367, 40);
        host->AdoptOptions(*panel);
        return panel;
    }
    // Clicks the arrow `times` times, a frame each.
    void Step(Button* arrow, int times) {
        // Each click gets its own frame and moves the slider by 10.
        for (int i = 0; i < times; ++i) ClickOn(arrow);
    }
};

TEST_F(OptionsTest, ControlsStandWhereTheTableSaysWithTheirStartValues) {
    // The two volumes differ from each other and from the default, so swapped sliders or unread
    // values would show.
    Begin(Users("Ann", 40, 70, 0));
    COptionsMenu* p = Open();
    EXPECT_EQ(p->GetPlate()->GetX(), 367);
    EXPECT_EQ(p->GetPlate()->GetY(), 40);
    EXPECT_EQ(p->GetPlate()->GetLayer(), COptionsMenu::PLATE_LAYER);
    EXPECT_EQ(p->GetPlate()->GetPck(), GetPicOptionsPlate());
    EXPECT_EQ(p->GetMusicSlider()->GetValue(), 40);
    EXPECT_EQ(p->GetEffectsSlider()->GetValue(), 70);
    EXPECT_EQ(p->GetMusicAtOpening(), 40);
    EXPECT_EQ(p->GetEffectsAtOpening(), 70);
    EXPECT_FALSE(p->GetFullscreenBox()->IsChecked());
    EXPECT_FALSE(p->GetHintsBox()->IsChecked());
    EXPECT_EQ(p->GetFullscreenBox()->GetSprite()->GetX(), 367 + 257);
    EXPECT_EQ(p->GetFullscreenBox()->GetSprite()->GetY(), 40 + 248);
    EXPECT_EQ(p->GetHintsBox()->GetSprite()->GetY(), 40 + 315);
    EXPECT_EQ(p->GetOkButton()->GetSprite()->GetX(), 367 + 40);
    EXPECT_EQ(p->GetOkButton()->GetSprite()->GetY(), 40 + 389);
    EXPECT_EQ(p->GetCancelButton()->GetSprite()->GetX(), 367 + 186);
    EXPECT_EQ(p->GetOkButton()->GetPack(), GetPicButton(9));
    EXPECT_EQ(p->GetCancelButton()->GetPack(), GetPicButton(8));
    // The effects slider sits above the music slider; both got the adjustments first.
    EXPECT_LT(p->GetEffectsSlider()->GetSprite()->GetY(), p->GetMusicSlider()->GetSprite()->GetY());
    for (Slider* s : {p->GetMusicSlider(), p->GetEffectsSlider()}) {
        EXPECT_EQ(s->GetRange(), GetPicMenuFieldB()->GetFrameWidth(0) - s->GetSprite()->GetWidth() - 64);
        // The slider's knob lies one layer above the panel's other controls.
        EXPECT_EQ(s->GetSprite()->GetLayer(), COptionsMenu::CONTROL_LAYER + 1);
    }
    p->Close();
}

TEST_F(OptionsTest, OpeningWritesBothVolumesOnceWithoutChangingThem) {
    Begin(Users("Ann", 40, 60));
    COptionsMenu* p = Open();
    EXPECT_EQ(GetMusicVolume(), 40);
    EXPECT_EQ(GetEffectsVolume(), 60);
    EXPECT_EQ(UserKey("MusicVolume"), 40);
    EXPECT_EQ(UserKey("SoundFXVolume"), 60);
    EXPECT_TRUE(host->messages.empty());
    p->Close();

    // Each write selects the users file; one that cannot be selected leaves a note per write.
    Profile::Instance().IniUsers = "missing_users.ini";
    ClearProfileMessages();
    p = Open();
    EXPECT_EQ(ProfileMessages(),
              (std::vector<std::string>(2, "Cant load ini file : missing_users.ini")));
    // Without a move of a slider, later frames must not write again.
    rig.Frames(5);
    EXPECT_EQ(ProfileMessages().size(), 2u);
    p->Close();
}

TEST_F(OptionsTest, SliderMovesActAtOnceAndCancelRestoresBothVolumes) {
    Begin(Users("Ann", 50, 50));
    COptionsMenu* p = Open();
    Step(p->GetMusicSlider()->GetMinusButton(), 2);
    Step(p->GetEffectsSlider()->GetPlusButton(), 1);
    EXPECT_EQ(p->GetMusicSlider()->GetValue(), 30);
    // A move reaches the sound layer, the profile in memory and the users file at once, so each of
    // the three is checked.
    EXPECT_EQ(GetMusicVolume(), 30);
    EXPECT_EQ(Profile::Instance().UserRecord.MusicVolume, 30);
    EXPECT_EQ(UserKey("MusicVolume"), 30);
    EXPECT_EQ(GetEffectsVolume(), 60);
    EXPECT_EQ(UserKey("SoundFXVolume"), 60);
    EXPECT_TRUE(host->messages.empty());

    // Cancel has to undo what was already stored: it writes back the volumes noted when the panel
    // opened, 50 and 50.
    ClickOn(p->GetCancelButton());
    EXPECT_EQ(host->messages, (std::vector<test::RecordingActor::Message>{{10, MSG_OPTIONS_CLOSED, 0, 0}}));
    EXPECT_EQ(GetMusicVolume(), 50);
    EXPECT_EQ(GetEffectsVolume(), 50);
    EXPECT_EQ(UserKey("MusicVolume"), 50);
    EXPECT_EQ(UserKey("SoundFXVolume"), 50);
    EXPECT_EQ(Profile::Instance().UserRecord.SoundFXVolume, 50);
    // A second answer in the frames before the owner closes the panel changes nothing.
    ClickOn(p->GetOkButton());
    EXPECT_EQ(host->messages.size(), 1u);
    // The answer only reports; the controls stay until the owner calls Close, which takes them
    // away at once.
    p->Close();
    EXPECT_TRUE(p->IsDead());
    EXPECT_EQ(p->GetMusicSlider(), nullptr);
    EXPECT_EQ(p->GetPlate(), nullptr);
}

TEST_F(OptionsTest, TheCheckBoxesOnlyFlipPendingChangesThatOkApplies) {
    struct Case {
        const char* name;
        // Only the parity of the clicks counts: two clicks take the change back, so OK then
        // applies nothing.
        int fullscreenClicks;
        int hintsClicks;
        bool ok;
        bool fullscreenAfter;
        int hintsAfter;
    };
    const Case cases[] = {
        {"full screen twice, OK", 2, 0, true, false, 1},
        {"full screen once, OK", 1, 0, true, true, 1},
        {"hints once, OK", 0, 1, true, false, 0},
        {"hints twice, OK", 0, 2, true, false, 1},
        {"both once, Cancel", 1, 1, false, false, 1},
    };
    Begin(Users("Ann", 50, 50, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host->Clear();
        Gfx_SetFullscreen(false);
        // The mode and its stored value are both put back, because OK changes both. A stored 0
        // also keeps a case that applies nothing from reading the -1 default.
        WriteIniString("Game", "Fullscreen", "0");
        COptionsMenu* p = Open();
        for (int i = 0; i < c.fullscreenClicks; ++i) ClickOn(p->GetFullscreenBox());
        for (int i = 0; i < c.hintsClicks; ++i) ClickOn(p->GetHintsBox());
        EXPECT_EQ(p->IsFullscreenToggled(), c.fullscreenClicks % 2 == 1);
        EXPECT_EQ(p->IsHintsToggled(), c.hintsClicks % 2 == 1);
        // Nothing is applied before the answer.
        EXPECT_FALSE(Gfx_IsFullscreen());
        EXPECT_EQ(Profile::Instance().UserRecord.ShowHints, 1);
        ClickOn(c.ok ? p->GetOkButton() : p->GetCancelButton());
        EXPECT_EQ(host->Codes(test::TestHost::TAG_OPTIONS), (std::vector<int>{MSG_OPTIONS_CLOSED}));
        EXPECT_EQ(Gfx_IsFullscreen(), c.fullscreenAfter);
        EXPECT_EQ(ReadIniInt("Game", "Fullscreen", -1), c.fullscreenAfter ? 1 : 0);
        EXPECT_EQ(Profile::Instance().UserRecord.ShowHints, c.hintsAfter);
        // Checked in the file as well, so a switch flipped only in memory would fail.
        EXPECT_EQ(UserKey("ShowHints"), c.hintsAfter);
        p->Close();
        rig.Frames(1);
        // Put the user back for the next case.
        if (Profile::Instance().UserRecord.ShowHints == 0) Profile::Instance().ToggleShowHints();
    }
    Gfx_SetFullscreen(false);
}

TEST_F(OptionsTest, WithoutSoundTheSlidersStartFromTheStoredVolumesAndKeepThem) {
    Begin(Users("Ann", 70, 40));
    // Done after Begin, which has already given the sound layer the volumes 70 and 40. The layer
    // now answers 0.
    ShutdownSound();
    ASSERT_FALSE(IsSoundAvailable());
    ASSERT_EQ(GetMusicVolume(), 0);
    COptionsMenu* p = Open();
    // Sliders started from the sound layer would stand at 0, and the write made on opening would
    // then replace the user's stored 70 and 40.
    EXPECT_EQ(p->GetMusicSlider()->GetValue(), 70);
    EXPECT_EQ(p->GetEffectsSlider()->GetValue(), 40);
    EXPECT_EQ(UserKey("MusicVolume"), 70);
    EXPECT_EQ(UserKey("SoundFXVolume"), 40);
    // Moves are still stored, and Cancel restores the stored ones.
    Step(p->GetMusicSlider()->GetPlusButton(), 1);
    // 70 and one step of 10, stored although nothing can be heard.
    EXPECT_EQ(UserKey("MusicVolume"), 80);
    ClickOn(p->GetCancelButton());
    EXPECT_EQ(UserKey("MusicVolume"), 70);
    EXPECT_EQ(UserKey("SoundFXVolume"), 40);
    EXPECT_EQ(Profile::Instance().UserRecord.MusicVolume, 70);
    p->Close();
}

TEST_F(OptionsTest, EveryControlPlaysTheSamples) {
    Begin();
    COptionsMenu* p = Open();
    // Empties the list, so samples asked for before the first click are not counted.
    rig.SoundsAsked();
    ClickOn(p->GetMusicSlider()->GetPlusButton());
    ClickOn(p->GetHintsBox());
    ClickOn(p->GetFullscreenBox());
    const std::vector<std::string> asked = rig.SoundsAsked();
    // The clicks are counted exactly, one per control. The pointing sample only needs to appear,
    // since this test does not fix how often the pointer enters a control.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "button_click"), 3);
    EXPECT_GE(std::count(asked.begin(), asked.end(), "button_point"), 1);
    p->Close();
}

TEST_F(MenuTest, TheWindowButtonsFollowAFullScreenChangeMadeInTheInGameOptions) {
    Begin();
    StartPlay();
    for (bool fullscreen : {true, false}) {
        SCOPED_TRACE(fullscreen);
        // In the second pass an in-game menu is already there, opened when the first panel closed.
        // It may still be sliding in, hence the wait below.
        InGameMenu* igm = menu->GetInGameMenu() ? menu->GetInGameMenu() : OpenActiveInGameMenu();
        if (!igm->IsActive()) rig.Frames(InGameMenu::SLIDE_TICKS);
        ClickOn(igm->GetButton(1));
        rig.Frames(InGameMenu::SLIDE_TICKS);
        COptionsMenu* panel = menu->GetOptionsMenu();
        ASSERT_NE(panel, nullptr);
        // The box starts from the mode now in force, which is the opposite of the one this pass
        // wants, so one click is enough in both passes.
        EXPECT_EQ(panel->GetFullscreenBox()->IsChecked(), !fullscreen);
        ClickOn(panel->GetFullscreenBox());
        // Not before the panel closes.
        EXPECT_EQ(menu->GetExitButton()->GetSprite()->IsVisible(), !fullscreen);
        ClickOn(panel->GetOkButton());
        EXPECT_EQ(Gfx_IsFullscreen(), fullscreen);
        for (Button* b : {menu->GetExitButton(), menu->GetMinimizeButton()}) {
            // The panel's closing makes the bar read the mode again, within the same frame as the
            // click on OK.
            EXPECT_EQ(b->GetSprite()->IsVisible(), fullscreen);
            EXPECT_EQ(b->IsEnabled(), fullscreen);
        }
    }
}

// --- On screen (offscreen GL) --------------------------------------------------------------

int Area(Pck* pack) { return pack->GetFrameWidth(0) * pack->GetFrameHeight(0); }

// No lit pixel in the rectangle.
bool Dark(const test::GameRig& rig, int x, int y, int w, int h) {
    // Rows above the screen are skipped. The mask leaves out the top byte, so only colour counts
    // as light.
    for (int yy = std::max(y, 0); yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx)
            if ((rig.Pixel(xx, yy) & 0x00FFFFFFu) != 0) return false;
    return true;
}

TEST_F(MenuPixels, TheMainMenuAfterItsFadeIn) {
    Begin();
    // Keeps the pointer off the buttons, which could otherwise be drawn in their pointed-at
    // picture.
    rig.MoveTo(5, 595);
    MainMenu* m = OpenMainMenu();
    // The buttons appear in the last tick of the fade; one more frame draws them before the
    // capture.
    rig.Frames(MainMenu::FADE_TICKS + 1);
    ASSERT_TRUE(rig.Capture());
    rig.SaveCapture("menu_main");
    int covered = 0;
    for (const MainMenu::Row& row : MainMenu::ROWS) {
        EXPECT_TRUE(rig.ExpectPictureAt(GetPicButton(row.picture), 0, row.x, row.y));
        covered += Area(GetPicButton(row.picture));
    }
    Pck* click = GetPicProfileClick();
    EXPECT_TRUE(rig.ExpectPictureAt(click, 0, 400 - click->GetFrameWidth(0) / 2, 50));
    PckSprite* welcome = m->GetWelcome();
    EXPECT_TRUE(rig.ExpectPictureAt(GetPicProfileWelcome(), 0, welcome->GetX(), 30));
    TextLabel* name = m->GetNameLabel();
    // The name is drawn in its blue right of the welcome picture.
    int blue = 0;
    for (int y = name->GetY(); y < name->GetY() + GetFont2()->GetFrameHeight('A'); ++y)
        for (int x = name->GetX(); x < name->GetX() + name->GetWidth(); ++x) {
            const uint32_t p = rig.Pixel(x, y);
            // Blue is the lowest byte and red is bits 16 to 23. The label's colour has blue 253
            // against red 34, well over the margin of 60, while grey or white pixels have no such
            // gap.
            if (((p >> 0) & 0xFF) > ((p >> 16) & 0xFF) + 60) ++blue;
        }
    EXPECT_GT(blue, 20);
    // The name is counted as a strip 40 pixels high over its whole width, more than its letters
    // really cover.
    covered += Area(click) + Area(GetPicProfileWelcome()) + name->GetWidth() * 40;
    EXPECT_TRUE(rig.ExpectPictureAt(GetPicMenuBkg(), 0, 0, 0, 12, covered));
    m->Close();
}

TEST_F(MenuPixels, TheTopBarInAWindowAndInFullScreen) {
    Begin();
    rig.MoveTo(400, 595);
    // The bar works without a game here, so nothing else is drawn behind it and the dark check
    // below can hold.
    menu = &Menu::Instance();
    host->AdoptMenu(*menu);
    menu->CreateButtons();
    rig.Frames(2);
    ASSERT_TRUE(rig.Capture());
    rig.SaveCapture("menu_top_bar_window");
    EXPECT_TRUE(rig.ExpectPictureAt(GetPicButton(19), 0, 513, -5));
    // The rectangle runs from x 754 to 799 and so takes in the places of both window buttons.
    EXPECT_TRUE(Dark(rig, 754, 0, 46, 30));

    Gfx_SetFullscreen(true);
    ASSERT_TRUE(Gfx_IsFullscreen());
    // Until this call the bar would go on hiding both buttons, although the mode has changed.
    menu->UpdateWindowButtons();
    rig.Frames(2);
    ASSERT_TRUE(rig.Capture());
    rig.SaveCapture("menu_top_bar_fullscreen");
    EXPECT_TRUE(rig.ExpectPictureAt(GetPicButton(19), 0, 513, -5));
    EXPECT_TRUE(rig.ExpectPictureAt(GetPicButton(17), 0, 776, 0));
    EXPECT_TRUE(rig.ExpectPictureAt(GetPicButton(18), 0, 754, 0));
    Gfx_SetFullscreen(false);
}

TEST_F(MenuPixels, TheInGameMenuHalfwayAndAtRest) {
    Begin();
    rig.MoveTo(5, 595);
    menu = &Menu::Instance();
    host->AdoptMenu(*menu);
    menu->CreateButtons();
    // Opened directly, as there is no game whose resuming would enable the menu button.
    menu->OpenInGameMenu();
    rig.Frames(InGameMenu::SLIDE_TICKS / 2);
    ASSERT_TRUE(rig.Capture());
    rig.SaveCapture("menu_in_game_tick20");
    const int dy = SlideInOffset(InGameMenu::SLIDE_TICKS / 2);
    int covered = 0;
    for (const InGameMenu::Row& row : InGameMenu::ROWS) {
        // The top one is still above the screen.
        if (row.y + dy + GetPicButton(row.tag)->GetFrameHeight(0) > 0) {
            EXPECT_TRUE(rig.ExpectPictureAt(GetPicButton(row.tag), 0, 302, row.y + dy));
        }
        // Counted even for a button still off the screen, which makes the sum an upper limit of
        // what hides the plate.
        covered += Area(GetPicButton(row.tag));
    }
    EXPECT_TRUE(rig.ExpectPictureAt(GetPicInGameMenuPlate(), 0, 297, dy, 12, covered));

    rig.Frames(InGameMenu::SLIDE_TICKS / 2);
    ASSERT_TRUE(menu->GetInGameMenu()->IsActive());
    ASSERT_TRUE(rig.Capture());
    rig.SaveCapture("menu_in_game_tick40");
    for (const InGameMenu::Row& row : InGameMenu::ROWS)
        EXPECT_TRUE(rig.ExpectPictureAt(GetPicButton(row.tag), 0, 302, row.y));
    EXPECT_TRUE(rig.ExpectPictureAt(GetPicInGameMenuPlate(), 0, 297, 0, 12, covered));
}

TEST_F(MenuPixels, TheOptionsPanelOfTheTopBarWithMusicAt50) {
    Begin(Users("Ann", 50, 80, 1));
    rig.MoveTo(5, 595);
    auto* panel = new COptionsMenu(Menu::OPTIONS_X, Menu::OPTIONS_Y);
    host->AdoptOptions(*panel);
    rig.Frames(2);
    ASSERT_TRUE(rig.Capture());
    rig.SaveCapture("menu_options_music50");
    EXPECT_TRUE(rig.ExpectPictureAt(GetPicBegunok1(), 0, 421, 252));
    // The panel's origin (296, 70) plus the offsets of the controls test: OK at (336, 459) and
    // Cancel at (482, 459).
    EXPECT_TRUE(rig.ExpectPictureAt(GetPicButton(9), 0, 296 + 40, 70 + 389));
    EXPECT_TRUE(rig.ExpectPictureAt(GetPicButton(8), 0, 296 + 186, 70 + 389));
    Sprite* hints = panel->GetHintsBox()->GetSprite();
    EXPECT_EQ(hints->GetX(), 296 + 257);
    panel->Close();
}

}  // namespace
