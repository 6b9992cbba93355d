/*
 * Formats into a stack buffer, then keeps a heap copy of just the needed size; a null format gives
 * an empty text.
 */
#include "engine/app/FormattedText.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

FormattedText::FormattedText(const char* format, ...) {
    char buffer[MAX_LENGTH + 1];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format ? format : "", args);
    va_end(args);
    if (n < 0) n = 0;
    size_t length = std::strlen(buffer);  // the cut length when the output was longer
    // Five characters take 6 bytes, terminator included.
    text_ = new char[length + 1];
    std::memcpy(text_, buffer, length + 1);
}

FormattedText::~FormattedText() { delete[] text_; }
