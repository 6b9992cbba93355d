#pragma once
// One episode of the levels file: how many levels it has, its background set and its music.

#include <cstdint>

inline constexpr int MAX_EPISODES = 99;
inline constexpr int MAX_LEVELS = 99;
// Background and decoration sets 0..6 exist (one picture, leaf and eye table each).
inline constexpr int BACKGROUND_SETS = 7;

struct EpisodeDesc {
    uint8_t levelmax = 1;
    uint8_t fonno = 0;
    int32_t music = 1;

    // Section "episode%d" of the current settings file.
    void Read(int episode);
};
