#pragma once
// Numbers and number lists as the level and users files store them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Decimal integers taken one after another from the start of the text, at most maxCount of
// them; the first piece that is not a number ends the list. Values beyond 32 bits saturate.
std::vector<int32_t> ExtractIntegers(std::string_view text, size_t maxCount);

// Every number followed by one space ("0 0 0 "), the form the users file keeps lists in.
std::string FormatIntList(const int32_t* values, size_t count);

inline int32_t ClampInt(int32_t value, int32_t low, int32_t high) {
    return value < low ? low : (value > high ? high : value);
}

// The 8-bit fields of the levels file keep the low 8 bits of the number read.
inline uint8_t Low8(int32_t value) { return static_cast<uint8_t>(static_cast<uint32_t>(value) & 0xffu); }
