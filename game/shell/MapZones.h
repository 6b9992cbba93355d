#pragma once
// The map file ([Game] "IniMap"): one flag centre per episode zone. Section "Zone-%d" number i
// describes zone i + 1; [Map] "countZones" says how many there are and is never written.

#include <cstdint>
#include <vector>

// More zones than this are neither shown nor written back: each one costs sprites, and the
// sprite chain has a hard limit.
inline constexpr int MAX_MAP_ZONES = 99;
// Flag centres beyond this are clamped: far enough off screen for any edit, small enough
// that picture and glow offsets never overflow.
inline constexpr int MAX_MAP_COORDINATE = 100000;

struct MapZone {
    int32_t zone = 0;
    int32_t flagX = 0;
    int32_t flagY = 0;
    bool operator==(const MapZone&) const = default;
};

// Appends the file's zones. False when a file cannot be selected; the zones read so far stay.
// The main settings file is current again afterwards, on every path.
bool LoadMapZones(std::vector<MapZone>& zones);
// Writes "FlagX" and "FlagY" of every zone into its section.
bool SaveMapZones(const std::vector<MapZone>& zones);
