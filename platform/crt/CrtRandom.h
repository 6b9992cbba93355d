#pragma once
// The C runtime's linear congruential generator, reproduced exactly so that every random
// draw of the game (ball colours, effects, shakes) comes out as on the original runtime.
// Never the C library's rand(), whose sequence differs between systems.

#include <cstdint>

namespace crt {

inline constexpr int RAND_MAX_VALUE = 0x7fff;

void srand(uint32_t seed);
// next state = state * 214013 + 2531011 (mod 2^32); result = (state >> 16) & 0x7fff
int rand();
uint32_t GetRandState();

}  // namespace crt
