#include "engine/app/Settings.h"

#include "platform/win/FileSystem.h"
#include "platform/win/IniFile.h"
#include "platform/win/ReportOnce.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

std::string CurrentIniFile;
std::string DataFolder;

namespace {

// Default files whose first-use copy into the data folder failed (a full disk...): the data
// folder's path -> the program folder's file that is read in its place. The program's own
// default is never written, so writes to a stand-in are refused.
std::map<std::string, std::string>& StandIns() {
    static std::map<std::string, std::string> standIns;
    return standIns;
}

bool CurrentIsStandIn() {
    for (const auto& [path, source] : StandIns())
        if (source == CurrentIniFile) {
            platform::ReportOnce("stand-in " + path, "zell: cannot write " + platform::NativePath(path) +
                                                         ": it could not be made, so nothing is saved to it");
            return true;
        }
    return false;
}

}  // namespace

int ReadIniInt(const char* section, const char* key, int defaultValue) {
    if (CurrentIniFile.empty()) return defaultValue;
    // The call returns an unsigned value; the cast restores a negative one, so 0xFFFFFFFB becomes
    // -5.
    return static_cast<int>(GetPrivateProfileIntA(section, key, defaultValue, CurrentIniFile.c_str()));
}

std::string ReadIniString(const char* section, const char* key, const char* defaultValue) {
    if (!defaultValue) defaultValue = "";
    if (CurrentIniFile.empty()) return defaultValue;
    std::vector<char> buffer(0x8000);
    DWORD n = GetPrivateProfileStringA(section, key, defaultValue, buffer.data(), static_cast<DWORD>(buffer.size()),
                                       CurrentIniFile.c_str());
    return std::string(buffer.data(), n);
}

bool WriteIniString(const char* section, const char* key, const char* value) {
    if (CurrentIniFile.empty() || CurrentIsStandIn()) return false;
    return WritePrivateProfileStringA(section, key, value, CurrentIniFile.c_str()) != 0;
}

bool WriteIniInt(const char* section, const char* key, int value) {
    return WriteIniString(section, key, std::to_string(value).c_str());
}

int ReadIniSection(const char* section, char* buffer) {
    if (!buffer) return 0;
    if (CurrentIniFile.empty()) {
        // Two zero bytes are an empty section in the buffer's own format, so a loop over the lines
        // stops at once.
        buffer[0] = 0;
        buffer[1] = 0;
        return 0;
    }
    return static_cast<int>(GetPrivateProfileSectionA(section, buffer, INI_SECTION_BUFFER, CurrentIniFile.c_str()));
}

bool WriteIniSection(const char* section, const char* data) {
    if (CurrentIniFile.empty() || CurrentIsStandIn()) return false;
    return WritePrivateProfileSectionA(section, data, CurrentIniFile.c_str()) != 0;
}

std::vector<std::string> ReadIniSectionLines(const char* section) {
    if (CurrentIniFile.empty() || !section) return {};
    return platform::ReadProfileSectionLines(CurrentIniFile, section);
}

bool WriteIniSectionLines(const char* section, const std::vector<std::string>& lines) {
    if (CurrentIniFile.empty() || !section || CurrentIsStandIn()) return false;
    return platform::WriteProfileSectionLines(CurrentIniFile, section, lines);
}

void SetDataFolder(const char* subPath) {
    StandIns().clear();
    DataFolder = subPath ? subPath : "";
    if (DataFolder.empty()) return;
    char root[MAX_PATH];
    if (SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA | CSIDL_FLAG_CREATE, 0, 0, root) == S_OK) {
        DataFolder = std::string(root) + DataFolder;
        SHCreateDirectoryExA(nullptr, DataFolder.c_str(), nullptr);
        if (platform::IsDirectory(DataFolder)) return;
    }
    // No application-data folder: the sub-path, taken relative to the current folder, must
    // still be a folder the settings files can be written to.
    std::string relative = subPath;
    while (!relative.empty() && (relative.front() == '\\' || relative.front() == '/')) relative.erase(0, 1);
    DataFolder = relative;
    if (!DataFolder.empty()) SHCreateDirectoryExA(nullptr, DataFolder.c_str(), nullptr);
}

// The profile functions look for a name without a path in the Windows folder; "./" keeps it in the
// current one.
void MakeDataPath(std::string& text) { text = (DataFolder.empty() ? std::string("./") : DataFolder) + text; }

bool SelectIniFile(const char* fileName, bool copyDefault) {
    // An empty name would turn into the data folder itself.
    if (!fileName || !*fileName) return false;
    std::string name = fileName;
    const bool bare = name.find('\\') == std::string::npos && name.find('/') == std::string::npos;
    std::string path = name;
    if (bare) MakeDataPath(path);
    if (platform::IsRegularFile(path)) {
        CurrentIniFile = path;
        return true;
    }
    if (auto it = StandIns().find(path); it != StandIns().end() && platform::IsRegularFile(it->second)) {
        CurrentIniFile = it->second;
        return true;
    }
    if (!copyDefault) return false;
    std::string source = bare ? "./" + name : name;
    if (CopyFileA(source.c_str(), path.c_str(), 0)) {
        CurrentIniFile = path;
        return true;
    }
    const int error = errno;
    if (!bare || !platform::IsRegularFile(source)) return false;
    // Without the copy the program would go on with no levels and hide the players: the
    // program's own file is read in its place for the rest of the run.
    StandIns()[path] = source;
    char reason[256];
    const std::string why = strerror_r(error, reason, sizeof reason);
    const std::string from = platform::NativePath(source);
    platform::ReportOnce("copy " + path, "zell: cannot copy " + from + " to " + platform::NativePath(path) + ": " +
                                             why + "; reading " + from + " in its place");
    CurrentIniFile = source;
    return true;
}
