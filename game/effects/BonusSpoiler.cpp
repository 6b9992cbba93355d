/*
 * Runs a pulsing caption as a small state machine advanced by Tick. State 1 swings counter back
 * and forth to drive the scale, Hide switches to state 2, which counts down the shrink and fade,
 * and the tick after that ends kills the actor.
 */
#include "game/effects/BonusSpoiler.h"

#include "engine/anim/SlideShow.h"
#include "engine/scene/Pck.h"
#include "engine/scene/PckSprite.h"

#include <cmath>
#include <numbers>

BonusSpoiler::BonusSpoiler(Pck* picture, int layer, int y) : y(y) {
    slideShow.CreateSlideShow();
    // Without a picture the width counts as 0 and x is 400.
    x = 400 - (picture ? picture->GetFrameWidth(0) : 0) / 2;
    PckSprite* sprite = GetSprite();
    sprite->SetPos(x, y);
    sprite->SetLayer(layer);
    sprite->SetPck(picture, 0);
    sprite->SetCenteredScaling(true);
    sprite->SetScale(1.0f, 1.0f);
    sprite->SetAlpha(255);
}

PckSprite* BonusSpoiler::GetSprite() const { return SlideShow::PckSpriteOf(slideShow); }

void BonusSpoiler::Hide() {
    // Keeps the pulse's current size so the shrink starts without a jump.
    keptScale = scale;
    counter = 40;
    state = 2;
}

void BonusSpoiler::Tick() {
    PckSprite* sprite = GetSprite();
    switch (state) {
        case 0:
            state = 1;
            break;
        case 1: {
            // Counter 0 gives scale 1.0, 40 about 0.65 and 80 gives 0.5.
            scale = static_cast<float>(1.0 - 0.5 * std::sin(counter * std::numbers::pi / 160.0));
            sprite->SetScale(scale, scale);
            int before = counter;
            if (direction > 0) {
                ++counter;
                // The test uses the value before the step, so counter swings between -1 and 81.
                if (before >= 80) direction = -1;
            } else {
                --counter;
                if (before <= 0) direction = 1;
            }
            break;
        }
        case 2: {
            // In floats: an integer counter / 40 would drop the picture to nothing at once.
            float part = static_cast<float>(counter) / 40.0f;
            scale = part * keptScale;
            alpha = static_cast<int>(part * 255.0f);
            sprite->SetScale(scale, scale);
            sprite->SetAlpha(alpha);
            // Counter 0 is still drawn, at scale and alpha 0, before the state changes.
            if (counter-- == 0) state = 3;
            break;
        }
        default:
            Kill();
            break;
    }
}
