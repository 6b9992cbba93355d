#pragma once
// Moves the ball and its effects to another base layer.

#include "game/field/FieldObjectCmd.h"

class OC_SetLayer : public FieldObjectCmd {
public:
    explicit OC_SetLayer(int layer) : layer(layer) {}

    int layer;

protected:
    void OnRun() override;
};
