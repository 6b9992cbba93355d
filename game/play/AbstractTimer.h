#pragma once
// The level time, counted in timer ticks (80 to a second of level time, one per logic tick
// while running). A duration of 0 means no time limit: such a timer never runs out, has no
// time left and never reports progress.

#include "engine/scene/Actor.h"

#include <cstdint>

class AbstractTimer : public Actor {
public:
    AbstractTimer();
    ~AbstractTimer() override;

    void Tick() override;
    // Hooks for what shows the time; here they do nothing.
    virtual void OnStart(int mode);
    virtual void OnStop();
    // fraction = elapsed / duration; above 1 once the time has run out.
    virtual void OnProgress(float fraction);

    // A new level time (0 for none); OnStart(0) or OnStop, then elapsed = 0. Whether the
    // timer runs is left as it was: Resume and Pause decide that.
    void Start(int seconds);
    void Resume() { running = 1; }
    void Pause() { running = 0; }
    bool IsRunning() const { return running != 0; }
    void ResetElapsed() { elapsed = 0; }
    // t ticks left (a saved game's "Game_lvTimer", the statistics clock), taken within
    // 0..duration; without a limit nothing changes and nothing is reported.
    void SetRemaining(int t);
    // duration - elapsed, never below 0.
    int GetRemaining() const;
    int GetDuration() const { return duration; }
    int GetElapsed() const { return elapsed; }
    bool IsExpired() const;

protected:
    int32_t duration = 0;
    uint8_t running = 0;
    int32_t elapsed = 0;
};
