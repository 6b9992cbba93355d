#pragma once
// The one line on standard error for a settings file that cannot be read or written, printed
// once per file and reason. Called from the game thread and from the writer thread
// (ReportOnce keeps its record under a lock).

#include <string>

namespace platform::ini {

// The file is there but cannot be read: nothing is written to it until it reads.
void ReportUnreadable(const std::string& native, int error);
void ReportUnwritten(const std::string& native, int error);

}  // namespace platform::ini
