#include "game/shell/CMap.h"

#include "engine/ui/Button.h"
#include "game/pictures/ButtonPictures.h"
#include "game/pictures/Pictures.h"
#include "game/shell/CMapFlag.h"

namespace {
// Left release, opaque: clicks on the map reach nothing beneath it.
constexpr int MAP_ZONE_FLAGS = 0x410;
constexpr int BUTTON_X = 613, BUTTON_Y = 512;
}  // namespace

CMap::CMap() {
    picture.SetPck(GetPicMap(), 0);
    picture.SetLayer(MAP_LAYER);
    picture.SetInputZone(MAP_ZONE_FLAGS, this, 0);
    closeButton = new Button(GetPicButton(ButtonPictures::U_OK), BUTTON_X, BUTTON_Y, BUTTON_LAYER);
    closeButton->SetListener(this, CLOSE_TAG);
    closeButton->SetClickSound("button_click");
    closeButton->SetHoverSound("button_point");
    LoadMapZones(zones);
    flags.reserve(zones.size());
    for (const MapZone& z : zones) flags.push_back(new CMapFlag(z.zone, z.flagX, z.flagY));
}

CMap::~CMap() {
    if (closeButton) closeButton->Kill();
    for (CMapFlag* flag : flags) flag->Kill();
}

int CMap::OnMessage(int senderTag, int, int, int) {
    if (senderTag != CLOSE_TAG || closed) return 1;
    closed = true;
    // The stored centres, not the pictures' top-left corners: the file keeps what it held.
    for (size_t i = 0; i < flags.size() && i < zones.size(); ++i) {
        zones[i].flagX = flags[i]->GetX();
        zones[i].flagY = flags[i]->GetY();
    }
    SaveMapZones(zones);
    Notify(0, 0, 0);
    Kill();
    return 1;
}
