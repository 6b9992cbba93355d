// A careless player: the whole program in-process, from the first logo, under input of no plan.
// Every frame it may click any visible button, a ball or any point, right-click, press Escape,
// C, Enter or a letter, type, or lose and regain the focus; it acts far more often while
// something slides or fades, where a second command meets a screen still busy with the first.
// Exit quits the program, and the player starts it again over the files it left.
//
// It checks that
// - the program never stands in one application state ignoring every input for 30 s of ticks
//   (ignoring: no application state, no screen of the state machine, no sprite that had stood
//   still came, went, moved, faded or showed or hid, in all that time of clicks);
// - the users file holds the players shown: the main menu's welcome names the current user of
//   the file, a visit of the profile screen leaves the file as it found it or as the panel
//   showed it last, and a restarted program finds the players and the current user it quit with;
// - each level starts with the actors and sprites it started with before;
// - the sanitizer build finds nothing (the same run there).
//
// The run is pinned by its seed: ZELL_MONKEY_SEED (the three cases take it, it + 1 and it + 2;
// 1, 2, 3 by default), for ZELL_MONKEY_SECONDS of wall time (60 by default). A fault names its
// seed and frame; a run of the same seed reaches the same frame the same way.
//     ZELL_MONKEY_SEED=7 ZELL_MONKEY_SECONDS=600 build/tests/test_monkey --gtest_filter='*/0'
#include "GameRig.h"
#include "WholeProgram.h"
#include "engine/scene/FXSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteChain.h"
#include "engine/ui/AbstractButton.h"
#include "engine/ui/Button.h"
#include "engine/app/Engine.h"
#include "engine/scene/LogicTick.h"
#include "game/field/CellPos.h"
#include "game/field/FieldGrid.h"
#include "game/effects/BonusLevelSpoiler.h"
#include "game/play/Game.h"
#include "game/profile/Profile.h"
#include "game/shell/CAbstractScreen.h"
#include "game/shell/Dispatcher.h"
#include "game/shell/InGameMenu.h"
#include "game/shell/ListBoxUser.h"
#include "game/shell/MainMenu.h"
#include "game/shell/Menu.h"
#include "game/play/GameMessages.h"
#include "game/field/Platform.h"
#include "game/field/PlatformShoot.h"
#include "game/field/FieldObject.h"
#include "game/shell/UserName.h"
#include "engine/scene/TextLabel.h"
#include "platform/win/WinTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace {

constexpr int SCREEN_W = 800, SCREEN_H = 600;
constexpr int TICKS_PER_SECOND = 68;
// Thirty seconds of ticks with clicks and no answer is a screen with no way on.
constexpr int STUCK_FRAMES = 30 * TICKS_PER_SECOND;
// A sprite that has stood this long and then changes answers something.
constexpr int QUIET_FRAMES = 30;
// After a change of screen the next frames count as a transition.
constexpr int TRANSITION_FRAMES = 20;
// A level start may meet a few shows of the moment before (as in the soak).
constexpr int TRANSIENT_ALLOWANCE = 8;
// The level's title runs this long after its start (with a margin).
constexpr int LEVEL_TITLE_FRAMES = 200;
// The titles of a start and of a restart or two before it, each still running out.
constexpr int MAX_TITLES = 3;
// One pick in so many that falls on a quitting button stands.
constexpr int QUIT_ODDS = 10;
constexpr int MAIN_MENU_EXIT = 3;
constexpr int KEY_RETURN = 0x0D, KEY_ESCAPE = 0x1B, KEY_C = 0x43;

int EnvInt(const char* name, int fallback) {
    const char* s = std::getenv(name);
    const int v = s ? std::atoi(s) : 0;
    return v > 0 ? v : fallback;
}

// ZELL_MONKEY_TRACE=1 prints every action with its frame and where it fell, to cut a fault
// down to a short test.
bool Tracing() {
    static const bool on = std::getenv("ZELL_MONKEY_TRACE") != nullptr;
    return on;
}

std::vector<std::string> Names(const std::vector<UserEntry>& list) {
    std::vector<std::string> out;
    for (const UserEntry& e : list) out.push_back(e.name);
    return out;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out = "[";
    for (const std::string& n : names) out += (out.size() > 1 ? ", \"" : "\"") + n + "\"";
    return out + "]";
}

