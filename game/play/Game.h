#pragma once
// The level in play: one actor that owns the field, the thrower, the score, the lives, the
// level timer, the decorations, the level title and the level-flow states, and that keeps the
// game in progress. It exists while play is under way; the application state that runs play
// makes it (Game::Instance), starts a new game or continues the saved one, and ends it
// (Game::Destroy) when play is left.
//
// It is the field's host (balls and the thrower report to it, it owns the balls' zones) and
// the profile store's game in progress while it lives.

#include "engine/scene/Actor.h"
#include "engine/scene/ActorHandle.h"
#include "engine/scene/ActorHolder.h"
#include "engine/scene/TextLabel.h"
#include "game/field/FieldGrid.h"
#include "game/field/FieldHost.h"
#include "game/play/GS_BonusGame.h"
#include "game/play/GS_Gamelostlife.h"
#include "game/play/GS_Gameover.h"
#include "game/play/GS_Gamewin.h"
#include "game/play/GS_LevelStart.h"
#include "game/play/GS_Load.h"
#include "game/play/GS_Selecting.h"
#include "game/play/GS_ShowMap.h"
#include "game/play/GS_SplashLevel.h"
#include "game/play/GS_StatsScreen.h"
#include "game/play/GS_StoreScreen.h"
#include "game/profile/SavedGame.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Decorations;
class GameMenu;
class LevelTimer;
class LifeCounter;
class PlatformShoot;
class Scoring;

// The current state is paused (menus, tips, the pause screen): it gets neither ticks nor
// mouse events.
extern uint8_t GamePaused;

inline constexpr int TITLE_LAYER = 240;
inline constexpr int TITLE_X = 685;
inline constexpr int TITLE_Y = 15;
inline constexpr int DEBUG_LABEL_LAYER = 600;
// Zone values from here on are not cells (the front border's zone is 1000).
inline constexpr int FIRST_NON_CELL_VALUE = 1000;
// A new ball's bonus is certain at the 99th call of a level; the 100th starts again.
inline constexpr int BONUS_DROP_PERIOD = 100;
// The highest tip number; higher ones count as seen.
inline constexpr int LAST_TIP = 13;

class Game : public Actor, public FieldHost, public SavedGame {
public:
    // The one game, made on first use.
    static Game& Instance();
    // Kills the game and forgets it (play is left), and with it the pop-ups that would report
    // to it; the registry deletes them after the tick.
    static void Destroy();

    Game();
    ~Game() override;

    int OnMouse(int event, int value) override;
    void Tick() override;
    int OnMessage(int tag, int a, int code, int value) override;

    // States. SetState exits the current state, makes the new one current and enters it.
    void SetState(GameState* state);
    GameState* GetState() const { return state_; }
    // Told of every state about to be entered, before it is entered (tools and tests follow
    // the level flow with it).
    void SetStateObserver(std::function<void(GameState*)> observer) { stateObserver_ = std::move(observer); }

    // A pop-up of play (statistics, store, map, tips, end pictures, captions) that reports to
    // the game under the tag. It kills itself once it has reported; should play be left
    // before, it ends with the game and reports nothing.
    void AdoptPopUp(Actor* popUp, int tag);

    void Pause();
    void Resume();
    void HaltPlay();
    void ResumePlay();

    void NewGame();
    void ContinueGame();
    void RestartLevel();
    void StartLevel();
    void NextLevel(int k);
    void NextEpisode(int k);
    bool HasLevel(int k) const;
    bool HasEpisode(int k) const;
    void ResetPanel();
    void FinishGame();
    // Jumps the music to the order that [Sound] of the main settings file gives the key (0 when
    // missing).
    static void JumpToMusic(const char* key);

    // A message that the current state did not expect ("LOST MESSAGE from:<tag>"): a line on
    // standard error (once per tag and run), and the newest few are kept so a developer or a
    // test can see what went astray.
    void NoteLostMessage(int tag);
    const std::vector<std::string>& LostMessages() const { return lostMessages_; }
    void ClearLostMessages() { lostMessages_.clear(); }

    int PickRandomColor();
    int RollBonus();

    // Tips: one may be pending. (-1, -1) is the screen centre.
    void RequestTip(int tip, int x, int y) override;
    void ShowPendingTip();
    int GetPendingTip() const { return pendingTip_; }
    int GetTipX() const { return tipX_; }
    int GetTipY() const { return tipY_; }

    // The field has come to rest after a change: its text is made, and with it the score and
    // the thrower's ball of that moment, so a continued game starts from one moment.
    void RecordField();

    // A level has ended, won or lost: the game in progress is written as leaving play at this
    // moment would write it, so a crash afterwards loses at most the level under way.
    void SaveAtLevelEnd();

    // SavedGame
    bool SaveGame() override;
    int LoadGame() override;

    // FieldHost
    Actor& FieldOwner() override { return *this; }
    FieldGrid& Grid() override { return grid_; }
    void ReportPlateHit() override;
    void SkipLevelSplash() override;
    void PlayBonusFinalSound(int kind) override;
    bool ShakesAllowed() const override;

    // The menu button of the top bar, when a menu is there.
    void SetMenu(GameMenu* menu) { menu_ = menu; }
    GameMenu* GetMenu() const { return menu_; }

    Scoring& GetScoring();
    Decorations& Decor() const;
    LifeCounter& Lives() const;
    PlatformShoot& Shooter() const;
    LevelTimer& Timer() const;
    TextLabel& Title() { return title_; }
    TextLabel* DebugLabel(int i) const { return i == 0 ? debug1_ : debug2_; }
    int GetMoneyDropped() const { return moneyDropped_; }
    int GetLivesDropped() const { return livesDropped_; }
    int GetIceDropped() const { return iceDropped_; }
    int GetBonusDropCounter() const { return bonusDropCounter_; }

    // The record made with the last field text.
    struct FieldRecord {
        bool valid = false;
        int32_t score = 0;
        int32_t colour = 0;
        int32_t bonus = 0;
    };
    const FieldRecord& GetFieldRecord() const { return fieldRecord_; }

    GS_Load load;
    GS_LevelStart levelStart;
    GS_Selecting selecting;
    GS_SplashLevel splashLevel;
    GS_Gameover gameover;
    GS_Gamelostlife gameLostLife;
    GS_Gamewin gamewin;
    GS_ShowMap showMap;
    GS_StatsScreen statsScreen;
    GS_StoreScreen storeScreen;
    GS_BonusGame bonusGame;

private:
    void EndPopUps();

    FieldGrid grid_;
    ActorHolder decorations_;
    ActorHolder scoring_;
    ActorHolder lives_;
    ActorHolder shooter_;
    ActorHolder timer_;
    TextLabel title_;
    int32_t tipX_ = 0;
    int32_t tipY_ = 0;
    GameState* state_ = nullptr;
    int32_t moneyDropped_ = 0;
    int32_t livesDropped_ = 0;
    int32_t iceDropped_ = 0;
    int32_t pendingTip_ = 0;
    TextLabel* debug1_ = nullptr;
    TextLabel* debug2_ = nullptr;
    int32_t bonusDropCounter_ = 0;
    FieldRecord fieldRecord_;
    GameMenu* menu_ = nullptr;
    std::vector<std::string> lostMessages_;
    std::vector<ActorHandle> popUps_;
    std::function<void(GameState*)> stateObserver_;
};

// The one game while play is under way, else null.
extern Game* GameInstance;

// SetState on the one game.
void SetGameState(GameState* state);
