#pragma once
// The ball widens back from edge-on, with the turn effect.

#include "game/field/FieldObjectCmd.h"

class OC_TurnAroundBack : public FieldObjectCmd {
public:
    explicit OC_TurnAroundBack(int ticks) : ticks(ticks) {}

    int ticks;

protected:
    void OnRun() override;
};
