/*
 * Fills one shared key-to-text table from the bytes of a texts file and answers lookups from it.
 * Loading reads the file and hands its bytes to the parser, which cuts them into lines for
 * AddLine. Lookups give blanks until LoadLocalizedTexts has run, even if the parser has already
 * filled the table.
 */
#include "engine/text/LocalizedTexts.h"

#include "platform/win/FileSystem.h"
#include "platform/win/ReportOnce.h"

std::map<std::string, std::string> LocalizedTexts;

namespace {
bool loaded = false;

void AddLine(std::string& line) {
    size_t space = line.find(' ');
    if (space == std::string::npos || space == 0) return;  // no key: a comment line
    size_t start = line.find_first_not_of(' ', space);
    std::string text = start == std::string::npos ? std::string() : line.substr(start);
    // A repeated key overwrites the earlier text. "OK  Yes" gives key "OK" and text "Yes"; a key
    // followed only by spaces gets an empty text.
    LocalizedTexts[line.substr(0, space)] = std::move(text);
}
}  // namespace

void ParseLocalizedTexts(const char* data, size_t size) {
    size_t i = 0;
    if (size >= 3 && static_cast<unsigned char>(data[0]) == 0xEF && static_cast<unsigned char>(data[1]) == 0xBB &&
        static_cast<unsigned char>(data[2]) == 0xBF)
        i = 3;  // an editor's byte-order mark is not part of the first key
    std::string line;
    for (; i < size; ++i) {
        char c = data[i];
        if (c == '\n') {
            AddLine(line);
            line.clear();
        } else if (c == '\r') {
            continue;
        } else {
            line += c == '\t' ? ' ' : c;
        }
    }
    // The last line may lack a newline.
    if (!line.empty()) AddLine(line);
}

bool LoadLocalizedTexts(const char* path) {
    std::string data;
    if (path && platform::ReadWholeFile(path, data)) ParseLocalizedTexts(data.data(), data.size());
    // Every label stays blank; standard error says which file was not there.
    else platform::ReportOnce(std::string("zell: cannot read texts file ") + (path ? path : ""));
    loaded = true;
    return true;
}

std::string GetLocalizedText(const char* key) {
    if (!loaded || !key) return {};
    // An unknown key is added with an empty text, so lookups can grow the table.
    auto [it, inserted] = LocalizedTexts.try_emplace(key);
    return it->second;
}

bool AreLocalizedTextsLoaded() { return loaded; }

void ForgetLocalizedTextsForTests() {
    LocalizedTexts.clear();
    loaded = false;
}
