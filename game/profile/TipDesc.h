#pragma once
// The layout and text of one pop-up tip, from a "Tip%d" section of the main settings file.

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int MAX_TIP_TEXT_LINES = 15;
// The largest tile frame that still fits the 800 by 600 screen: (w + 2) x 25 by (h + 2) x 25.
inline constexpr int MAX_TIP_COLUMNS = 30;
inline constexpr int MAX_TIP_ROWS = 22;

struct TipColor {
    uint8_t r = 255, g = 255, b = 255;
    bool operator==(const TipColor&) const = default;
};

struct TipDesc {
    int32_t x = 0, y = 0;
    int32_t w = 4, h = 4;
    int32_t avatar = 0;
    int32_t buttontype = 0;
    int32_t fonttype = 0;
    std::vector<std::string> lines;
    std::vector<TipColor> colours;

    // Section "Tip%d" of the current settings file.
    void Load(int tip);
};
