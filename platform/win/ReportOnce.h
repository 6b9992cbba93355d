#pragma once
// One line on standard error for each thing that went wrong with a player's or the program's
// files: the player never sees these, but whoever looks after the machine can tell why a score
// was not kept or a picture stayed black. A fault that repeats every frame or every save would
// bury everything else, so each key is printed once per run.

#include <string>

namespace platform {

// Prints the line (a newline is added) the first time this key is reported; returns whether
// it printed. The key names the file and the reason, so another reason for the same file is
// reported again.
bool ReportOnce(const std::string& key, const std::string& line);
// The same with the line as its own key.
bool ReportOnce(const std::string& line);
// Forgets what was reported (each test starts as a new run).
void ForgetReports();

}  // namespace platform
