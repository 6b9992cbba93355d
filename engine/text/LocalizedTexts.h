#pragma once
// Every word the game shows, looked up by key in the texts file. Texts are kept as the file's
// bytes (Windows-1252), since the fonts draw one glyph per byte.

#include <map>
#include <string>

extern std::map<std::string, std::string> LocalizedTexts;

// Adds the file's entries to the table; always true (a missing file leaves the table as it was).
bool LoadLocalizedTexts(const char* path);
// Parses texts-file bytes into the table (the file reader and the fuzz target share it).
void ParseLocalizedTexts(const char* data, size_t size);
// The key's text, or an empty text (before loading, always empty).
std::string GetLocalizedText(const char* key);
bool AreLocalizedTextsLoaded();
// Test-only: an empty table, as before any loading.
void ForgetLocalizedTextsForTests();
