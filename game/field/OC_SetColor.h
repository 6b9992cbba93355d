#pragma once
// Gives the ball a colour (its picture and layer follow).

#include "game/field/FieldObjectCmd.h"

class OC_SetColor : public FieldObjectCmd {
public:
    explicit OC_SetColor(int colour) : colour(colour) {}

    int colour;

protected:
    void OnRun() override;
};