// What the player reached, for the report at the end.
struct Reached {
    long frames = 0, actions = 0, buttonClicks = 0, ballClicks = 0, restarts = 0, levelStarts = 0;
    long focusLosses = 0, profileVisits = 0;
    std::set<std::string> states, playStates;
    std::set<std::pair<int, int>> levels;
};

class CarelessPlayer {
public:
    explicit CarelessPlayer(unsigned seed) : seed_(seed), random_(seed) {}

    ~CarelessPlayer() { Shutdown(); }

    bool Boot(const std::map<std::string, std::string>& files = {}) {
        rig_ = std::make_unique<test::GameRig>();
        for (const auto& [name, text] : files) rig_->WriteData(name, text);
        if (!rig_->Start()) return false;
        program_ = std::make_unique<test::WholeProgram>(*rig_);
        program_->Start(seed_ + static_cast<unsigned>(reached.restarts));
        active_ = true;
        regainAt_ = -1;
        ResetWatch();
        return true;
    }

    // One frame: maybe an action, the frame, then what it changed.
    void Step() {
        Act();
        rig_->Frames(1);
        ++frame_;
        ++reached.frames;
        Observe();
    }

    int LevelStartsChecked() const { return checked_ + (program_ ? program_->LevelStartsChecked() : 0); }

    std::vector<std::string> faults;
    Reached reached;
    bool broken = false;

private:
    // --- Looking ------------------------------------------------------------------------------
    struct Look {
        float x = 0, y = 0;
        int alpha = 0;
        bool visible = false;
        long since = 0;  // the frame it took this look
        bool operator==(const Look& o) const {
            return x == o.x && y == o.y && alpha == o.alpha && visible == o.visible;
        }
    };

    struct Target {
        int x, y, w, h;
        Actor* owner;
    };

    // The zones a player can see and click: on a visible, not transparent sprite, on screen,
    // taking the left button and not disabled.
    std::vector<Target> VisibleButtons() const {
        std::set<InputZone*> live;
        for (InputZone* z = InputZoneList; z; z = z->next) live.insert(z);
        std::vector<Target> out;
        for (Sprite* s = SpriteChain::First(); s; s = s->Next()) {
            if (!s->HasInputZone() || !s->IsVisible() || s->GetAlpha() <= 0) continue;
            InputZone* z = s->Zone().zone;
            if (!live.count(z) || (z->flags & InputZoneFlags::DISABLED)) continue;
            if (!(z->flags & (InputZoneFlags::LEFT_UP | InputZoneFlags::LEFT_DOWN))) continue;
            const int left = std::max(z->x, 0), top = std::max(z->y, 0);
            const int right = std::min(z->x + z->width, SCREEN_W), bottom = std::min(z->y + z->height, SCREEN_H);
            if (right <= left || bottom <= top) continue;
            Actor* owner = s->Zone().owner;
            if (owner && owner->IsDead()) continue;
            out.push_back({left, top, right - left, bottom - top, owner});
        }
        return out;
    }

    std::vector<Actor*> DispatcherScreens() const {
        std::vector<Actor*> out;
        Dispatcher* d = Dispatcher::Existing();
        if (!d) return out;
        for (Actor* a : actor_registry_detail::Actors())
            if (!a->IsDead() && a->GetListener() == d) out.push_back(a);
        return out;
    }

    void Answered() { lastAnswer_ = frame_; }

