#pragma once
// Shows the ball face down (the bonus level's marker picture).

#include "game/field/FieldObjectCmd.h"

class OC_HidePuzzle : public FieldObjectCmd {
public:
    OC_HidePuzzle() = default;

protected:
    void OnRun() override;
};
