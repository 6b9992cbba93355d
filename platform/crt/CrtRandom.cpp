/*
 * One global state, initially 1, serves all callers: srand replaces it and rand advances it.
 */
#include "platform/crt/CrtRandom.h"

namespace crt {

namespace {
uint32_t state = 1;
}

void srand(uint32_t seed) { state = seed; }

int rand() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7fff);
}

uint32_t GetRandState() { return state; }

}  // namespace crt
