#include "platform/win/IniFile.h"

#include "platform/win/FileSystem.h"
#include "platform/win/ReportOnce.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

enum class LineKind { Other, Section, Key };

struct IniLine {
    std::string raw;
    LineKind kind = LineKind::Other;
    std::string name;   // section name or key, trimmed
    std::string value;  // trimmed value as written (quotes kept)
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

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
    const std::unordered_map<std::string, SectionIndex>& Index() const {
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
                current->keys.try_emplace(Lower(l.name), i);
            }
        }
        indexValid = true;
        return index;
    }
};

struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileIdentity& o) const {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

struct CacheEntry {
    FileIdentity identity;
    IniDocument document;
};

std::unordered_map<std::string, CacheEntry> cache;
unsigned long parseCount = 0;

// The writes of the open batch: the files it touched, and whether a write to one was refused
// (that file is then not written at all when the batch ends).
struct Batch {
    int depth = 0;
    std::map<std::string, bool> touched;
    bool refused = false;
};
Batch batch;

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
        line.name = std::string(Trim(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
    } else if (!t.empty() && t.front() != ';') {
        size_t eq = t.find('=');
        if (eq != std::string_view::npos) {
            line.kind = LineKind::Key;
            line.name = std::string(Trim(t.substr(0, eq)));
            line.value = std::string(Trim(t.substr(eq + 1)));
        }
    }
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

std::string ErrorText(int error) {
    char buffer[256];
    return strerror_r(error, buffer, sizeof buffer);
}

// The file's identity; false when it cannot be told (the file's folder cannot be searched, a
// link loops...). A missing file is known: it is an empty file.
bool Identify(const std::string& native, FileIdentity& id) {
    id = FileIdentity{};
    struct stat st;
    if (::stat(native.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR;
    if (!S_ISREG(st.st_mode)) return true;
    id.exists = true;
    id.device = st.st_dev;
    id.inode = st.st_ino;
    id.size = st.st_size;
    id.modified = st.st_mtim;
    id.changed = st.st_ctim;
    return true;
}

FileIdentity Identify(const std::string& native) {
    FileIdentity id;
    Identify(native, id);
    return id;
}

void ReportUnreadable(const std::string& native, int error) {
    const std::string reason = ErrorText(error);
    platform::ReportOnce("read " + native + ": " + reason,
                         "zell: cannot read " + native + ": " + reason + "; nothing is written to it until it reads");
}

void ReportUnwritten(const std::string& native, int error) {
    const std::string reason = ErrorText(error);
    platform::ReportOnce("write " + native + ": " + reason, "zell: cannot write " + native + ": " + reason);
}

// One writer thread puts the text of batches committed in the background on the disk, in the
// order they were committed. Only the writer's own queue is shared with it: the cache stays the
// game thread's, which settles a file's pending writes before it touches that file again.
class BackgroundWriter {
public:
    struct Outcome {
        bool ok = true;
        FileIdentity identity;
    };

    void Enqueue(std::string native, std::string text) {
        std::lock_guard<std::mutex> guard(lock);
        if (!thread.joinable()) thread = std::thread([this] { Run(); });
        ++pending[native];
        jobs.push_back({std::move(native), std::move(text)});
        wake.notify_one();
    }

    // Waits for the file's pending writes; true (and the outcome of the last) when there were any.
    bool Settle(const std::string& native, Outcome& outcome) {
        std::unique_lock<std::mutex> guard(lock);
        if (outcomes.empty() && pending.empty()) return false;
        done.wait(guard, [&] { return pending.find(native) == pending.end(); });
        auto it = outcomes.find(native);
        if (it == outcomes.end()) return false;
        outcome = it->second;
        outcomes.erase(it);
        return true;
    }

    void WaitAll() {
        std::unique_lock<std::mutex> guard(lock);
        done.wait(guard, [&] { return pending.empty(); });
    }

private:
    struct Job {
        std::string native;
        std::string text;
    };

    void Run() {
        std::unique_lock<std::mutex> guard(lock);
        while (true) {
            wake.wait(guard, [&] { return !jobs.empty(); });
            Job job = std::move(jobs.front());
            jobs.pop_front();
            guard.unlock();
            Outcome outcome;
            outcome.ok = platform::WriteFileAtomic(job.native, job.text);
            if (outcome.ok)
                outcome.identity = Identify(job.native);
            else
                ReportUnwritten(job.native, errno);
            guard.lock();
            outcomes[job.native] = outcome;
            if (--pending[job.native] == 0) pending.erase(job.native);
            done.notify_all();
        }
    }

    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable done;
    std::deque<Job> jobs;
    std::map<std::string, int> pending;
    std::map<std::string, Outcome> outcomes;
    std::thread thread;
};

// Never destroyed: the writer may still be busy while the program exits, and the exit waits for it.
BackgroundWriter& Writer() {
    static BackgroundWriter* writer = [] {
        std::atexit([] { platform::WaitForIniWrites(); });
        return new BackgroundWriter;
    }();
    return *writer;
}
bool writerStarted = false;

// A write committed in the background is on the disk (the cache then knows the file as written)
// or failed (the cache forgets the file, so the next read shows what the disk holds).
void SettlePendingWrites(const std::string& native) {
    if (!writerStarted) return;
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

// Index of the section header, or -1.
long FindSection(const IniDocument& doc, std::string_view section) {
    const auto& index = doc.Index();
    auto it = index.find(Lower(section));
    return it == index.end() ? -1 : static_cast<long>(it->second.header);
}

// One past the last line of the section that starts at header.
size_t SectionEnd(const IniDocument& doc, size_t header) {
    size_t i = header + 1;
    while (i < doc.lines.size() && doc.lines[i].kind != LineKind::Section) ++i;
    return i;
}

long FindKey(const IniDocument& doc, size_t header, std::string_view key) {
    const auto& index = doc.Index();
    auto section = index.find(Lower(doc.lines[header].name));
    if (section == index.end() || section->second.header != header) return -1;
    auto it = section->second.keys.find(Lower(key));
    return it == section->second.keys.end() ? -1 : static_cast<long>(it->second);
}

std::string Unquote(const std::string& v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// A line break inside a written name or value would start a new line of the file.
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

// Copies zero-separated entries ended by a second zero, cut to fit the buffer.
DWORD CopyList(const std::vector<std::string>& items, char* buffer, DWORD size) {
    if (!buffer || size < 2) {
        if (buffer && size) buffer[0] = 0;
        return 0;
    }
    DWORD pos = 0;
    for (const std::string& item : items) {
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
    if (pos == 0) buffer[pos++] = 0;
    buffer[pos] = 0;
    return pos == 1 && items.empty() ? 0 : pos;
}

void EnsureNewlineBeforeAppend(IniDocument& doc) {
    if (!doc.finalNewline) doc.finalNewline = true;
}

size_t InsertPointForKey(const IniDocument& doc, size_t header) {
    size_t end = SectionEnd(doc, header);
    size_t at = end;
    // New keys go after the section's last non-blank line, not after the blank lines before the next section.
    while (at > header + 1 && Trim(doc.lines[at - 1].raw).empty()) --at;
    return at;
}

}  // namespace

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
        writerStarted = true;
        Writer().Enqueue(native, Serialize(it->second.document));
    }
    return ok;
}

void WaitForIniWrites() {
    if (writerStarted) Writer().WaitAll();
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
        for (const char* p = data; *p; p += std::strlen(p) + 1) lines.emplace_back(p);
    }
    return platform::WriteProfileSectionLines(file, section, lines) ? 1 : 0;
}
