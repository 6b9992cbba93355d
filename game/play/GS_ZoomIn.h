#pragma once
// The finale zoom: the whole view zooms in on a cell while the game slows to a quarter of its
// speed, pans back to the centre and zooms out, 245 ticks of commands in all. Nobody keeps a
// pointer to it: it kills itself at the end of its queue, and its destructor puts the tick
// rate back to what it was at construction, whenever it runs.

#include "engine/scene/Actor.h"
#include "engine/scene/ActorHolder.h"
#include "game/field/CellPos.h"

#include <cstdint>

class SlideShow;

class GS_ZoomIn : public Actor {
public:
    explicit GS_ZoomIn(CellPos cell);
    ~GS_ZoomIn() override;

    int OnMessage(int senderTag, int a, int code, int value) override;

    SlideShow* GetShow() const;
    int GetRate() const { return rate_; }

    // Ticks of each step: zoom in and slow down, speed up, pan, zoom out.
    static constexpr int ZOOM_IN_TICKS = 40;
    static constexpr int SPEED_UP_TICKS = 5;
    static constexpr int PAN_TICKS = 80;
    static constexpr int ZOOM_OUT_TICKS = 120;

private:
    ActorHolder show_;
    int32_t rate_ = 0;
};
