// Arbitrary map files through the zone reader and the episode map, and arbitrary tip sections
// through both forms of the tip pop-up. The input is split at its first zero byte: the map
// file, then the body of [Tip7] in the main settings file (which also gives the level-start
// message its lines). Nothing may crash, leave another file current, pass the sprite limit or
// outlive its owner.
#include "FuzzData.h"
#include "engine/app/Settings.h"
#include "engine/input/InputZone.h"
#include "engine/render/Gfx.h"
#include "engine/scene/Actor.h"
#include "engine/scene/LogicTick.h"
#include "engine/scene/Pck.h"
#include "engine/scene/SpriteChain.h"
#include "game/profile/MainSettings.h"
#include "game/profile/Profile.h"
#include "game/shell/CMap.h"
#include "game/shell/MapZones.h"
#include "game/shell/TileFrame.h"
#include "game/shell/ToolTip.h"
#include "platform/gfx/GfxDriver.h"
#include "platform/win/IniFile.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using fuzz::Check;
using fuzz::WriteFile;



bool MainIsCurrent() {
    std::string path = MAIN_INI_FILE;
    MakeDataPath(path);
    return CurrentIniFile == path;
}

void Sweep() {
    DeleteDeadActors();
    DeleteDeadActors();
}

// A pop-up's tiles, lines and parts stay inside what the screen can hold.
void CheckTip(ToolTip* tip) {
    Check(tip->Frame()->Sprites().size() == size_t(2 * tip->GetWidth() / TileFrame::TILE + 2 * tip->GetHeight() / TileFrame::TILE - 3));
    Check(tip->Lines().size() <= MAX_TIP_TEXT_LINES);
    Check(tip->GetTextOffset() >= 0);
    Check(SpriteChain::Count() < MAX_SPRITES);
}

// Ticks the pop-up through a close until it reports; it must report exactly once.
void RunTip(ToolTip* tip, Actor* owner, const uint8_t* data, size_t size) {
    CheckTip(tip);
    for (size_t i = 0; i + 1 < size && i < 8; i += 2) tip->PlaceBeside(data[i] * 4 - 100, data[i + 1] * 3 - 100);
    CheckTip(tip);
    TickActors();
    tip->OnMouse(InputZoneFlags::RIGHT_UP, 0);
    tip->OnMessage(size % 3, 0, 4, 0);
    for (int t = 0; t < 60 && !tip->HasReported(); ++t) TickActors();
    Check(tip->HasReported());
    Check(tip->GetResult() >= 0 && tip->GetResult() <= 2);
    tip->OnMessage(1, 0, 4, 0);
    tip->OnMouse(InputZoneFlags::RIGHT_UP, 0);
    Sweep();
    (void)owner;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::MakeDataFolder("fuzz_map_tips");
    fuzz::StartNullEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t split = 0;
    while (split < size && data[split] != 0) ++split;
    const std::string mapText(reinterpret_cast<const char*>(data), split);
    const std::string tipText = split < size ? std::string(reinterpret_cast<const char*>(data) + split + 1, size - split - 1) : "";
    WriteFile("zell_map.ini", mapText);
    WriteFile(MAIN_INI_FILE, "[Game]\nIniMap=zell_map.ini\n[Tip7]\n" + tipText);
    platform::ForgetIniCache();
    Check(SelectIniFile(MAIN_INI_FILE, false));

    Profile& p = Profile::Instance();
    p.LastEpisode = static_cast<uint8_t>(size);
    auto* owner = new Actor;

    // The map file alone, then the map over it.
    std::vector<MapZone> zones;
    LoadMapZones(zones);
    Check(MainIsCurrent());
    Check(zones.size() <= size_t(MAX_MAP_ZONES));
    for (size_t i = 0; i < zones.size(); ++i) {
        Check(zones[i].zone == static_cast<int>(i) + 1);
        Check(std::abs(zones[i].flagX) <= MAX_MAP_COORDINATE && std::abs(zones[i].flagY) <= MAX_MAP_COORDINATE);
    }
    {
        auto* map = new CMap;
        map->SetListener(owner, 0);
        Check(map->Flags().size() == map->Zones().size());
        Check(SpriteChain::Count() < MAX_SPRITES);
        TickActors();
        map->OnMessage(CMap::CLOSE_TAG, 0, 4, 0);
        Check(map->IsClosed() && map->IsDead());
        map->OnMessage(CMap::CLOSE_TAG, 0, 4, 0);
        Check(MainIsCurrent());
        Sweep();
        // What the map wrote back reads as what it read.
        std::vector<MapZone> again;
        LoadMapZones(again);
        Check(again == zones);
    }

    // The tip, centred and beside a point from the input.
    Check(SelectIniFile(MAIN_INI_FILE, false));
    int x = size > 2 ? data[size - 1] * 4 - 100 : -1;
    int y = size > 2 ? data[size - 2] * 3 - 100 : -1;
    for (int form = 0; form < 3; ++form) {
        ToolTip* tip = nullptr;
        if (form == 0) {
            tip = new ToolTip(1000, 7, -1, -1);
        } else if (form == 1) {
            tip = new ToolTip(1000, 7, x, y);
        } else {
            // The level-start message from the same lines.
            const TipDesc& desc = p.TipDesc;
            LevelDesc& level = p.LevelDesc;
            level.tiplines = static_cast<uint8_t>(std::min<size_t>(desc.lines.size(), MAX_TIP_LINES));
            for (int i = 0; i < level.tiplines; ++i) level.tipstring[i] = desc.lines[i];
            level.tipavatar = static_cast<uint8_t>(desc.avatar);
            tip = new ToolTip(520);
        }
        tip->SetListener(owner, 0);
        RunTip(tip, owner, data, size);
    }
    Check(MainIsCurrent());

    owner->Kill();
    Sweep();
    MergePendingActors();
    Check(GetActorCount() == 0);
    return 0;
}
