#pragma once
// With ZELL_RUN_STATS=1 the program prints one line on stderr when it ends: how long it ran,
// how many logic ticks and presented frames it made (and what the frames cost), when the first
// frame was presented and when the last picture file was decoded. tools/measure.sh reads it.

#include <string>

namespace platform {

inline constexpr const char* RUN_STATS_VARIABLE = "ZELL_RUN_STATS";

// Arranges the line at exit when the environment asks for it (once; later calls do nothing).
void ArmRunStats();
// The line as it would be printed now.
std::string RunStatsLine();

}  // namespace platform
