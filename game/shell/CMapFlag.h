#pragma once
// One zone's flag on the episode map, centred on the zone's point: green for a finished
// episode, the glowing position flag for the next one, red for those still to come. It takes
// no part once placed; its opaque zone only keeps clicks from the map beneath.

#include "engine/scene/Actor.h"
#include "engine/scene/PckSprite.h"

class CFlare;

class CMapFlag : public Actor {
public:
    static constexpr int FLAG_LAYER = 606;
    static constexpr int GLOW_LAYER = 605;
    static constexpr int GLOW_COPIES = 2;

    // Which flag it is follows the profile's LastEpisode at the time it is made.
    CMapFlag(int zone, int x, int y);
    ~CMapFlag() override;

    int OnMouse(int eventCode, int zoneValue) override { return 1; }

    int GetZone() const { return zone; }
    // The centre it was made with.
    int GetX() const { return x; }
    int GetY() const { return y; }
    PckSprite& Picture() { return picture; }
    CFlare* Flare() const { return flare; }

private:
    PckSprite picture;
    CFlare* flare = nullptr;
    int zone = 0;
    int x = 0;
    int y = 0;
};