    void Observe() {
        Dispatcher* d = Dispatcher::Existing();
        CDispatcherState* state = d ? d->Current() : nullptr;
        if (state != state_) Entered(state);
        if (!d) return;

        // The sprites: one that came or went, or that stood still and then changed, answers.
        moving_ = false;
        std::unordered_map<Sprite*, Look> now;
        now.reserve(looks_.size() + 16);
        bool changed = false;
        for (Sprite* s = SpriteChain::First(); s; s = s->Next()) {
            if (dynamic_cast<FXSprite*>(s)) continue;
            Look look{s->GetXF(), s->GetYF(), s->GetAlpha(), s->IsVisible(), frame_};
            auto it = looks_.find(s);
            if (it == looks_.end()) {
                changed = true;
            } else if (it->second == look) {
                look.since = it->second.since;
            } else {
                if (frame_ - it->second.since >= QUIET_FRAMES) changed = true;
                // A button moving or fading, or any picture half faded: a transition runs.
                if (s->HasInputZone() || (look.alpha > 0 && look.alpha < 255)) moving_ = true;
            }
            now.emplace(s, look);
        }
        if (now.size() != looks_.size()) changed = true;
        looks_.swap(now);

        std::vector<Actor*> screens = DispatcherScreens();
        if (screens != screens_) {
            screens_ = std::move(screens);
            changed = true;
            lastScreenChange_ = frame_;
        }
        if (Game* game = GameInstance) {
            if (game->GetState() != playState_) {
                playState_ = game->GetState();
                changed = true;
                lastScreenChange_ = frame_;
                if (playState_ == &game->levelStart) {
                    ++reached.levelStarts;
                    previousLevelStart_ = levelStartSeen_;
                    reached.levels.insert({Profile::Instance().LastEpisode, Profile::Instance().LastLevel});
                    levelStartSeen_ = frame_;
                    earnest_ = !Chance(4);
                }
                const std::string where = test::WholeProgram::Where();
                reached.playStates.insert(where.substr(0, where.find(", tip")));
            }
        } else {
            playState_ = nullptr;
        }
        // A level started by a click (a restart from the in-game menu) has its actors merged and
        // the closed menu's sprites swept only in the next frame: the counts are taken there.
        if (GameInstance && playState_ == &GameInstance->levelStart && levelStartSeen_ == frame_ - 1)
            LevelStarted(*GameInstance);
        if (changed) Answered();
        if (frame_ - lastScreenChange_ < TRANSITION_FRAMES) moving_ = true;

        WatchUsers();

        // The message loop ends with the frame that asked to quit: no other frame runs.
        if (IsQuitRequested()) return Restart();

        // Ticks stand still while the pause screen holds the program suspended.
        if (IsSuspended()) Answered();
        if (frame_ - lastAnswer_ >= STUCK_FRAMES && clicksSinceAnswer_ > 0) {
            std::string buttons;
            for (const Target& t : VisibleButtons())
                buttons += std::string(" ") + (t.owner ? typeid(*t.owner).name() : "?") + "@" + std::to_string(t.x) +
                           "," + std::to_string(t.y);
            Fault("no answer to " + std::to_string(clicksSinceAnswer_) + " clicks in " +
                  std::to_string(STUCK_FRAMES) + " frames, in " + test::WholeProgram::Where() + "; visible:" +
                  (buttons.empty() ? std::string(" nothing") : buttons));
            // The player closes the window and starts the program again.
            Restart();
        }
    }

    void Entered(CDispatcherState* state) {
        Dispatcher& d = Dispatcher::Instance();
        if (state_ == &d.profile) LeftProfile();
        state_ = state;
        lastScreenChange_ = frame_;
        Answered();
        if (!state) return;
        reached.states.insert(state->Name());
        if (state == &d.profile) {
            ++reached.profileVisits;
            visitStart_ = Names(Profile::Instance().ReadUserList());
            panelShown_.clear();
        }
        welcomeChecked_ = nullptr;
    }

    // --- The users file and the players shown -------------------------------------------------
    void WatchUsers() {
        Dispatcher& d = Dispatcher::Instance();
        if (state_ == &d.profile)
            if (auto* screen = test::WholeProgram::Find<UserName>())
                if (ListBoxUser* panel = screen->GetListPanel()) panelShown_ = Names(panel->GetUserList());
        if (state_ == &d.menu && d.menu.mainMenu && d.menu.mainMenu != welcomeChecked_) {
            welcomeChecked_ = d.menu.mainMenu;
            Profile& profile = Profile::Instance();
            const std::vector<std::string> names = Names(profile.ReadUserList());
            if (TextLabel* label = d.menu.mainMenu->GetNameLabel(); label && label->GetText() != profile.Name + ",")
                Fault("the main menu welcomes \"" + label->GetText() + "\", the current user is \"" + profile.Name +
                      "\"");
            if (profile.LastActiveUser < 0 || profile.LastActiveUser >= static_cast<int>(names.size()) ||
                names[static_cast<size_t>(profile.LastActiveUser)] != profile.Name)
                Fault("the current user \"" + profile.Name + "\" (number " + std::to_string(profile.LastActiveUser) +
                      ") is not so in the users file " + Joined(names));
        }
    }

    void LeftProfile() {
        const std::vector<std::string> file = Names(Profile::Instance().ReadUserList());
        if (file.empty()) Fault("the profile screen ended with no user in the users file");
        if (file == visitStart_ || file == panelShown_) return;
        // A new user ends the screen at once: the panel's list and the new name.
        if (file.size() == panelShown_.size() + 1 && std::equal(panelShown_.begin(), panelShown_.end(), file.begin()))
            return;
        // The first user, or the first again after the last was deleted.
        if (file.size() == 1 && (visitStart_.empty() || panelShown_.empty())) return;
        Fault("after the profile screen the users file holds " + Joined(file) + "; it held " + Joined(visitStart_) +
              " and the panel showed " + Joined(panelShown_));
    }

