#pragma once
// The ball narrows to nothing, as if turned edge-on.

#include "game/field/FieldObjectCmd.h"

class OC_TurnAround : public FieldObjectCmd {
public:
    explicit OC_TurnAround(int ticks) : ticks(ticks) {}

    int ticks;

protected:
    void OnRun() override;
};
