#pragma once
// Where the tests find the committed data (the source tree) and the laid-out program folder,
// and a guard that selects one settings file of the data set for the test's reads.

#include "engine/app/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace data {

inline std::string SourceData(const std::string& name) { return std::string(ZELL_SOURCE_DIR) + "/data/" + name; }
inline std::string ProgramFolder(const std::string& name) { return std::string(ZELL_BINARY_DIR) + "/run/" + name; }

inline std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The effect files of the data set, by bare name, sorted.
inline std::vector<std::string> EffectFileNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(SourceData("fx")))
        if (entry.path().extension() == ".fx") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Selects a committed settings file in place (a name with a folder is never copied) and the
// previous one again at the end.
class SelectedIni {
public:
    explicit SelectedIni(const std::string& name) : saved_(CurrentIniFile) {
        const std::string path = SourceData(name);
        EXPECT_TRUE(SelectIniFile(path.c_str(), false)) << path;
    }
    ~SelectedIni() { CurrentIniFile = saved_; }
    SelectedIni(const SelectedIni&) = delete;
    SelectedIni& operator=(const SelectedIni&) = delete;

private:
    std::string saved_;
};

}  // namespace data
