#pragma once
// Rocks a picture once about a point 5 pixels below the middle of its top edge: angle
// sin(2 pi t) * factor * amplitude + base angle, back at the base angle at the last step.
// The pivot is set only on a picture sprite that shows a pack; on another target the swing
// turns about whatever centre it already has.

#include "engine/anim/SlideShowLongCommand.h"

class SSC_Pokachivanie : public SlideShowLongCommand {
public:
    SSC_Pokachivanie(int factor, float amplitude) : factor(factor), amplitude(amplitude) {}

    int factor;
    float amplitude;
    float baseAngle = 0.0f;

protected:
    void OnStart() override;
    void Step(int i, int n) override;
};
