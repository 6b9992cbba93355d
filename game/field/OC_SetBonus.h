#pragma once
// Gives the ball a bonus (its mark follows).

#include "game/field/FieldObjectCmd.h"

class OC_SetBonus : public FieldObjectCmd {
public:
    explicit OC_SetBonus(int bonus) : bonus(bonus) {}

    int bonus;

protected:
    void OnRun() override;
};
