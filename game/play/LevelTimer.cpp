/*
 * Draws the level time left as a bar: OnStart puts the picture up at full width, OnProgress
 * narrows it, and OnStop takes only the picture away, so the slide show stays ready for the next
 * level.
 */
#include "game/play/LevelTimer.h"

#include "engine/anim/SlideShow.h"
#include "game/pictures/Pictures.h"

#include <algorithm>

LevelTimer::LevelTimer() {
    SlideShow* show = bar.CreateSlideShow(this);
    show->GetSprite()->SetLayer(TIME_BAR_LAYER);
    // Scaled from the top-left corner, so the bar keeps its left edge.
    show->GetSprite()->SetCenteredScaling(false);
}

LevelTimer::~LevelTimer() = default;

Sprite* LevelTimer::GetBarSprite() const { return SlideShow::SpriteOf(bar); }

void LevelTimer::OnStart(int newMode) {
    mode = newMode;
    if (duration == 0) {
        OnStop();
        return;
    }
    SlideShow* show = bar.As<SlideShow>();
    show->GetPckSprite()->SetPck(GetPicPanelInfoBar(), 0);
    show->GetSprite()->SetPos(TIME_BAR_X, TIME_BAR_Y);
    show->GetSprite()->SetScale(1.0f, 1.0f);
}

void LevelTimer::OnStop() { bar.As<SlideShow>()->GetPckSprite()->SetPck(nullptr, 0); }

void LevelTimer::OnProgress(float fraction) {
    // A fraction of 0.25 leaves 0.75 of the width; without the clamp, one above 1 would make the
    // scale negative.
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    bar.As<SlideShow>()->GetSprite()->SetScale(1.0f - f, 1.0f);
}
