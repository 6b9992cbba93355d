#pragma once
// Shakes the whole view: every step moves it by a random offset and turns it by a random
// angle about the screen centre, each in -amplitude .. 0.98 * amplitude in steps of a fiftieth
// of the amplitude. Three draws of the runtime generator per step: angle, x, y. The last
// step leaves the view shaken; owners queue SSC_DeShakeScreen after it. The target is not used.

#include "engine/anim/SlideShowLongCommand.h"

class SSC_ShakeScreen : public SlideShowLongCommand {
public:
    SSC_ShakeScreen(float offsetAmplitude, float angleAmplitude)
        : offsetAmplitude(offsetAmplitude), angleAmplitude(angleAmplitude) {}

    float offsetAmplitude;
    float angleAmplitude;

protected:
    void Step(int i, int n) override;
};
