#pragma once
// The polled keyboard: 256 bytes in DirectInput scan codes, bit 0x80 set while a key is down.

#include <cstdint>

inline constexpr int DIK_LSHIFT = 0x2A;
inline constexpr int DIK_RSHIFT = 0x36;

extern uint8_t KeyboardState[256];
