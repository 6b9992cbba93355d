#pragma once
// The panel after a won level: the score, the level's score, the level time left and the
// best combo. Once it has faded in, the time left is paid into the score while the clock
// counts down, the bonuses the levels unlock become the user's, and two buttons let the
// player go on (tag 1) or open the bonus store (tag 2). It reports the button pressed as
// (reply, 0, 0), once, and kills itself.
//
// It works on the game in play (GameInstance): its score and its level timer. Without a game
// there is nothing to pay and nothing to follow.

#include "engine/scene/Actor.h"
#include "engine/scene/ActorHolder.h"
#include "engine/scene/TextLabel.h"

#include <array>
#include <cstdint>

class Button;
class TimeCounter;

class StatsScreen : public Actor {
public:
    enum Phase { FADING_IN = 0, SHOWN = 1, FADING_OUT = 2 };
    static constexpr int FADE_IN_TICKS = 40;
    static constexpr int FADE_OUT_STEP = 10;
    // The clock stops short of the whole time left: what remains below a second reads 00:00.
    static constexpr int CLOCK_REST = 79;
    enum ButtonTag { TAG_NEXT = 1, TAG_STORE = 2 };

    // The level flow passes layer 500 and becomes the listener under TAG_STATS.
    explicit StatsScreen(int layer);
    ~StatsScreen() override;

    void Tick() override;
    // A button's click (its tag): the first one in the shown phase starts the fade-out, one
    // during the fade-out reports at once.
    int OnMessage(int senderTag, int a, int code, int value) override;

    // Every bonus that the accumulated level description unlocks becomes the user's.
    static void UnlockBonuses();

    int GetPhase() const { return phase; }
    int GetAlpha() const { return alpha; }
    int GetTimeLeft() const { return timeLeft; }
    int GetReply() const { return reply; }
    bool HasReported() const { return reported; }
    Button* NextButton() const { return nextButton; }
    Button* StoreButton() const { return storeButton; }
    TextLabel& ScoreLabel() { return labels[0]; }
    TextLabel& LevelScoreLabel() { return labels[1]; }
    TextLabel& ComboLabel() { return labels[2]; }
    TimeCounter* Clock() const;
    Sprite* Background() const;

private:
    void ApplyAlpha();
    void WriteScores();
    // The shown phase is over: the clock no longer drives the level timer, so whatever it
    // had not counted down yet is not paid again by a later panel.
    void LeaveShown();
    void Report();

    int32_t phase = FADING_IN;
    int32_t alpha = 0;
    int32_t fadeTicks = 0;
    int32_t labelCount = 3;
    ActorHolder background;
    Button* nextButton = nullptr;
    Button* storeButton = nullptr;
    std::array<TextLabel, 3> labels;
    ActorHolder clock;
    int32_t timeLeft = 0;
    int32_t reply = 0;
    // Once reported, later clicks of the same frame (queued before the kill) do nothing.
    bool reported = false;
};
