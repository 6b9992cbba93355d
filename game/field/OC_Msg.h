#pragma once
// The ball reports the code to its owner, once its picture is idle.

#include "game/field/FieldObjectCmd.h"

class OC_Msg : public FieldObjectCmd {
public:
    explicit OC_Msg(int code) : code(code) {}

    int code;

protected:
    void OnRun() override;
};
