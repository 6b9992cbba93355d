/*
 * Builds the error line from a file name and an errno value; the same text, prefixed with "read"
 * or "write", is the key by which ReportOnce recognises a repeat.
 */
#include "platform/win/IniReports.h"

#include "platform/win/ReportOnce.h"

#include <cstring>

namespace platform::ini {

namespace {

// This strerror_r returns the text and may leave buffer unused, so the result is what gets copied.
std::string ErrorText(int error) {
    char buffer[256];
    return strerror_r(error, buffer, sizeof buffer);
}

}  // namespace

void ReportUnreadable(const std::string& native, int error) {
    const std::string reason = ErrorText(error);
    platform::ReportOnce("read " + native + ": " + reason,
                         "zell: cannot read " + native + ": " + reason + "; nothing is written to it until it reads");
}

void ReportUnwritten(const std::string& native, int error) {
    const std::string reason = ErrorText(error);
    platform::ReportOnce("write " + native + ": " + reason, "zell: cannot write " + native + ": " + reason);
}

}  // namespace platform::ini
