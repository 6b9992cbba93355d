/*
 * Builds a 0..100 slider from two slide shows and two buttons, and turns pointer and button input
 * into one value. A press on the knob starts a drag, Tick then reads the global mouse position
 * until the button is up, and the two buttons send tagged messages. Both paths end in SetValue,
 * which clamps, places the knob and notifies the listener. Knob placement and drag arithmetic
 * share trackX and range, so these two must change together.
 */
#include "engine/ui/Slider.h"

#include "engine/anim/SSC_SetPck.h"
#include "engine/anim/SlideShow.h"
#include "engine/input/InputMessageHook.h"
#include "engine/input/InputZone.h"
#include "engine/scene/Pck.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <cassert>

namespace {

int FrameWidth(Pck* pack) { return pack ? pack->GetFrameWidth(0) : 0; }
int FrameHeight(Pck* pack) { return pack ? pack->GetFrameHeight(0) : 0; }

}  // namespace

Slider::Slider(Pck* knobPck, Pck* trackPck, Pck* plusPck, Pck* minusPck, int x, int y, int, int layer)
    : knobPack(knobPck) {
    SlideShow* knobShow = knob.CreateSlideShow(this, 0);
    SlideShow* trackShow = track.CreateSlideShow(nullptr, 0);

    knobShow->Add(new SSC_SetPck(knobPck, 0));
    Sprite* knobSprite = knobShow->GetSprite();
    knobSprite->SetPos(x, y - FrameHeight(knobPck) / 2);
    knobSprite->SetLayer(layer + 1);
    knobSprite->SetInputZone(BUTTON_ZONE_FLAGS, this, 0);

    trackShow->Add(new SSC_SetPck(trackPck, 0));
    Sprite* trackSprite = trackShow->GetSprite();
    trackSprite->SetPos(x, y - FrameHeight(trackPck) / 2);
    trackSprite->SetLayer(layer - 1);
    trackSprite->SetInputZone(SLIDER_TRACK_ZONE_FLAGS, this, 0);

    int trackWidth = FrameWidth(trackPck);
    plus = new Button(plusPck, layer);
    // Each button overlaps its end of the track by 10 pixels: with x 100 and a track 200 wide,
    // plus starts at 290.
    plus->GetSprite()->SetPos(x + trackWidth - 10, y - FrameHeight(plusPck) / 2);
    plus->SetListener(this, 1);
    minus = new Button(minusPck, layer);
    minus->GetSprite()->SetPos(x - FrameWidth(minusPck) + 10, y - FrameHeight(minusPck) / 2);
    minus->SetListener(this, 2);

    range = trackWidth - FrameWidth(knobPck);
    // The drag divides by the range: a track no wider than its knob is a broken picture set.
    assert(range > 0 && "a slider's track must be wider than its knob");
    // The knob already stands at x, the place for value 0, so no SetValue call or report is needed
    // here.
    value = 0;
    trackX = x;
    knobY = y - FrameHeight(knobPck) / 2;
    halfKnob = FrameWidth(knobPck) / 2;
    dragging = false;
    UpdateHover();
}

Slider::~Slider() {
    if (plus) plus->Kill();
    if (minus) minus->Kill();
    // Both sprites' input zones were given this slider as their receiver, so they go before the
    // holders are released.
    for (ActorHolder* holder : {&knob, &track})
        if (SlideShow* show = holder->As<SlideShow>()) show->GetSprite()->RemoveInputZone();
    track.Release();
    knob.Release();
}

int Slider::OnMouse(int event, int) {
    switch (event) {
    case InputZoneFlags::ENTER:
    case InputZoneFlags::LEAVE:
        UpdateHover();
        break;
    case InputZoneFlags::LEFT_DOWN: {
        Sprite* knobSprite = GetSprite();
        // The track's zone reports here with the same index, so only this test keeps a press on
        // the bare track from starting a drag.
        if (enabled && knobSprite && knobSprite->IsMouseOver()) {
            SetLook(LOOK_HOVER);
            PlayClickSound();
            dragging = true;
        }
        break;
    }
    case InputZoneFlags::LEFT_UP:
        if (dragging) {
            SetLook(LOOK_NORMAL);
            PlayClickSound();
            Notify(0, 0, 0);
        }
        dragging = false;
        break;
    default:
        break;
    }
    return 1;
}

void Slider::Tick() {
    if (!enabled || !dragging) return;
    if (!MousePosition.leftButton) {
        // Released away from the slider: no release event reaches it, so the drag ends
        // here, and the knob must not keep its held look.
        dragging = false;
        SetLook(LOOK_NORMAL);
    }
    int v = 0;
    // AdjustTrack can shrink the range to zero or below, where the clamp bounds would cross and
    // the division fail; the value is then 0.
    if (range > 0) {
        // Taking off halfKnob keeps the knob's centre under the pointer. With range 150 and d 100,
        // v is 66 and SetValue puts the knob 99 pixels along.
        int d = std::clamp(MousePosition.x - halfKnob - trackX, 0, range);
        v = d * 100 / range;
    }
    SetValue(v);
}

int Slider::OnMessage(int senderTag, int, int, int) {
    if (senderTag == 1) SetValue(value + 10);
    else if (senderTag == 2) SetValue(value - 10);
    return 1;
}

Sprite* Slider::GetSprite() { return SlideShow::SpriteOf(knob); }

Sprite* Slider::GetTrackSprite() { return SlideShow::SpriteOf(track); }

void Slider::SetLook(int look) {
    if (SlideShow* show = knob.As<SlideShow>()) show->Add(new SSC_SetPck(knobPack, look == LOOK_NORMAL ? 0 : 1));
}

void Slider::SetValue(int v) {
    value = std::clamp(v, 0, 100);
    if (Sprite* knobSprite = GetSprite()) knobSprite->SetPos(value * range / 100 + trackX, knobY);
    // Reports even when the value is unchanged, so a knob held still reports on every tick.
    Notify(0, 0, 0);
}

void Slider::AdjustTrack(int left, int right) {
    trackX += left;
    range -= left + right;
    UpdateHover();
}

void Slider::MoveTrackY(int dy) {
    knobY += dy;
    UpdateHover();
}

void Slider::MoveMinusButton(int dx, int dy) {
    if (Sprite* s = minus ? minus->GetSprite() : nullptr) s->SetPos(s->GetX() + dx, s->GetY() + dy);
}

void Slider::MovePlusButton(int dx, int dy) {
    if (Sprite* s = plus ? plus->GetSprite() : nullptr) s->SetPos(s->GetX() + dx, s->GetY() + dy);
}
