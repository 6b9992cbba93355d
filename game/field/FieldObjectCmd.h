#pragma once
// Base of the field-object commands (OC_*): one step of a ball's animation sequence. When its
// turn comes in the ball's command queue, its OnRun calls one builder of the ball and, for a
// result of 2 ticks or more, pushes a wait of that length onto its own queue, so the command
// holds the ball's queue for as long as the animation runs. The builder's animations are made
// before that wait, so in the last tick the picture ends first and a report queued behind the
// command finds it idle. A result below 2 holds nothing.

#include "engine/anim/SSC_Complex.h"

class FieldObject;

class FieldObjectCmd : public SSC_Complex {
public:
    FieldObjectCmd() = default;

    // Set by FieldObject::AddCommand before the command is queued.
    void SetBall(FieldObject* object) { ball = object; }
    FieldObject* GetBall() const { return ball; }

protected:
    // Pushes SSC_Wait (ticks) when ticks >= 2.
    void Hold(int ticks);

    FieldObject* ball = nullptr;
};
