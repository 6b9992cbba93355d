// The profile-string entry points over the parsed files' cache, and the batches of writes.
//
// The cache and the open batch are the game thread's alone; the writer thread only gets
// serialised text, and each file's pending writes are settled before the file is touched again.
#include "platform/win/IniFile.h"

#include "platform/win/FileIdentity.h"
#include "platform/win/FileSystem.h"
#include "platform/win/IniBackgroundWriter.h"
#include "platform/win/IniDocument.h"
#include "platform/win/IniReports.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

using namespace platform::ini;

namespace {

struct CacheEntry {
    FileIdentity identity;
    IniDocument document;
};

// Keyed by the native path as given, so two spellings of one path have separate entries. Other
// insertions do not move an entry, which lets callers hold references to it.
std::unordered_map<std::string, CacheEntry> cache;
// Counts loads that went to an existing file, not answers from the cache.
unsigned long parseCount = 0;

// The writes of the open batch: the files it touched, and whether a write to one was refused
// (that file is then not written at all when the batch ends).
struct Batch {
    int depth = 0;
    std::map<std::string, bool> touched;
    bool refused = false;
};
Batch batch;

// A write committed in the background is on the disk (the cache then knows the file as written)
// or failed (the cache forgets the file, so the next read shows what the disk holds).
void SettlePendingWrites(const std::string& native) {
    if (!WriterStarted()) return;
    BackgroundWriter::Outcome outcome;
    if (!Writer().Settle(native, outcome)) return;
    auto it = cache.find(native);
    if (it == cache.end()) return;
    if (outcome.ok)
        it->second.identity = outcome.identity;
    else
        cache.erase(it);
}

// The parsed file, re-read only when the file on disk is not the one parsed last time. A file
// that is there but cannot be read gives null and is not cached: what it holds is unknown, so
// nothing may be written over it; a missing file is an empty one.
CacheEntry* Load(const std::string& native) {
    SettlePendingWrites(native);
    auto it = cache.find(native);
    // The open batch's changes are only in the cache: the disk's file is the one before them.
    if (it != cache.end() && batch.depth > 0 && batch.touched.count(native)) return &it->second;
    FileIdentity id;
    if (!Identify(native, id)) {
        int error = errno;
        if (it != cache.end()) cache.erase(it);
        ReportUnreadable(native, error);
        return nullptr;
    }
    if (it != cache.end() && it->second.identity == id) return &it->second;
    CacheEntry entry;
    entry.identity = id;
    if (id.exists) {
        std::string text;
        if (platform::ReadWholeFile(native, text)) {
            entry.document = Parse(text);
        } else if (errno == ENOENT) {
            entry.identity = FileIdentity{};  // gone since it was looked at: an empty file
        } else {
            int error = errno;
            if (it != cache.end()) cache.erase(it);
            ReportUnreadable(native, error);
            return nullptr;
        }
        ++parseCount;
    }
    return &(cache[native] = std::move(entry));
}

// A write to a file that could not be read is refused; inside a batch the file is then left out
// of the batch's writing.
BOOL Refuse(const std::string& native) {
    if (batch.depth > 0) {
        batch.touched[native] = true;
        batch.refused = true;
    }
    return 0;
}

bool WriteNow(const std::string& native, CacheEntry& entry) {
    if (!platform::WriteFileAtomic(native, Serialize(entry.document))) {
        ReportUnwritten(native, errno);
        cache.erase(native);
        return false;
    }
    entry.identity = Identify(native);
    return true;
}

// structural: lines were added or removed (the lookup index must be rebuilt).
bool Store(const std::string& native, CacheEntry& entry, bool structural = true) {
    if (structural) entry.document.Changed();
    if (batch.depth > 0) {
        batch.touched.try_emplace(native, false);
        return true;
    }
    return WriteNow(native, entry);
}
}  // namespace

