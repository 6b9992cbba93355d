/*
 * Sets up a corner picture, invisible and at 0.8 of its size, then plays it through three timed
 * phases. Each phase starts at the scale on which the one before ended, 0.8 to 0.9 to 1.1 to 1.3
 * over 10, 50 and 70 ticks, so the growth shows no jump.
 */
#include "game/effects/SplashSpoiler.h"

#include "engine/anim/SSC_Appear.h"
#include "engine/anim/SSC_Dissapear.h"
#include "engine/anim/SSC_Dual.h"
#include "engine/anim/SSC_ScaleFromTo.h"
#include "engine/anim/SlideShow.h"
#include "engine/input/InputZone.h"
#include "engine/scene/PckSprite.h"

#include <algorithm>

namespace {
constexpr int EVERY_MOUSE_EVENT = InputZoneFlags::MOVE | InputZoneFlags::ENTER | InputZoneFlags::LEAVE |
                                  InputZoneFlags::LEFT_DOWN | InputZoneFlags::LEFT_UP |
                                  InputZoneFlags::RIGHT_DOWN | InputZoneFlags::RIGHT_UP |
                                  InputZoneFlags::LEFT_DOUBLE | InputZoneFlags::RIGHT_DOUBLE;
}

SplashSpoiler::SplashSpoiler(Pck* picture, int layer, int slot) {
    slot = std::clamp(slot, 0, 3);
    PckSprite* sprite = GetSprite();
    sprite->SetLayer(layer);
    sprite->SetAlpha(0);
    sprite->SetPck(picture, 0);
    sprite->SetPos(SLOT_X[slot] - FrameWidth(picture) / 2, SLOT_Y[slot] - FrameHeight(picture) / 2);
    sprite->SetCenteredScaling(true);
    sprite->SetScale(0.8f, 0.8f);
    sprite->SetInputZone(EVERY_MOUSE_EVENT | InputZoneFlags::OPAQUE, this, 0);
    // Step comes last, once the sprite has its picture, place and scale.
    Step();
}

int SplashSpoiler::OnMouse(int, int) { return 1; }

void SplashSpoiler::Phase1() {
    // One signal is counted for the one Drive call, although the Dual runs two commands.
    pendingSignals += 1;
    Drive(GetSlideShow(), new SSC_Dual(Timed<SSC_ScaleFromTo>(10, 0.8, 0.9), Timed<SSC_Appear>(10)));
}

void SplashSpoiler::Phase3() {
    pendingSignals += 1;
    Drive(GetSlideShow(), Timed<SSC_ScaleFromTo>(50, 0.9, 1.1));
}

void SplashSpoiler::Phase4() {
    pendingSignals += 1;
    Drive(GetSlideShow(), new SSC_Dual(Timed<SSC_ScaleFromTo>(70, 1.1, 1.3), Timed<SSC_Dissapear>(70)));
}

void SplashSpoiler::Finish() { Notify(0, 0, 0); }
