/*
 * Turns settings text into lines and back, and finds sections and keys by name. Parse keeps a
 * line's raw text beside its parsed name and value, and Serialize joins the raw text alone, so an
 * edit has to replace the whole line and not just its value. Lookups use an index of lower-cased
 * names that holds line positions, so code that adds or removes lines must call Changed before the
 * next lookup.
 */
#include "platform/win/IniDocument.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform::ini {

namespace {

// Folds A to Z whatever the locale; other bytes must match exactly.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

}  // namespace

const std::unordered_map<std::string, IniDocument::SectionIndex>& IniDocument::Index() const {
    if (indexValid) return index;
    index.clear();
    SectionIndex* current = nullptr;
    for (size_t i = 0; i < lines.size(); ++i) {
        const IniLine& l = lines[i];
        if (l.kind == LineKind::Section) {
            auto [it, fresh] = index.try_emplace(Lower(l.name));
            if (fresh) it->second.header = i;
            current = fresh ? &it->second : nullptr;  // a repeated section is shadowed by the first
        } else if (l.kind == LineKind::Key && current) {
            // The first of several equal keys wins, as try_emplace leaves an existing entry alone.
            // Keys before the first header or under a repeated section are left out, because
            // current is null there.
            current->keys.try_emplace(Lower(l.name), i);
        }
    }
    indexValid = true;
    return index;
}

std::string_view Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

IniLine ParseLine(std::string raw) {
    IniLine line;
    std::string_view t = Trim(raw);
    if (!t.empty() && t.front() == '[') {
        line.kind = LineKind::Section;
        size_t close = t.find(']');
        // In "[Video]" the bracket is at 6, so five characters follow the opening one. Without a
        // closing bracket the rest of the line is the name.
        line.name = std::string(Trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
    } else if (!t.empty() && t.front() != ';') {
        // The first "=" divides the line, so "a=b=c" has the name "a" and the value "b=c". A line
        // without one stays Other and survives through its raw text.
        size_t eq = t.find('=');
        if (eq != std::string_view::npos) {
            line.kind = LineKind::Key;
            line.name = std::string(Trim(t.substr(0, eq)));
            line.value = std::string(Trim(t.substr(eq + 1)));
        }
    }
    // t is a view into raw, so raw may be moved only now that name and value have been copied out.
    line.raw = std::move(raw);
    return line;
}

IniDocument Parse(const std::string& text) {
    IniDocument doc;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        size_t end = nl == std::string::npos ? text.size() : nl;
        std::string raw = text.substr(pos, end - pos);
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        doc.lines.push_back(ParseLine(std::move(raw)));
        // "a\nb" gives two lines and no final newline; "a\nb\n" gives the same two lines and
        // leaves through the loop's condition, without an extra empty line.
        if (nl == std::string::npos) {
            doc.finalNewline = false;
            break;
        }
        pos = nl + 1;
    }
    return doc;
}

std::string Serialize(const IniDocument& doc) {
    std::string out;
    size_t total = 0;
    for (const IniLine& l : doc.lines) total += l.raw.size() + 1;
    out.reserve(total);
    for (size_t i = 0; i < doc.lines.size(); ++i) {
        out += doc.lines[i].raw;
        if (i + 1 < doc.lines.size() || doc.finalNewline) out += '\n';
    }
    return out;
}

long FindSection(const IniDocument& doc, std::string_view section) {
    const auto& index = doc.Index();
    auto it = index.find(Lower(section));
    return it == index.end() ? -1 : static_cast<long>(it->second.header);
}

size_t SectionEnd(const IniDocument& doc, size_t header) {
    size_t i = header + 1;
    while (i < doc.lines.size() && doc.lines[i].kind != LineKind::Section) ++i;
    return i;
}

long FindKey(const IniDocument& doc, size_t header, std::string_view key) {
    const auto& index = doc.Index();
    auto section = index.find(Lower(doc.lines[header].name));
    // The index knows the first section of a name. The header of a repeated one gives -1 rather
    // than a key from the first.
    if (section == index.end() || section->second.header != header) return -1;
    auto it = section->second.keys.find(Lower(key));
    return it == section->second.keys.end() ? -1 : static_cast<long>(it->second);
}

std::string Unquote(const std::string& v) {
    // The length check keeps a lone quote, which is both first and last character, from being
    // taken for a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::string OneLine(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c == '\n' || c == '\r') c = ' ';
    return out;
}

DWORD CopyOut(const std::string& text, char* buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    DWORD n = static_cast<DWORD>(std::min<size_t>(text.size(), size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
    return n;
}

DWORD CopyList(const std::vector<std::string>& items, char* buffer, DWORD size) {
    // The two closing zeros need two bytes; a buffer of one gets a single zero.
    if (!buffer || size < 2) {
        if (buffer && size) buffer[0] = 0;
        return 0;
    }
    DWORD pos = 0;
    for (const std::string& item : items) {
        // The 2 covers this entry's zero and the list's closing one. With "ab" and "cd" in 6
        // bytes, "ab" leaves pos at 3 and 3 + 2 + 2 is too much, so room is 1: the buffer holds
        // "ab", "c" and two zeros, and 4 is returned.
        if (pos + item.size() + 2 > size) {
            // The entry is cut to the room left before the closing two zeros. The entries so
            // far may already fill the buffer to its last byte but one: then nothing of this
            // one fits, and the previous entry's zero becomes the first of the two.
            const DWORD room = pos + 2 <= size ? size - 2 - pos : 0;
            std::memcpy(buffer + pos, item.data(), room);
            pos = std::min<DWORD>(pos + room, size - 2);
            buffer[pos] = 0;
            buffer[pos + 1] = 0;
            return size - 2;
        }
        std::memcpy(buffer + pos, item.data(), item.size());
        pos += static_cast<DWORD>(item.size());
        buffer[pos++] = 0;
    }
    // An empty list still gets both zeros but returns 0, while a list of one empty entry returns
    // 1.
    if (pos == 0) buffer[pos++] = 0;
    buffer[pos] = 0;
    return pos == 1 && items.empty() ? 0 : pos;
}

void EnsureNewlineBeforeAppend(IniDocument& doc) {
    if (!doc.finalNewline) doc.finalNewline = true;
}

size_t InsertPointForKey(const IniDocument& doc, size_t header) {
    // With the header at 0, a key at 1, a blank line at 2 and the next header at 3, the new key
    // goes in at 2. A section of blank lines alone takes it right under its header.
    size_t end = SectionEnd(doc, header);
    size_t at = end;
    // New keys go after the section's last non-blank line, not after the blank lines before the next section.
    while (at > header + 1 && Trim(doc.lines[at - 1].raw).empty()) --at;
    return at;
}

}  // namespace platform::ini