// The default applies when the key is missing or its value is empty. Other text is read up to the
// first non-digit, so "12abc" gives 12 and "abc" gives 0, not the default. The arithmetic is
// unsigned and wraps, so "-1" returns 0xFFFFFFFF.
UINT GetPrivateProfileIntA(const char* section, const char* key, int defaultValue, const char* file) {
    char buffer[32];
    if (!section || !key || GetPrivateProfileStringA(section, key, "", buffer, sizeof buffer, file) == 0)
        return static_cast<UINT>(defaultValue);
    const char* p = buffer;
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    uint32_t value = 0;
    while (*p >= '0' && *p <= '9') value = value * 10u + static_cast<uint32_t>(*p++ - '0');
    return negative ? 0u - value : value;
}

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer,
                               DWORD size, const char* file) {
    if (!buffer || size == 0) return 0;
    const IniDocument* doc = nullptr;
    if (file && *file)
        if (CacheEntry* entry = Load(platform::NativePath(file))) doc = &entry->document;
    if (!section) {
        std::vector<std::string> names;
        if (doc)
            for (const IniLine& l : doc->lines)
                if (l.kind == LineKind::Section) names.push_back(l.name);
        return CopyList(names, buffer, size);
    }
    long header = doc ? FindSection(*doc, section) : -1;
    if (!key) {
        std::vector<std::string> keys;
        if (header >= 0) {
            size_t end = SectionEnd(*doc, static_cast<size_t>(header));
            for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i)
                if (doc->lines[i].kind == LineKind::Key) keys.push_back(doc->lines[i].name);
        }
        return CopyList(keys, buffer, size);
    }
    if (header >= 0) {
        long at = FindKey(*doc, static_cast<size_t>(header), key);
        if (at >= 0) return CopyOut(Unquote(doc->lines[static_cast<size_t>(at)].value), buffer, size);
    }
    std::string fallback = defaultValue ? std::string(defaultValue) : std::string();
    while (!fallback.empty() && fallback.back() == ' ') fallback.pop_back();
    return CopyOut(fallback, buffer, size);
}

BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* file) {
    if (!section || !file || !*file) return 0;
    const std::string native = platform::NativePath(file);
    CacheEntry* loaded = Load(native);
    if (!loaded) return Refuse(native);
    CacheEntry& entry = *loaded;
    IniDocument& doc = entry.document;
    long header = FindSection(doc, section);
    if (!key) {
        if (header < 0) return 1;
        size_t end = SectionEnd(doc, static_cast<size_t>(header));
        doc.lines.erase(doc.lines.begin() + header, doc.lines.begin() + static_cast<long>(end));
        return Store(native, entry);
    }
    if (header >= 0) {
        long at = FindKey(doc, static_cast<size_t>(header), key);
        if (!value) {
            if (at < 0) return 1;
            doc.lines.erase(doc.lines.begin() + at);
            return Store(native, entry);
        }
        IniLine line = ParseLine(OneLine(key) + "=" + OneLine(value));
        if (at >= 0) {
            if (doc.lines[static_cast<size_t>(at)].raw == line.raw) return 1;  // nothing to write
            // Same line, same name (as compared): the index stays valid.
            doc.lines[static_cast<size_t>(at)] = std::move(line);
            return Store(native, entry, false);
        } else {
            size_t insert = InsertPointForKey(doc, static_cast<size_t>(header));
            if (insert == doc.lines.size()) EnsureNewlineBeforeAppend(doc);
            doc.lines.insert(doc.lines.begin() + static_cast<long>(insert), std::move(line));
        }
        return Store(native, entry);
    }
    if (!value) return 1;
    EnsureNewlineBeforeAppend(doc);
    doc.lines.push_back(ParseLine("[" + OneLine(section) + "]"));
    doc.lines.push_back(ParseLine(OneLine(key) + "=" + OneLine(value)));
    return Store(native, entry);
}

namespace platform {

std::vector<std::string> ReadProfileSectionLines(const std::string& file, const std::string& section) {
    std::vector<std::string> out;
    if (file.empty()) return out;
    const CacheEntry* entry = Load(NativePath(file));
    if (!entry) return out;
    const IniDocument& doc = entry->document;
    long header = FindSection(doc, section);
    if (header < 0) return out;
    size_t end = SectionEnd(doc, static_cast<size_t>(header));
    for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i) {
        const IniLine& l = doc.lines[i];
        if (l.kind == LineKind::Key) out.push_back(l.name + "=" + l.value);
    }
    return out;
}