    void LevelStarted(Game& game) {
        // A level restarted under a closing in-game menu or a fading pause screen carries their
        // sprites: the counts compare at the clean starts.
        // So does a level restarted while the title of its last start still runs (also one held
        // by a pause); titles that pile up are a fault of their own.
        int titles = 0;
        for (Actor* a : actor_registry_detail::Actors()) titles += !a->IsDead() && dynamic_cast<BonusLevelSpoiler*>(a);
        if (titles > MAX_TITLES) Fault(std::to_string(titles) + " level titles at a level start");
        const bool clean = !Dispatcher::Instance().IsPaused() && !test::WholeProgram::Find<InGameMenu>() &&
                           !test::WholeProgram::Find<PauseScreen>() && titles <= 1 &&
                           levelStartSeen_ - previousLevelStart_ > LEVEL_TITLE_FRAMES;
        if (!clean) {
            game.ClearLostMessages();
            return;
        }
        for (const std::string& fault : program_->CheckLevelStart(game, TRANSIENT_ALLOWANCE)) Fault(fault);
    }

    // --- Acting -------------------------------------------------------------------------------
    bool Chance(int inN) { return std::uniform_int_distribution<int>(0, inN - 1)(random_) == 0; }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    void Act() {
        if (broken) return;
        if (!active_) {
            if (frame_ >= regainAt_) {
                Trace("focus back");
                rig_->Send(WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
                active_ = true;
            }
            return;
        }
        if (pendingRepeat_) {
            pendingRepeat_ = false;
            Click(repeatX_, repeatY_, true);
            return;
        }
        // In play the balls take most of the clicks, so play goes on to later levels.
        // Most levels it plays in earnest, and only now and then does something else.
        const bool inPlay = GameInstance && GameInstance->GetState() == &GameInstance->selecting && !GamePaused;
        if (!Chance(moving_ ? 3 : inPlay ? 6 : 25)) return;
        ++reached.actions;
        if (inPlay && (earnest_ ? !Chance(40) : Chance(2))) return ClickBall();
        const int roll = Below(100);
        if (roll < 45) return ClickButton();
        if (roll < 65) return inPlay ? ClickBall() : ClickButton();
        if (roll < 68) return Click(Below(SCREEN_W), Below(SCREEN_H), false);
        if (roll < 74) return RightClick();
        if (roll < 79) {
            Trace("Escape");
            return rig_->Key(KEY_ESCAPE);
        }
        if (roll < 82) {
            Trace("C");
            return rig_->Key(KEY_C);
        }
        if (roll < 87) {
            Trace("Enter");
            rig_->Key(KEY_RETURN);
            return rig_->Type("\r");
        }
        if (roll < 91) {
            const char letter = static_cast<char>('A' + Below(26));
            Trace(std::string("key ") + letter);
            rig_->Key(letter);
            return rig_->Type(std::string(1, static_cast<char>(letter + 32)));
        }
        if (roll < 98) return TypeSomething();
        LoseFocus();
    }

    void Trace(const std::string& what) const {
        if (Tracing()) std::printf("frame %ld (tick %d) %s: %s\n", frame_, GetTickCounter(), test::WholeProgram::Where().c_str(), what.c_str());
        if (Tracing()) std::fflush(stdout);
    }

    void Click(int x, int y, bool repeat) {
        Trace("click " + std::to_string(x) + "," + std::to_string(y));
        rig_->Click(x, y);
        ++clicksSinceAnswer_;
        // Twice in a row now and then: in the same frame or the next.
        if (!repeat && Chance(4)) {
            if (Chance(2)) {
                rig_->Click(x, y);
            } else {
                pendingRepeat_ = true;
                repeatX_ = x;
                repeatY_ = y;
            }
        }
    }

    // The buttons that quit: taken far less often than the others, so a run plays rather than
    // restarting the program most of its time.
    static std::set<const Actor*> QuitButtons() {
        std::set<const Actor*> out;
        if (Dispatcher* d = Dispatcher::Existing(); d && d->menu.mainMenu)
            out.insert(d->menu.mainMenu->GetButton(MAIN_MENU_EXIT));
        if (MenuInstance) out.insert(MenuInstance->GetExitButton());
        if (auto* menu = test::WholeProgram::Find<InGameMenu>())
            for (size_t row = 0; row < InGameMenu::ROWS.size(); ++row)
                if (InGameMenu::ROWS[row].command == MSG_EXIT) out.insert(menu->GetButton(static_cast<int>(row)));
        return out;
    }

    void ClickButton() {
        const std::vector<Target> buttons = VisibleButtons();
        if (buttons.empty()) return Click(Below(SCREEN_W), Below(SCREEN_H), false);
        const std::set<const Actor*> quit = QuitButtons();
        const Target* pick = &buttons[static_cast<size_t>(Below(static_cast<int>(buttons.size())))];
        for (int tries = 0; tries < 3 && quit.count(pick->owner) && !Chance(QUIT_ODDS); ++tries)
            pick = &buttons[static_cast<size_t>(Below(static_cast<int>(buttons.size())))];
        const Target& t = *pick;
        ++reached.buttonClicks;
        Click(t.x + Below(t.w), t.y + Below(t.h), false);
    }

    // Mostly a ball that makes a line with the thrower's, so play goes on to later levels.
    void ClickBall() {
        Game& game = *GameInstance;
        const int thrower = game.Shooter().GetBall().GetColor();
        const bool matching = !Chance(3);
        std::vector<CellPos> cells, covered;
        CellPos c;
        c.SetFirst();
        if (c.InUse()) do {
                if (!game.Grid().GetPlatform(c)) continue;
                if (matching && (game.Grid().GetPlate(c) == 0 || !game.selecting.TestMatch(c, thrower))) continue;
                cells.push_back(c);
                if (game.Grid().GetPlate(c) > 1) covered.push_back(c);
            } while (c.Next());
        // A line over boards still covered, when there is one, clears the level sooner.
        if (!covered.empty() && !Chance(3)) cells.swap(covered);
        if (cells.empty()) return ClickButton();
        const CellPos cell = cells[static_cast<size_t>(Below(static_cast<int>(cells.size())))];
        const int half = CellHalf();
        ++reached.ballClicks;
        Click(CellScreenX(cell.column) + half, CellScreenY(cell.row) + half, false);
    }

    void RightClick() {
        const std::vector<Target> buttons = VisibleButtons();
        if (!buttons.empty() && Chance(2)) {
            const Target& t = buttons[static_cast<size_t>(Below(static_cast<int>(buttons.size())))];
            const int x = t.x + Below(t.w), y = t.y + Below(t.h);
            Trace("right click " + std::to_string(x) + "," + std::to_string(y));
            rig_->RightClick(x, y);
        } else {
            const int x = Below(SCREEN_W), y = Below(SCREEN_H);
            Trace("right click " + std::to_string(x) + "," + std::to_string(y));
            rig_->RightClick(x, y);
        }
        ++clicksSinceAnswer_;
    }

    void TypeSomething() {
        static const std::string keys = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,-_!?'\b\b\b\xe9\xfc";
        std::string text;
        const int length = 1 + Below(12);
        for (int i = 0; i < length; ++i) text += keys[static_cast<size_t>(Below(static_cast<int>(keys.size())))];
        if (Chance(3)) text += '\r';
        Trace("type \"" + text + "\"");
        rig_->Type(text);
    }

    void LoseFocus() {
        ++reached.focusLosses;
        Trace("focus lost");
        rig_->Send(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
        active_ = false;
        // Back at once, before the pause screen is up, or after it froze the program.
        regainAt_ = frame_ + (Chance(2) ? 1 + Below(15) : 20 + Below(300));
    }

    // --- Restarting ---------------------------------------------------------------------------
    void Fault(const std::string& what) {
        const std::string line = "seed " + std::to_string(seed_) + ", frame " + std::to_string(frame_) + ": " + what;
        if (faults.size() < 20) ADD_FAILURE() << line;
        faults.push_back(line);
    }

    std::map<std::string, std::string> DataFiles() const {
        std::map<std::string, std::string> files;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(rig_->DataFolderPath(), ec)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            files[entry.path().filename().string()] = text.str();
        }
        return files;
    }

    void Shutdown() {
        if (program_) checked_ += program_->LevelStartsChecked();
        program_.reset();
        rig_.reset();
    }

    // The window closed (or the program quit) and started again over the files it left: it
    // finds the players and the current user it had.
    void Restart() {
        Trace("restart");
        ++reached.restarts;
        Profile& profile = Profile::Instance();
        const std::vector<std::string> before = Names(profile.ReadUserList());
        const std::string current = profile.Name;
        // Closing the window passes through the state machine's quit, which saves.
        if (Dispatcher::Existing()) Dispatcher::Instance().Quit();
        const std::map<std::string, std::string> files = DataFiles();
        Shutdown();
        test::ResetEngineState();
        if (!Boot(files)) {
            Fault("the program did not start again");
            broken = true;
            return;
        }
        const std::vector<std::string> after = Names(Profile::Instance().ReadUserList());
        if (after != before || Profile::Instance().Name != current)
            Fault("started again, the program has the users " + Joined(after) + " and \"" + Profile::Instance().Name +
                  "\"; it quit with " + Joined(before) + " and \"" + current + "\"");
    }

    void ResetWatch() {
        looks_.clear();
        screens_.clear();
        state_ = nullptr;
        playState_ = nullptr;
        welcomeChecked_ = nullptr;
        lastAnswer_ = frame_;
        lastScreenChange_ = frame_;
        clicksSinceAnswer_ = 0;
        pendingRepeat_ = false;
    }

    unsigned seed_;
    std::mt19937 random_;
    std::unique_ptr<test::GameRig> rig_;
    std::unique_ptr<test::WholeProgram> program_;
    long frame_ = 0;
    int checked_ = 0;
    bool active_ = true;
    long regainAt_ = -1;
    bool moving_ = false;
    bool pendingRepeat_ = false;
    int repeatX_ = 0, repeatY_ = 0;
    long clicksSinceAnswer_ = 0;
    long lastAnswer_ = 0;
    long lastScreenChange_ = 0;
    long levelStartSeen_ = -2;
    long previousLevelStart_ = -1000;
    bool earnest_ = false;
    std::unordered_map<Sprite*, Look> looks_;
    std::vector<Actor*> screens_;
    CDispatcherState* state_ = nullptr;
    const GameState* playState_ = nullptr;
    const MainMenu* welcomeChecked_ = nullptr;
    std::vector<std::string> visitStart_, panelShown_;
};

class CarelessPlayerRun : public ::testing::TestWithParam<int> {};

TEST_P(CarelessPlayerRun, NeitherStrandsNorBreaksTheProgram) {
    // A long run stays stoppable: SDL would turn SIGINT and SIGTERM into a quit event that
    // nobody here reads.
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
    const unsigned seed = static_cast<unsigned>(EnvInt("ZELL_MONKEY_SEED", 1) + GetParam());
    const int seconds = EnvInt("ZELL_MONKEY_SECONDS", 60);
    SCOPED_TRACE("replay: ZELL_MONKEY_SEED=" + std::to_string(seed) + " ZELL_MONKEY_SECONDS=" +
                 std::to_string(seconds) + " test_monkey --gtest_filter='*/0'");
    // Said first: a sanitizer's report ends the program before any failure is printed.
    std::printf("monkey seed %u for %d s: replay with ZELL_MONKEY_SEED=%u ZELL_MONKEY_SECONDS=%d test_monkey "
                "--gtest_filter='*/0'\n",
                seed, seconds, seed, seconds);
    std::fflush(stdout);
    CarelessPlayer player(seed);
    ASSERT_TRUE(player.Boot());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until && !player.broken && player.faults.size() < 200)
        for (int i = 0; i < 100; ++i) player.Step();

    const Reached& r = player.reached;
    std::printf("monkey seed %u: %ld frames, %ld actions (%ld on buttons, %ld on balls), %ld focus losses, %ld "
                "restarts, %ld profile visits, %ld level starts on %zu levels\n",
                seed, r.frames, r.actions, r.buttonClicks, r.ballClicks, r.focusLosses, r.restarts, r.profileVisits,
                r.levelStarts, r.levels.size());
    std::string states;
    for (const std::string& s : r.states) states += " " + s;
    std::printf("monkey seed %u: states%s; %d level starts checked\n", seed, states.c_str(), player.LevelStartsChecked());
    for (const std::string& s : r.playStates) std::printf("monkey seed %u: in play: %s\n", seed, s.c_str());
    std::fflush(stdout);
    EXPECT_TRUE(player.faults.empty()) << player.faults.size() << " faults, seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(Monkey, CarelessPlayerRun, ::testing::Values(0, 1, 2));

}  // namespace
