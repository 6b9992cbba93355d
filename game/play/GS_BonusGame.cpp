/*
 * Runs a bonus level in phases kept apart by countdownRunning_, awaited_ and ended_. Tick drives
 * the countdown, whose last step turns the balls over; their reports come back through OnMessage,
 * and the last of them starts the clock and opens the mouse. Clicks then add to points_ until a
 * special ball, the timer or the last ordinary ball leads to End. End puts up a caption, and the
 * caption's report moves the game on to splashLevel.
 */
#include "game/play/GS_BonusGame.h"

#include "engine/input/InputZone.h"
#include "engine/sound/Sound.h"
#include "game/effects/AbstractSpoiler.h"
#include "game/effects/BonusLevelCompleteSpoiler.h"
#include "game/effects/SplashSpoiler.h"
#include "game/field/FieldCloud.h"
#include "game/field/FieldGrid.h"
#include "game/field/Platform.h"
#include "game/pictures/Pictures.h"
#include "game/play/Game.h"
#include "game/play/LevelTimer.h"
#include "game/play/Scoring.h"
#include "game/profile/Profile.h"

namespace {

constexpr int MSG_GO = 1;
constexpr int MSG_COUNT_3 = 19;
constexpr int MSG_COUNT_2 = 20;
constexpr int MSG_COUNT_1 = 21;
constexpr int MSG_RESULT_LOST = 22;
constexpr int MSG_RESULT_WON = 23;

void ShowCountdown(const char* sound, int message, int place) {
    PlaySoundEffect(sound);
    new SplashSpoiler(GetPicMessage(message), AbstractSpoiler::CAPTION_LAYER, place);
}

}  // namespace

FieldGrid& GS_BonusGame::Grid() const { return game_.Grid(); }

void GS_BonusGame::OnEnter() {
    flares_.Clear();
    hoverCount_ = 0;
    countdownTicks_ = 0;
    countdownRunning_ = 1;
    shown3_ = shown2_ = shown1_ = 0;
    awaited_ = 0;
    ended_ = 0;
    points_ = 0;
    // No limit and no bar while the countdown runs.
    game_.Timer().Start(0);
}

void GS_BonusGame::OnExit() {
    flares_.Clear();
    hoverCount_ = 0;
    countdownTicks_ = 0;
    countdownRunning_ = 1;
}

void GS_BonusGame::OnPause() {
    flares_.FadeAll();
    hoverCount_ = 0;
    game_.Timer().Pause();
}

void GS_BonusGame::OnResume() {
    flares_.FadeAll();
    hoverCount_ = 0;
    game_.Timer().Resume();
}

// --- The countdown and the end ------------------------------------------------------------

void GS_BonusGame::Countdown() {
    // The tests use >, so with thresholds of 1, 80, 160 and 240 the captions come as the counter
    // reaches 2, 81, 161 and 241. The shown flags keep a number from repeating on later ticks;
    // "go" needs none, since it stops the countdown.
    ++countdownTicks_;
    if (countdownTicks_ > BONUS_COUNTDOWN_3 && !shown3_) {
        shown3_ = 1;
        ShowCountdown("bonusgame_3", MSG_COUNT_3, 0);
    }
    if (countdownTicks_ > BONUS_COUNTDOWN_2 && !shown2_) {
        shown2_ = 1;
        ShowCountdown("bonusgame_2", MSG_COUNT_2, 1);
    }
    if (countdownTicks_ > BONUS_COUNTDOWN_1 && !shown1_) {
        shown1_ = 1;
        ShowCountdown("bonusgame_1", MSG_COUNT_1, 2);
    }
    if (countdownTicks_ > BONUS_COUNTDOWN_GO) {
        ShowCountdown("bonusgame_go", MSG_GO, 3);
        countdownRunning_ = 0;
        countdownTicks_ = 0;
        HideAll();
    }
}

void GS_BonusGame::Tick() {
    if (countdownRunning_) Countdown();
    // Both conditions can stay true while the caption shows; without ended_ each further tick
    // would add the points again and make another caption.
    if (!ended_ && (game_.Timer().IsExpired() || IsAllFound())) End(true);
}

