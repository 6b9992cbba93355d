#pragma once
// Play in a bonus level. After a countdown of three captions and "go" every ball turns face
// down; the player then uncovers balls one at a time for 100 points each. The special ball ends
// the level at once; uncovering every other ball, or running out of time, ends it too. Either
// way the points go into the score, a result caption shows them, and the level counts as won.
//
// A ball counts as uncovered when its cell carries the reveal's mark (PLST_CHANGED), which the
// turn back sets at once.

#include "game/field/CellPos.h"
#include "game/play/FlareList.h"
#include "game/play/GameState.h"

#include <cstdint>

class FieldGrid;
class Game;

// The countdown's captions come in these ticks after entering (counted from 1).
inline constexpr int BONUS_COUNTDOWN_3 = 1;
inline constexpr int BONUS_COUNTDOWN_2 = 80;
inline constexpr int BONUS_COUNTDOWN_1 = 160;
inline constexpr int BONUS_COUNTDOWN_GO = 240;
inline constexpr int BONUS_POINTS_PER_BALL = 100;

class GS_BonusGame : public GameState {
public:
    explicit GS_BonusGame(Game& game) : game_(game) {}

    void OnEnter() override;
    void OnExit() override;
    void OnMessage(int tag, int a, int code, int value) override;
    void OnMouse(int event, int value) override;
    void Tick() override;
    void OnPause() override;
    void OnResume() override;
    // Play may be paused here, as in normal play.
    bool CanPause() const override { return true; }

    // Every ball of the cells in use turns face down.
    void HideAll();
    // Every ordinary ball of the cells in use is uncovered (true without ordinary balls).
    bool IsAllFound() const;
    // The result caption, the points into the score; won picks the caption.
    void End(bool won);

    // What tests look at.
    int GetHoverCount() const { return hoverCount_; }
    bool IsEnded() const { return ended_ != 0; }
    int GetCountdownTicks() const { return countdownTicks_; }
    bool IsCountdownRunning() const { return countdownRunning_ != 0; }
    FlareList& Flares() { return flares_; }
    int GetAwaited() const { return awaited_; }
    int GetPoints() const { return points_; }

private:
    FieldGrid& Grid() const;
    void Countdown();

    Game& game_;
    int32_t hoverCount_ = 0;
    uint8_t ended_ = 0;
    int32_t countdownTicks_ = 0;
    uint8_t countdownRunning_ = 0;
    FlareList flares_;
    uint8_t shown3_ = 0;
    uint8_t shown2_ = 0;
    uint8_t shown1_ = 0;
    int32_t awaited_ = 0;
    int32_t points_ = 0;
};
