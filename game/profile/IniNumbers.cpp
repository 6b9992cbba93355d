/*
 * Turns text into 32-bit numbers and back; what FormatIntList writes, ExtractIntegers can read.
 */
#include "game/profile/IniNumbers.h"

#include <limits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Stops for good at the first bad piece: "12 -3 x 4" gives 12 and -3. Blanks are skipped but not
// required, so "1-2" gives 1 and -2.
std::vector<int32_t> ExtractIntegers(std::string_view text, size_t maxCount) {
    std::vector<int32_t> out;
    size_t i = 0;
    while (out.size() < maxCount) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        if (i >= text.size()) break;
        bool negative = false;
        size_t start = i;
        if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
        if (i >= text.size() || !IsDigit(text[i])) {
            i = start;
            break;
        }
        int64_t value = 0;
        // One above the largest int32, so that -2147483648 survives negation; a positive value is
        // cut to 2147483647 afterwards. Capping at each digit keeps long numbers from overflowing
        // value.
        constexpr int64_t LIMIT = int64_t{std::numeric_limits<int32_t>::max()} + 1;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            value = value * 10 + (text[i] - '0');
            if (value > LIMIT) value = LIMIT;
        }
        if (negative) value = -value;
        if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
        out.push_back(static_cast<int32_t>(value));
    }
    return out;
}

std::string FormatIntList(const int32_t* values, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        out += std::to_string(values[i]);
        out += ' ';
    }
    return out;
}
