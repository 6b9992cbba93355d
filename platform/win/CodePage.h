#pragma once
// Windows-1252, the single-byte code page of the fonts and of every text file the game reads.
// Nothing here depends on the machine's locale.

#include "platform/win/WinTypes.h"

#include <cstdint>

inline constexpr UINT CP_ACP = 0;  // here always Windows-1252
inline constexpr UINT CP_1252 = 1252;
inline constexpr DWORD WC_COMPOSITECHECK = 0x00000200;
inline constexpr DWORD WC_DISCARDNS = 0x00000010;
inline constexpr DWORD WC_DEFAULTCHAR = 0x00000040;

// Converts UTF-16 units to Windows-1252 bytes; unmappable characters become the default
// character. With WC_COMPOSITECHECK a base letter followed by a combining mark becomes the
// precomposed letter when the code page has it; WC_DISCARDNS then drops the marks that did
// not compose. A length of -1 converts up to and including the terminating zero.
// Returns the number of bytes written (or needed, when outSize is 0).
int WideCharToMultiByte(UINT codePage, DWORD flags, const char16_t* wide, int wideLength, char* out, int outSize,
                        const char* defaultChar, BOOL* usedDefault);

namespace platform {

// The byte for a Unicode code point, or -1 when Windows-1252 has no such character.
int UnicodeTo1252(uint32_t codePoint);
uint32_t Cp1252ToUnicode(uint8_t byte);
// Letters and digits of Windows-1252, the accented letters above 127 included
// (what isalnum answers in an English locale on the original system).
bool IsAlnum1252(int c);

}  // namespace platform
