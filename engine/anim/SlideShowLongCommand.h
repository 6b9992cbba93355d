#pragma once
// A command that takes one step per logic tick for a number of ticks. Started during tick T,
// it steps in T + 1 .. T + n and reports (0, 0, 0) within the last step's tick, so that a
// command queued behind it is started in that same tick and steps from the next one.

#include "engine/anim/SlideShowCommand.h"

class SlideShowLongCommand : public SlideShowCommand {
public:
    SlideShowLongCommand() = default;
    ~SlideShowLongCommand() override = default;

    void PreTick() override;
    void Tick() override;
    bool Start() override;
    void Stop() override;

    void SetDuration(int ticks) { duration = ticks; }
    int GetDuration() const { return duration; }
    bool IsArmed() const { return armed != 0; }
    // The number of the next step (1-based); 0 while not running.
    int GetStep() const { return step; }

    // The integer between a and b for step i of n: a at the first step, b at the last, a
    // when n is 1.
    static int LerpStep(int a, int b, int i, int n);

protected:
    // Applies step i of n (i = 1..n); step n reaches the end value.
    virtual void Step(int i, int n) = 0;
    // Captures start values at the moment the command starts.
    virtual void OnStart() {}

    // LerpStep for the step being applied; only meaningful inside Step.
    int Lerp(int a, int b) const { return LerpStep(a, b, step, duration); }

private:
    int step = 0;
    int duration = 0;
    int armed = 0;
};
