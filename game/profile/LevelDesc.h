#pragma once
// One level of the levels file: field size, colours, time, tip, effects, bonuses and layout.

#include <array>
#include <cstdint>
#include <string>

inline constexpr int MAX_FIELD_ROWS = 18;
// Ordinary ball colours; colour 8 is the special ball, which only a layout places.
inline constexpr int MAX_BALL_COLORS = 8;
inline constexpr int MAX_LEVEL_SECONDS = 3600;
inline constexpr int FULL_SCALE = 64;
inline constexpr int MAX_TIP_LINES = 4;
inline constexpr int BONUS_KINDS = 21;
inline constexpr int COLOR_SCHEME_SIZE = 9;
inline constexpr int PLATE_SCHEME_SIZE = 5;

struct LevelDesc {
    uint8_t rows = 3;
    uint8_t colors = 2;
    int32_t timer = 0;
    uint8_t tiplines = 0;
    std::array<std::string, MAX_TIP_LINES> tipstring;
    uint8_t tipavatar = 0;
    uint8_t fxenabled = 0;
    std::string fxname;
    std::string ambientsound;
    int32_t hintmove = 0;
    // Grows while levels are loaded one after another: an entry keeps the larger of what it held
    // and what the next level gives.
    std::array<int32_t, BONUS_KINDS> bonusunlocked{};
    std::string LevelScheme;
    int32_t scalefactor = FULL_SCALE;
    std::array<int32_t, COLOR_SCHEME_SIZE> colorscheme{0, 1, 2, 3, 4, 5, 6, 7, 8};
    std::array<int32_t, PLATE_SCHEME_SIZE> platescheme{0, 1, 2, 3, 4};
    int32_t isbonuslvl = 0;

    // Section "level%d-%d" of the current settings file.
    void Read(int episode, int level);
};