bool WriteProfileSectionLines(const std::string& file, const std::string& section,
                              const std::vector<std::string>& lines) {
    if (file.empty()) return false;
    const std::string native = NativePath(file);
    CacheEntry* loaded = Load(native);
    if (!loaded) return Refuse(native);
    CacheEntry& entry = *loaded;
    IniDocument& doc = entry.document;
    std::vector<IniLine> body;
    for (const std::string& l : lines) body.push_back(ParseLine(OneLine(l)));
    long header = FindSection(doc, section);
    if (header < 0) {
        EnsureNewlineBeforeAppend(doc);
        doc.lines.push_back(ParseLine("[" + OneLine(section) + "]"));
        for (IniLine& l : body) doc.lines.push_back(std::move(l));
    } else {
        size_t begin = static_cast<size_t>(header) + 1;
        size_t end = SectionEnd(doc, static_cast<size_t>(header));
        // Keep the blank lines that separate this section from the next one.
        size_t keep = end;
        while (keep > begin && Trim(doc.lines[keep - 1].raw).empty()) --keep;
        doc.lines.erase(doc.lines.begin() + static_cast<long>(begin), doc.lines.begin() + static_cast<long>(keep));
        doc.lines.insert(doc.lines.begin() + static_cast<long>(begin), std::make_move_iterator(body.begin()),
                         std::make_move_iterator(body.end()));
    }
    return Store(native, entry);
}

unsigned long IniParseCount() { return parseCount; }

void ForgetIniCache() {
    WaitForIniWrites();
    cache.clear();
}

void BeginIniBatch() { ++batch.depth; }

bool IniBatchOpen() { return batch.depth > 0; }

namespace {

// Closes the outermost batch: its files are written by the caller, or dropped from the cache.
Batch TakeBatch() {
    Batch closed = std::move(batch);
    batch = Batch{};
    return closed;
}

}  // namespace

bool EndIniBatch(bool commit) {
    if (batch.depth == 0) return false;
    if (batch.depth > 1) {
        --batch.depth;
        return !batch.refused;
    }
    Batch closed = TakeBatch();
    bool ok = commit && !closed.refused;
    for (const auto& [native, refused] : closed.touched) {
        auto it = cache.find(native);
        if (!commit || refused) {
            if (it != cache.end()) cache.erase(it);
            continue;
        }
        // A file forgotten since it was touched lost its batched values.
        if (it == cache.end() || !WriteNow(native, it->second)) ok = false;
    }
    return ok;
}

bool EndIniBatchInBackground() {
    if (batch.depth != 1) return EndIniBatch(true);
    Batch closed = TakeBatch();
    bool ok = !closed.refused;
    for (const auto& [native, refused] : closed.touched) {
        auto it = cache.find(native);
        if (it == cache.end()) {
            ok = false;
            continue;
        }
        if (refused) {
            cache.erase(it);
            continue;
        }
        Writer().Enqueue(native, Serialize(it->second.document));
    }
    return ok;
}

void WaitForIniWrites() {
    if (WriterStarted()) Writer().WaitAll();
}

}  // namespace platform

DWORD GetPrivateProfileSectionA(const char* section, char* buffer, DWORD size, const char* file) {
    if (!buffer || size == 0) return 0;
    std::vector<std::string> lines;
    if (section && file) lines = platform::ReadProfileSectionLines(file, section);
    return CopyList(lines, buffer, size);
}

BOOL WritePrivateProfileSectionA(const char* section, const char* data, const char* file) {
    if (!section || !file || !*file) return 0;
    std::vector<std::string> lines;
    if (data) {
        // Each step jumps over one string and its zero, and an empty string ends the list: "a=1",
        // zero, "b=2", two zeros gives two lines. Null data leaves the list empty, which clears
        // the section but keeps its header.
        for (const char* p = data; *p; p += std::strlen(p) + 1) lines.emplace_back(p);
    }
    return platform::WriteProfileSectionLines(file, section, lines) ? 1 : 0;
}