#include "TestSupport.h"

#include "platform/win/Clock.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace test {

namespace {
uint32_t clockNow = 1000;
uint32_t clockSlept = 0;
DWORD FakeNow() { return clockNow; }
void FakeSleep(DWORD ms) {
    clockNow += ms;
    clockSlept += ms;
}
MessageBoxCatcher* activeCatcher = nullptr;
}  // namespace

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zell-test-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back(0);
    if (!::mkdtemp(buf.data())) ADD_FAILURE() << "mkdtemp failed";
    path_ = buf.data();
    oldCwd_ = std::filesystem::current_path().string();
    std::filesystem::current_path(path_);
    ::setenv("ZELL_DATA_HOME", path_.c_str(), 1);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::current_path(oldCwd_, ec);
    std::filesystem::remove_all(path_, ec);
    ::unsetenv("ZELL_DATA_HOME");
}

void TempFolder::Write(const std::string& name, const std::string& content) const {
    std::filesystem::path p = std::filesystem::path(path_) / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << content;
}

std::string TempFolder::Read(const std::string& name) const {
    std::ifstream in(std::filesystem::path(path_) / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TempFolder::Exists(const std::string& name) const {
    return std::filesystem::exists(std::filesystem::path(path_) / name);
}

ManualClock::ManualClock(uint32_t start) {
    clockNow = start;
    clockSlept = 0;
    platform::SetClock(FakeNow, FakeSleep);
}

ManualClock::~ManualClock() { platform::SetClock(nullptr, nullptr); }

void ManualClock::Advance(uint32_t ms) { clockNow += ms; }
void ManualClock::Set(uint32_t now) { clockNow = now; }
uint32_t ManualClock::Now() const { return clockNow; }
uint32_t ManualClock::Slept() const { return clockSlept; }

int RecordingActor::OnMessage(int senderTag, int a, int code, int value) {
    messages.push_back({senderTag, a, code, value});
    return 1;
}

int RecordingActor::OnMouse(int code, int value) {
    mouse.push_back({code, value});
    return 1;
}

int RecordingActor::OnKey(int key) {
    keys.push_back(key);
    return keyResult;
}

MessageBoxCatcher::MessageBoxCatcher() {
    activeCatcher = this;
    platform::SetMessageBoxHook([](const platform::MessageBoxRecord& r) {
        if (activeCatcher) activeCatcher->boxes.push_back(r);
        return true;
    });
}

MessageBoxCatcher::~MessageBoxCatcher() {
    platform::SetMessageBoxHook(nullptr);
    activeCatcher = nullptr;
}

std::vector<std::string> MessageBoxCatcher::Texts() const {
    std::vector<std::string> out;
    for (const auto& b : boxes) out.push_back(b.text);
    return out;
}

}  // namespace test
