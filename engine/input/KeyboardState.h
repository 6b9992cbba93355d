#pragma once
// The polled keyboard: 256 bytes in DirectInput scan codes, bit 0x80 set while a key is down.

#include "platform/win/ScanCodes.h"

#include <cstdint>

extern uint8_t KeyboardState[256];
