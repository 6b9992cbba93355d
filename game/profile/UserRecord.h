#pragma once
// The current user's settings and progress, as the users file's [User%d] section holds them.

#include "game/profile/LevelDesc.h"

#include <array>
#include <cstdint>

inline constexpr int BONUS_SLOTS = 3;
// Kinds 1..18 can be placed into a slot; 0 is an empty slot.
inline constexpr int MAX_SLOT_BONUS = 18;
inline constexpr int TIP_COUNT = 14;
inline constexpr int START_LIVES = 3;
inline constexpr int MAX_LIVES = 99;
inline constexpr int MAX_VOLUME = 100;

struct UserRecord {
    int32_t MusicVolume = MAX_VOLUME;
    int32_t SoundFXVolume = MAX_VOLUME;
    int32_t ShowHints = 1;
    int32_t TimerEnabled = 1;
    int32_t StatsEnabled = 1;
    int32_t LastScore = 0;
    int32_t LastResetScore = 0;
    int32_t ResetMoney = 0;
    int32_t Money = 0;
    int32_t Lifes = START_LIVES;
    std::array<int32_t, BONUS_SLOTS> UserBonusSelected{};
    // Entry i is 1 when bonus kind i + 1 is unlocked.
    std::array<int32_t, BONUS_KINDS> UserBonusesUnlocked{};
    std::array<int32_t, TIP_COUNT> TipsStatus{};
    int32_t GameSession = 0;
    // 0 level start, 1 playing, 2 level-won pop-up, 3 statistics screen, 4 map.
    int32_t LevelSession = 0;

    bool operator==(const UserRecord&) const = default;
};
