#pragma once
// A bonus effect flies from the source cell to the ball while the ball glows.

#include "game/field/FieldObjectCmd.h"
#include "game/field/CellPos.h"

class OC_StartFlyerAndOther : public FieldObjectCmd {
public:
    OC_StartFlyerAndOther(int ticks, CellPos source, int bonus) : ticks(ticks), source(source), bonus(bonus) {}

    int ticks;
    CellPos source;
    int bonus;

protected:
    void OnRun() override;
};
