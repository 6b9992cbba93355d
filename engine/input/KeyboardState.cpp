/*
 * Storage for the shared key table, zeroed so every key starts up.
 */
#include "engine/input/KeyboardState.h"

uint8_t KeyboardState[256] = {};
