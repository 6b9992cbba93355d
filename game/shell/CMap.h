#pragma once
// The episode map between two episodes: the map picture, one flag per zone of the map file
// and a close button. Closing writes the zones back, reports (0, 0, 0) once and goes.

#include "engine/scene/Actor.h"
#include "engine/scene/PckSprite.h"
#include "game/shell/MapZones.h"

#include <vector>

class Button;
class CMapFlag;

class CMap : public Actor {
public:
    static constexpr int MAP_LAYER = 602;
    static constexpr int BUTTON_LAYER = 603;
    static constexpr int CLOSE_TAG = 9;

    CMap();
    ~CMap() override;

    void Tick() override {}
    // Only the close button (child 9) closes the map.
    int OnMessage(int senderTag, int a, int code, int value) override;

    PckSprite& Picture() { return picture; }
    Button* CloseButton() const { return closeButton; }
    const std::vector<CMapFlag*>& Flags() const { return flags; }
    const std::vector<MapZone>& Zones() const { return zones; }
    bool IsClosed() const { return closed; }

private:
    PckSprite picture;
    Button* closeButton = nullptr;
    std::vector<CMapFlag*> flags;
    std::vector<MapZone> zones;
    // Later clicks of the closing frame neither save nor report again.
    bool closed = false;
};
