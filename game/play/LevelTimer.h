#pragma once
// The level timer of the top bar: the time left drawn as a bar that shrinks from its right end
// towards its left edge as the time runs out. An untimed level shows no bar.

#include "engine/scene/ActorHolder.h"
#include "game/play/AbstractTimer.h"

class Sprite;

inline constexpr int TIME_BAR_LAYER = 193;
inline constexpr int TIME_BAR_X = 275;
inline constexpr int TIME_BAR_Y = 9;

class LevelTimer : public AbstractTimer {
public:
    LevelTimer();
    ~LevelTimer() override;

    // With a duration: "panel_info_bar" at full width (a new level never shows the last
    // level's shrunken bar); without one: as OnStop.
    void OnStart(int mode) override;
    // No picture.
    void OnStop() override;
    // Width 1 - fraction of the picture (fraction taken within 0..1), left edge fixed.
    void OnProgress(float fraction) override;

    int GetMode() const { return mode; }
    Sprite* GetBarSprite() const;

private:
    int32_t mode = 0;
    ActorHolder bar;
};
