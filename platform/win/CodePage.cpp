/*
 * Converts between UTF-16 and Windows-1252 with fixed tables and no shared state. Code points
 * below 0x80 and from 0xA0 to 0xFF equal their bytes, so just the 32 bytes between them need a
 * table, searched in one direction and indexed in the other. The string conversion tries a
 * surrogate pair first, then a letter with its mark, then dropping a mark, and last the plain
 * mapping; each step relies on the earlier ones having taken their cases.
 */
#include "platform/win/CodePage.h"

#include <cstring>

namespace {

// 0x80..0x9F of Windows-1252; the five unassigned bytes map to the C1 controls, as Windows does.
constexpr uint16_t kHighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The result is stored as a byte, not a code point, since the two can differ: S with caron is
// U+0160 but byte 0x8A.
struct Composition {
    uint16_t base;
    uint16_t mark;
    uint8_t byte;
};

constexpr uint16_t GRAVE = 0x0300, ACUTE = 0x0301, CIRC = 0x0302, TILDE = 0x0303, DIAER = 0x0308,
                   RING = 0x030A, CARON = 0x030C, CEDIL = 0x0327;

constexpr Composition kCompositions[] = {
    {'A', GRAVE, 0xC0}, {'A', ACUTE, 0xC1}, {'A', CIRC, 0xC2},  {'A', TILDE, 0xC3}, {'A', DIAER, 0xC4},
    {'A', RING, 0xC5},  {'C', CEDIL, 0xC7}, {'E', GRAVE, 0xC8}, {'E', ACUTE, 0xC9}, {'E', CIRC, 0xCA},
    {'E', DIAER, 0xCB}, {'I', GRAVE, 0xCC}, {'I', ACUTE, 0xCD}, {'I', CIRC, 0xCE},  {'I', DIAER, 0xCF},
    {'N', TILDE, 0xD1}, {'O', GRAVE, 0xD2}, {'O', ACUTE, 0xD3}, {'O', CIRC, 0xD4},  {'O', TILDE, 0xD5},
    {'O', DIAER, 0xD6}, {'U', GRAVE, 0xD9}, {'U', ACUTE, 0xDA}, {'U', CIRC, 0xDB},  {'U', DIAER, 0xDC},
    {'Y', ACUTE, 0xDD}, {'a', GRAVE, 0xE0}, {'a', ACUTE, 0xE1}, {'a', CIRC, 0xE2},  {'a', TILDE, 0xE3},
    {'a', DIAER, 0xE4}, {'a', RING, 0xE5},  {'c', CEDIL, 0xE7}, {'e', GRAVE, 0xE8}, {'e', ACUTE, 0xE9},
    {'e', CIRC, 0xEA},  {'e', DIAER, 0xEB}, {'i', GRAVE, 0xEC}, {'i', ACUTE, 0xED}, {'i', CIRC, 0xEE},
    {'i', DIAER, 0xEF}, {'n', TILDE, 0xF1}, {'o', GRAVE, 0xF2}, {'o', ACUTE, 0xF3}, {'o', CIRC, 0xF4},
    {'o', TILDE, 0xF5}, {'o', DIAER, 0xF6}, {'u', GRAVE, 0xF9}, {'u', ACUTE, 0xFA}, {'u', CIRC, 0xFB},
    {'u', DIAER, 0xFC}, {'y', ACUTE, 0xFD}, {'y', DIAER, 0xFF}, {'S', CARON, 0x8A}, {'s', CARON, 0x9A},
    {'Z', CARON, 0x8E}, {'z', CARON, 0x9E}, {'Y', DIAER, 0x9F},
};

// Gives -1 when the pair has no single byte; the caller then treats letter and mark separately.
int Compose(uint32_t base, uint32_t mark) {
    for (const Composition& c : kCompositions)
        if (c.base == base && c.mark == mark) return c.byte;
    return -1;
}

bool IsCombiningMark(uint32_t cp) { return cp >= 0x0300 && cp <= 0x036F; }

}  // namespace

namespace platform {

// A match at index i stands for byte 0x80 + i: U+20AC is at 0 and gives 0x80, U+0178 is at 31 and
// gives 0x9F.
int UnicodeTo1252(uint32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHighTable[i] == cp) return 0x80 + i;
    return -1;
}

uint32_t Cp1252ToUnicode(uint8_t byte) {
    if (byte >= 0x80 && byte < 0xA0) return kHighTable[byte - 0x80];
    return byte;
}

// Expects the byte as 0..255. A byte above 127 passed through a signed char arrives negative and
// answers false.
bool IsAlnum1252(int c) {
    if (c < 0 || c > 255) return false;
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    switch (c) {
        case 0x83: case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F:
        case 0xAA: case 0xB5: case 0xBA:
            return true;
        default:
            break;
    }
    // From 0xC0 up, the multiplication sign 0xD7 and the division sign 0xF7 are the two that are
    // not letters.
    return c >= 0xC0 && c != 0xD7 && c != 0xF7;
}

}  // namespace platform

int WideCharToMultiByte(UINT, DWORD flags, const char16_t* wide, int wideLength, char* out, int outSize,
                        const char* defaultChar, BOOL* usedDefault) {
    if (!wide) return 0;
    if (usedDefault) *usedDefault = 0;
    const char fallback = (defaultChar && *defaultChar) ? *defaultChar : '?';
    int length = wideLength;
    if (length < 0) {
        length = 0;
        while (wide[length]) ++length;
        ++length;  // the terminating zero is converted too
    }
    int written = 0;
    // Returns false when the buffer is full, which ends the conversion with the count written so
    // far. With outSize 0 it just counts and never touches out, so out may be null then.
    auto emit = [&](char c) -> bool {
        if (outSize == 0) {
            ++written;
            return true;
        }
        if (written >= outSize) return false;
        out[written++] = c;
        return true;
    };
    for (int i = 0; i < length; ++i) {
        uint32_t cp = wide[i];
        // Both halves are consumed and give one default character, not two. A lone half falls
        // through to the plain mapping, finds no byte and becomes the default character as well.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) {
            ++i;  // a character outside the basic plane: never in the code page
            if (usedDefault) *usedDefault = 1;
            if (!emit(fallback)) break;
            continue;
        }
        // Looks one unit ahead, before the letter is written: 'e' followed by U+0301 gives the
        // single byte 0xE9, and the mark is skipped.
        if ((flags & WC_COMPOSITECHECK) && i + 1 < length && IsCombiningMark(wide[i + 1])) {
            int composed = Compose(cp, wide[i + 1]);
            if (composed >= 0) {
                ++i;
                if (!emit(static_cast<char>(composed))) break;
                continue;
            }
        }
        // A mark that gets here did not compose. Without the flag it goes on to the mapping and
        // comes out as the default character.
        if (IsCombiningMark(cp) && (flags & WC_DISCARDNS)) continue;
        int byte = platform::UnicodeTo1252(cp);
        if (byte < 0) {
            if (usedDefault) *usedDefault = 1;
            byte = static_cast<unsigned char>(fallback);
        }
        if (!emit(static_cast<char>(byte))) break;
    }
    return written;
}
