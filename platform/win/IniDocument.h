#pragma once
// One settings file in memory: its lines as they stand, parsed just enough to find sections
// and keys, and written back byte for byte except for the lines that were changed. Also the
// copy of a value or a list of names into a caller's buffer, cut the way the profile-string
// functions cut them.
//
// A document belongs to one thread at a time (the game thread's cache); the writer thread only
// ever gets its serialised text.

#include "platform/win/WinTypes.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::ini {

enum class LineKind { Other, Section, Key };

struct IniLine {
    std::string raw;
    LineKind kind = LineKind::Other;
    std::string name;   // section name or key, trimmed
    std::string value;  // trimmed value as written (quotes kept)
};

struct IniDocument {
    std::vector<IniLine> lines;
    bool finalNewline = true;

    // Lookup index (first section of a name, first key of a name within it), rebuilt lazily
    // after any change, so a read of a large cached file is a hash lookup, not a scan.
    struct SectionIndex {
        size_t header = 0;
        std::unordered_map<std::string, size_t> keys;
    };
    mutable std::unordered_map<std::string, SectionIndex> index;
    mutable bool indexValid = false;

    void Changed() { indexValid = false; }
    const std::unordered_map<std::string, SectionIndex>& Index() const;
};

std::string_view Trim(std::string_view s);

IniLine ParseLine(std::string raw);
IniDocument Parse(const std::string& text);
std::string Serialize(const IniDocument& doc);

// Index of the section header, or -1.
long FindSection(const IniDocument& doc, std::string_view section);
// One past the last line of the section that starts at header.
size_t SectionEnd(const IniDocument& doc, size_t header);
// Index of the key's line in the section that starts at header, or -1.
long FindKey(const IniDocument& doc, size_t header, std::string_view key);

std::string Unquote(const std::string& v);
// A line break inside a written name or value would start a new line of the file.
std::string OneLine(std::string_view s);

void EnsureNewlineBeforeAppend(IniDocument& doc);
// Where a new key of the section that starts at header goes.
size_t InsertPointForKey(const IniDocument& doc, size_t header);

// Copies at most size - 1 characters and a terminating zero; returns the number copied.
DWORD CopyOut(const std::string& text, char* buffer, DWORD size);
// Copies zero-separated entries ended by a second zero, cut to fit the buffer.
DWORD CopyList(const std::vector<std::string>& items, char* buffer, DWORD size);

}  // namespace platform::ini
