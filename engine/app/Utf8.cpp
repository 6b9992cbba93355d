/*
 * Turns UTF-8 text into the system's ANSI code page by way of UTF-16. Utf8ToAnsi walks the input
 * one sequence at a time, lets DecodeUtf8Char compute the code point, moves its own pointer on and
 * hands the collected units to Windows in one call.
 */
#include "engine/app/Utf8.h"

#include "platform/win/CodePage.h"

#include <cstring>
#include <vector>

uint32_t DecodeUtf8Char(const char* text, const char* end) {
    if (!text || (end && text >= end)) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const auto* stop = reinterpret_cast<const unsigned char*>(end);
    unsigned char lead = p[0];
    if (lead < 0x80) return lead;
    int follow;
    uint32_t cp;
    if ((lead & 0xE0) == 0xC0) {
        follow = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        follow = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        follow = 3;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    for (int i = 1; i <= follow; ++i) {
        // A sequence cut short by the end of the text (or its terminating zero) is not read on.
        if ((stop && p + i >= stop) || p[i] == 0) return 0;
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 =
        // 0xE9.
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    return cp;
}

int Utf8ToAnsi(char* out, int outSize, const char* text, int length) {
    if (!out || outSize <= 0) return 0;
    out[0] = 0;
    if (!text) return 0;
    const char* end = length < 0 ? text + std::strlen(text) : text + length;
    std::vector<char16_t> wide;
    wide.reserve(static_cast<size_t>(end - text) + 1);
    const char* p = text;
    while (p < end && wide.size() < static_cast<size_t>(outSize)) {
        auto lead = static_cast<unsigned char>(*p);
        uint32_t cp = DecodeUtf8Char(p, end);
        ++p;
        int taken = 0;
        // The decoder does not report how much it read, so the continuation bytes are skipped
        // here. A text ending in E2 82 thus yields one replacement character, not two.
        while (taken < 3 && p < end && (static_cast<unsigned char>(*p) & 0xC0) == 0x80) {
            ++p;
            ++taken;
        }
        // The test on lead keeps a real zero byte inside the given length as zero.
        if (lead >= 0x80 && cp == 0) cp = 0xFFFD;  // a broken sequence is a character the code page lacks
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            // UTF-16 needs a surrogate pair here: 0x1F600 leaves 0xF600, which splits into 0xD83D
            // and 0xDE00.
            cp -= 0x10000;
            wide.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            wide.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            wide.push_back(static_cast<char16_t>(cp > 0xFFFF ? 0xFFFD : cp));
        }
    }
    int n = WideCharToMultiByte(CP_ACP, WC_COMPOSITECHECK | WC_DEFAULTCHAR | WC_DISCARDNS, wide.data(),
                                static_cast<int>(wide.size()), out, outSize - 1, "?", nullptr);
    out[n] = 0;
    return n;
}
