#pragma once
// The profile-string functions over ini-style text files.
//
// Semantics kept from the system the game was written for:
//  - section and key names compare case-insensitively; keys and values are trimmed;
//  - a value wrapped in one pair of matching quotes (" or ') loses them on reading;
//  - a missing file, section or key gives the default; the first of duplicate keys or
//    sections wins, for reading and for writing;
//  - lines without "=" inside a section are kept in the file but are not keys;
//  - writing creates the file and the section (appended at the end) when missing, and
//    replaces a key in place, keeping every other line and comment as it was;
//  - a null value deletes the key, a null key deletes the whole section.
// Parsed files are cached and re-read only when the file on disk changed; every write goes
// through a temporary file renamed over the old one.
//
// Nothing a player made is lost to a failing disk:
//  - a file that is there but cannot be read (no permission, an I/O error, no descriptor left)
//    reads as defaults and is never cached as content; every write to it is refused (returns
//    FALSE) until it reads again, so an empty copy is never stored over it;
//  - a write that does not reach the disk returns FALSE and the cache forgets the file, so the
//    next read shows what the disk holds;
//  - each of these prints one line on standard error, once per file and reason.

#include "platform/win/WinTypes.h"

#include <string>
#include <vector>

UINT GetPrivateProfileIntA(const char* section, const char* key, int defaultValue, const char* file);
// Copies at most size - 1 characters and a terminating zero; returns the number copied.
// A null section lists the section names, a null key the section's keys (each ended by a
// zero, the list by a second one).
DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer,
                               DWORD size, const char* file);
BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* file);
// "key=value" lines of the section, each ended by a zero, the last by two; cut to the buffer.
DWORD GetPrivateProfileSectionA(const char* section, char* buffer, DWORD size, const char* file);
// Replaces the whole section with the given lines (same layout as above); creates it when missing.
BOOL WritePrivateProfileSectionA(const char* section, const char* data, const char* file);

namespace platform {

// The section's lines ("key=value") without any size limit.
std::vector<std::string> ReadProfileSectionLines(const std::string& file, const std::string& section);
// Replaces the whole section with these lines; creates the file and the section when missing.
bool WriteProfileSectionLines(const std::string& file, const std::string& section,
                              const std::vector<std::string>& lines);

// Batches of writes (engine/app/IniBatch is the owner callers use). While a batch is open every
// write through the functions above changes only the cached copy of its file (reads see the
// new values) and returns TRUE unless the file could not be read. A batch opened while
// another is open joins it: only the outermost one's end writes or drops anything.
void BeginIniBatch();
bool IniBatchOpen();
// Ends the innermost batch. The outermost one writes each touched file once, atomically, when
// commit is set, and drops the touched files from the cache otherwise (or when their write
// failed or a write to them was refused), so that memory never claims what is not on disk.
// Returns false when anything of the batch is not on disk (for an inner batch: when a write
// was refused so far).
bool EndIniBatch(bool commit);
// Ends the outermost batch by handing each touched file's new text to one writer thread, which
// writes them in order; the caller does not wait for the disk. Any later access to such a file
// (a read, a write, a batch's end) first waits for its pending writes; a write that fails is
// reported like any other and the cache forgets the file. Returns false when a write of the
// batch was already refused. An inner batch ends as with EndIniBatch(true).
bool EndIniBatchInBackground();
// Waits until every write handed to the writer thread is on the disk (or failed).
void WaitForIniWrites();

// How many times a file has been parsed from disk since start (tests and benchmarks check
// that reads of an unchanged file do not re-parse it).
unsigned long IniParseCount();
// Forgets every cached file (tests that edit files behind the cache's back in the same second).
void ForgetIniCache();

}  // namespace platform
