#pragma once
// UTF-8 input to the single-byte code page of the fonts (Windows-1252).

#include <cstdint>

// One UTF-8 sequence. A byte below 0x80 is itself; 110xxxxx, 1110xxxx and 11110xxx leads take
// one, two and three continuation bytes; any other lead gives 0. When end is given, a sequence
// cut short by it gives 0 instead of reading past the text.
uint32_t DecodeUtf8Char(const char* text, const char* end = nullptr);

// Converts to Windows-1252 (unmappable characters become "?"); length -1 for a zero-terminated
// text. The output is always zero-terminated within the buffer. Returns the bytes written
// without the terminating zero.
int Utf8ToAnsi(char* out, int outSize, const char* text, int length);
