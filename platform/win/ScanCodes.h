#pragma once
// DirectInput keyboard scan codes (the PC set-1 codes, 0x80 added for the extended keys) and
// their mapping from SDL's scancodes.

#include <cstdint>

inline constexpr int DIK_ESCAPE = 0x01;
inline constexpr int DIK_1 = 0x02;
inline constexpr int DIK_0 = 0x0B;
inline constexpr int DIK_BACK = 0x0E;
inline constexpr int DIK_TAB = 0x0F;
inline constexpr int DIK_Q = 0x10;
inline constexpr int DIK_RETURN = 0x1C;
inline constexpr int DIK_LCONTROL = 0x1D;
inline constexpr int DIK_A = 0x1E;
inline constexpr int DIK_LSHIFT = 0x2A;
inline constexpr int DIK_Z = 0x2C;
inline constexpr int DIK_RSHIFT = 0x36;
inline constexpr int DIK_LMENU = 0x38;
inline constexpr int DIK_SPACE = 0x39;
inline constexpr int DIK_F1 = 0x3B;
inline constexpr int DIK_F11 = 0x57;
inline constexpr int DIK_F12 = 0x58;
inline constexpr int DIK_NUMPADENTER = 0x9C;
inline constexpr int DIK_RCONTROL = 0x9D;
inline constexpr int DIK_RMENU = 0xB8;
inline constexpr int DIK_HOME = 0xC7;
inline constexpr int DIK_UP = 0xC8;
inline constexpr int DIK_LEFT = 0xCB;
inline constexpr int DIK_RIGHT = 0xCD;
inline constexpr int DIK_END = 0xCF;
inline constexpr int DIK_DOWN = 0xD0;
inline constexpr int DIK_DELETE = 0xD3;

namespace platform {

// 0 for a key the standard keyboard layout does not have.
int DikFromSdlScancode(int sdlScancode);

}  // namespace platform
