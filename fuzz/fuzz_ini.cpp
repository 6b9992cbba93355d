// Feeds arbitrary bytes to the settings-file engine as a file on disk, then reads, writes and
// re-reads it through every profile-string call.
#include "platform/win/IniFile.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string ScratchFile() {
    static std::string path = "/tmp/fuzz_ini_" + std::to_string(::getpid()) + ".ini";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = ScratchFile();
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    platform::ForgetIniCache();

    // Names come from the input too, so odd sections and keys are looked up and written.
    std::string section = size > 2 ? std::string(reinterpret_cast<const char*>(data), size % 7) : "A";
    std::string key = size > 4 ? std::string(reinterpret_cast<const char*>(data) + 1, size % 5) : "k";
    section.erase(std::find(section.begin(), section.end(), '\0'), section.end());
    key.erase(std::find(key.begin(), key.end(), '\0'), key.end());

    char buffer[512];
    GetPrivateProfileStringA(nullptr, nullptr, "", buffer, sizeof buffer, file.c_str());
    GetPrivateProfileStringA(section.c_str(), nullptr, "", buffer, sizeof buffer, file.c_str());
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "d", buffer, sizeof buffer, file.c_str());
    GetPrivateProfileIntA(section.c_str(), key.c_str(), 3, file.c_str());
    GetPrivateProfileSectionA(section.c_str(), buffer, sizeof buffer, file.c_str());
    std::vector<std::string> lines = platform::ReadProfileSectionLines(file, section);

    WritePrivateProfileStringA(section.c_str(), key.c_str(), "value", file.c_str());
    char check[64];
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "", check, sizeof check, file.c_str());
    // A key just written must read back, unless the names cannot stand in a file as given.
    if (!section.empty() && !key.empty() && section.find_first_of("[]\r\n=;") == std::string::npos &&
        key.find_first_of("[]\r\n=;\t ") == std::string::npos && section.front() != ' ' && section.back() != ' ' &&
        section.front() != '\t' && section.back() != '\t' && std::string(check) != "value")
        __builtin_trap();
    // The same through a batch: the cached copy alone changes until the end writes it once.
    const bool plainNames = !section.empty() && !key.empty() && section.find_first_of("[]\r\n=;") == std::string::npos &&
                            key.find_first_of("[]\r\n=;\t ") == std::string::npos && section.front() != ' ' &&
                            section.back() != ' ' && section.front() != '\t' && section.back() != '\t';
    platform::BeginIniBatch();
    WritePrivateProfileStringA(section.c_str(), key.c_str(), "batched", file.c_str());
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "", check, sizeof check, file.c_str());
    if (plainNames && std::string(check) != "batched") __builtin_trap();
    platform::WriteProfileSectionLines(file, section + "2", lines);
    platform::EndIniBatch(size % 2 == 0);
    WritePrivateProfileStringA(section.c_str(), key.c_str(), nullptr, file.c_str());
    platform::WriteProfileSectionLines(file, section, lines);
    WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, file.c_str());
    ::unlink(file.c_str());
    return 0;
}
