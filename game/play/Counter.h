#pragma once
// An animated number: a pending amount is counted into the shown value a little each tick,
// in steps that shrink as the rest gets small, and the label follows every tick while
// anything is pending. The counter's value is shown + pending; callers that must not lose a
// part still being counted (a game saved mid-count) read GetValue, never GetShown.

#include "engine/scene/Actor.h"
#include "engine/scene/TextLabel.h"

#include <cstdint>

class Pck;

// The top bar's number labels stand on this layer.
inline constexpr int COUNTER_LAYER = 240;

class Counter : public Actor {
public:
    // The label: "font1", layer 240, right edge at its position. It shows nothing until the
    // first refresh, so a derived counter's own format is the first thing it shows.
    Counter();
    ~Counter() override;

    void Tick() override;
    // Sets the label's text from the shown value.
    virtual void Refresh();

    // pending += k; makes no sound.
    void Add(int k);
    int GetValue() const;
    int GetShown() const { return shown; }
    int GetPending() const { return pending; }
    // For values that are not counted in: a continued game's score and lives, the statistics
    // clock. SetShown refreshes the label; SetPending leaves it to the next tick.
    void SetShown(int value);
    void SetPending(int value);

    // The label's look, for counters drawn outside the top bar (the statistics panel).
    void SetLabel(Pck* font, int layer, int x, int y);
    void SetPosition(int x, int y);
    void SetAlpha(int alpha);
    TextLabel& GetLabel() { return label; }

protected:
    TextLabel label;
    int32_t shown = 0;
    int32_t pending = 0;
};
