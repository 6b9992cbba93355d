/*
 * Picks a flag picture by comparing the zone with the last finished episode and centres it on the
 * given point. Only the next episode's flag also owns a running flare, which is killed along with
 * it.
 */
#include "game/shell/CMapFlag.h"

#include "engine/scene/Pck.h"
#include "game/effects/CFlare.h"
#include "game/pictures/Pictures.h"
#include "game/profile/Profile.h"

namespace {
// Every mouse event, opaque.
constexpr int FLAG_ZONE_FLAGS = 0x5FF;
// The next episode's glow: brighter and larger than a flare's defaults.
constexpr float GLOW_ALPHA_MAX = 255.0f;
constexpr float GLOW_ALPHA_MIN = 196.0f;
constexpr float GLOW_SCALE_MAX = 2.0f;
constexpr float GLOW_SCALE_MIN = 1.5f;

int HalfWidth(Pck* pack) { return pack ? pack->GetFrameWidth(0) / 2 : 0; }
int HalfHeight(Pck* pack) { return pack ? pack->GetFrameHeight(0) / 2 : 0; }
}  // namespace

// With LastEpisode at 3, zones up to 3 are green, zone 4 glows and zones from 5 are red. The x and
// y fields keep the centre, which the map writes back to its file on closing.
CMapFlag::CMapFlag(int zone, int x, int y) : zone(zone), x(x), y(y) {
    const int finished = Profile::Instance().LastEpisode;
    Pck* pack = nullptr;
    if (zone <= finished) {
        pack = GetPicMapFlagGreen();
    } else if (zone == finished + 1) {
        pack = GetPicMapFlagPos();
        Pck* glow = GetPicPanelInfoGlow();
        flare = new CFlare;
        flare->Create(GLOW_COPIES, glow, GLOW_LAYER);
        flare->params.alphaMax = GLOW_ALPHA_MAX;
        flare->params.alphaMin = GLOW_ALPHA_MIN;
        flare->params.scaleMax = GLOW_SCALE_MAX;
        flare->params.scaleMinRunning = GLOW_SCALE_MIN;
        // The glow is centred by its own size, since its picture need not match the flag's.
        flare->SetPosition(x - HalfWidth(glow), y - HalfHeight(glow));
        flare->Start();
    } else {
        pack = GetPicMapFlagRed();
    }
    picture.SetLayer(FLAG_LAYER);
    picture.SetCenteredScaling(true);
    picture.SetPck(pack, 0);
    picture.SetInputZone(FLAG_ZONE_FLAGS, this, 0);
    picture.SetPos(x - HalfWidth(pack), y - HalfHeight(pack));
}

CMapFlag::~CMapFlag() {
    if (flare) flare->Kill();
}