void GS_BonusGame::HideAll() {
    FieldGrid& grid = Grid();
    const int rows = FieldRowsInUse();
    int turning = 0;
    CellPos pos(0, 0, rows);
    for (int i = 0; i < rows * FIELD_COLUMNS; ++i, pos.Next()) {
        if (Platform* platform = grid.GetPlatform(pos)) {
            platform->TurnAround();
            ++turning;
        }
    }
    grid.Cloud().Pulse();
    // One report is expected per ball turned: with 40 balls, OnMessage acts on the 40th.
    awaited_ += turning;
}

// Special balls are passed over, so the level can end with them still face down.
bool GS_BonusGame::IsAllFound() const {
    const FieldGrid& grid = Grid();
    const int rows = FieldRowsInUse();
    CellPos pos(0, 0, rows);
    for (int i = 0; i < rows * FIELD_COLUMNS; ++i, pos.Next())
        if (grid.GetColor(pos) < BALL_SPECIAL && grid.GetState(pos) != PLST_CHANGED) return false;
    return true;
}

void GS_BonusGame::End(bool won) {
    // Set first: the caption's report is the one message that counts from here on.
    ended_ = 1;
    game_.HaltPlay();
    auto* caption = new BonusLevelCompleteSpoiler(GetPicMessage(won ? MSG_RESULT_WON : MSG_RESULT_LOST),
                                                  AbstractSpoiler::CAPTION_LAYER, GetPicLevelNo(), points_);
    game_.AdoptPopUp(caption, 0);
    // points_ is in points while AddBonus takes hundreds: 7 balls make 700, passed on as 7.
    game_.GetScoring().AddBonus(points_ / BONUS_POINTS_PER_BALL);
    // The points are in the score now: a game left during the caption goes on after the
    // level, not with the level again and its points counted a second time.
    Profile::Instance().UserRecord.LevelSession = 2;
}

// --- Messages and the mouse ---------------------------------------------------------------

void GS_BonusGame::OnMessage(int, int, int, int) {
    if (ended_) {
        game_.ResumePlay();
        game_.SetState(&game_.splashLevel);
        return;
    }
    // Only the report that brings the count to exactly 0 starts play; a later one makes it
    // negative and is ignored. The clock starts here, so the countdown and the turning cost the
    // player no time.
    if (--awaited_ != 0) return;
    const auto& profile = Profile::Instance();
    game_.Timer().Start(profile.UserRecord.TimerEnabled ? profile.LevelDesc.timer : 0);
    game_.ResumePlay();
}

void GS_BonusGame::OnMouse(int event, int value) {
    // Nothing to uncover before every ball lies face down, nor after the end.
    if (countdownRunning_ || ended_ || awaited_ > 0) return;
    if (value < 0 || value >= FieldRowsInUse() * FIELD_COLUMNS) return;
    FieldGrid& grid = Grid();
    const CellPos cell(value / FIELD_COLUMNS, value % FIELD_COLUMNS);
    switch (event) {
    case InputZoneFlags::ENTER:
        ++hoverCount_;
        if (grid.GetPlate(cell) > 0 && grid.GetState(cell) != PLST_CHANGED) {
            flares_.KillAll();
            flares_.AddGlow(grid, cell);
        } else {
            flares_.FadeAll();
        }
        break;
    case InputZoneFlags::LEAVE:
        // Entering the next ball before leaving the last takes the count through 1, 2, 1, so the
        // new glow stays; it fades only at 0.
        if (hoverCount_ > 0 && --hoverCount_ == 0) flares_.FadeAll();
        break;
    case InputZoneFlags::LEFT_UP: {
        flares_.Clear();
        Platform* platform = grid.GetPlatform(cell);
        if (!platform) break;
        const int colour = grid.GetColor(cell);
        if (colour >= BALL_SPECIAL) {
            PlaySoundEffect("bonusgame_lost");
            // The points gathered so far still count; the argument only picks the caption.
            End(false);
        } else if (grid.GetState(cell) != PLST_CHANGED) {
            // The turn back sets PLST_CHANGED at once, so a second click on a ball still turning
            // adds nothing.
            platform->TurnAroundBack(colour);
            PlaySoundEffect("bonusgame_find");
            points_ += BONUS_POINTS_PER_BALL;
        }
        break;
    }
    default:
        break;
    }
}
