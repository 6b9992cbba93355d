#pragma once
// One current settings file at a time, the per-user data folder and first-use copies of the
// default files. A caller selects the file it needs, reads or writes, and selects the main
// settings file again.

#include <string>
#include <vector>

extern std::string CurrentIniFile;
extern std::string DataFolder;

int ReadIniInt(const char* section, const char* key, int defaultValue);
// A null default is the empty text; values are cut to 32767 characters.
std::string ReadIniString(const char* section, const char* key, const char* defaultValue);
// Every write returns false when the value is not on disk: no file is current, the file could
// not be read (it is never written over then), or the write failed. Inside an IniBatch a write
// only reaches the batch, and the batch's Commit says whether it reached the disk.
bool WriteIniString(const char* section, const char* key, const char* value);
// The number in decimal, as ReadIniInt reads it.
bool WriteIniInt(const char* section, const char* key, int value);
// The whole section as key=value lines, each ended by a zero byte and the last by two,
// into a caller buffer of at least INI_SECTION_BUFFER bytes.
inline constexpr int INI_SECTION_BUFFER = 0x7fff;
int ReadIniSection(const char* section, char* buffer);
bool WriteIniSection(const char* section, const char* data);

// The section's lines without the buffer limit (for stores that write sections back).
std::vector<std::string> ReadIniSectionLines(const char* section);
bool WriteIniSectionLines(const char* section, const std::vector<std::string>& lines);

void SetDataFolder(const char* subPath);
// Prefixes DataFolder, or "./" while there is none.
void MakeDataPath(std::string& text);
// When the first-use copy of a default file fails (a full disk, a read-only folder), the
// program folder's file is selected in its place for the rest of the run (writes to it are
// refused, so the program's default stays as shipped), and one line on standard error says so.
bool SelectIniFile(const char* fileName, bool copyDefault);
