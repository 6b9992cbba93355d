#pragma once
// A value slider: a knob on a track with a plus and a minus button, value 0..100. The knob is
// dragged with the left button (the value follows the pointer every tick); plus and minus
// step by 10. Every change reports (0, 0, 0), and so does the release that ends a drag.

#include "engine/scene/ActorHolder.h"
#include "engine/ui/AbstractButton.h"

class Button;
class Pck;

// A track asks for left press and release and is opaque, so clicks on it go no further.
inline constexpr int SLIDER_TRACK_ZONE_FLAGS = 0x418;

class Slider : public AbstractButton {
public:
    // The track's left edge is at x and both are centred on y. The sixth argument is unused.
    Slider(Pck* knob, Pck* track, Pck* plus, Pck* minus, int x, int y, int unused, int layer);
    ~Slider() override;

    int OnMouse(int event, int value) override;
    void Tick() override;
    // Plus (tag 1) and minus (tag 2) step the value.
    int OnMessage(int senderTag, int a, int code, int value) override;
    Sprite* GetSprite() override;
    // Knob frame 0 for the normal look, frame 1 for any other.
    void SetLook(int look) override;

    // Clamped to 0..100; places the knob and reports.
    void SetValue(int value);
    int GetValue() const { return value; }
    // Keeps the knob off the track's end caps; the knob moves at the next SetValue.
    void AdjustTrack(int left, int right);
    void MoveTrackY(int dy);
    void MoveMinusButton(int dx, int dy);
    void MovePlusButton(int dx, int dy);

    bool IsDragging() const { return dragging; }
    int GetRange() const { return range; }
    Sprite* GetTrackSprite();
    Button* GetPlusButton() const { return plus; }
    Button* GetMinusButton() const { return minus; }

private:
    Pck* knobPack;
    ActorHolder knob;
    ActorHolder track;
    Button* plus = nullptr;
    Button* minus = nullptr;
    int value = 0;
    int trackX = 0;
    int knobY = 0;
    int range = 0;
    int halfKnob = 0;
    bool dragging = false;
};
