#include "platform/win/ReportOnce.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace platform {

namespace {

// Saves may be written from a worker thread, so the set is shared under a lock. It is never
// destroyed: that thread may report while the program exits.
std::mutex reportedLock;
std::set<std::string>& Reported() {
    static auto* reported = new std::set<std::string>;
    return *reported;
}

}  // namespace

bool ReportOnce(const std::string& key, const std::string& line) {
    {
        std::lock_guard<std::mutex> guard(reportedLock);
        if (!Reported().insert(key).second) return false;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    return true;
}

bool ReportOnce(const std::string& line) { return ReportOnce(line, line); }

void ForgetReports() {
    std::lock_guard<std::mutex> guard(reportedLock);
    Reported().clear();
}

}  // namespace platform
