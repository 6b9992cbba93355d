/*
 * Turns the presenter's counters, the clock and the script's tick count into one line of text.
 * ArmRunStats registers the printing at exit, and RunStatsLine can also be called at any time for
 * the figures so far. Totals cover the whole run, while the two rates cover only the counted part
 * of it.
 */
#include "platform/gfx/RunStats.h"

#include "platform/gfx/GfxDriver.h"
#include "platform/win/Clock.h"
#include "platform/win/InputScript.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// timeGetTime counts from 1000 at the program's start.
double Seconds(DWORD count) { return count ? (static_cast<double>(count) - 1000.0) / 1000.0 : 0.0; }

void PrintAtExit() { std::fprintf(stderr, "%s\n", RunStatsLine().c_str()); }

}  // namespace

void ArmRunStats() {
    static bool armed = false;
    if (armed) return;
    // Set before the environment is read, so the first call decides for the whole run.
    armed = true;
    const char* value = std::getenv(RUN_STATS_VARIABLE);
    if (!value || !*value || std::strcmp(value, "0") == 0) return;
    std::atexit(PrintAtExit);
}

std::string RunStatsLine() {
    const gfx::PresentStats& s = gfx::Stats();
    const double seconds = Seconds(timeGetTime());
    const ScriptTickSource ticks = GetInputScriptTickSource();
    const long long tickCount = ticks ? ticks() : 0;
    // Rates count from the first frame at or after ZELL_RUN_STATS_AFTER_MS (the start when
    // unset), so start-up does not dilute them.
    const double running = seconds - Seconds(s.countedFrom);
    // With countedFrom at 3000 and the clock at 13000, running is 12 - 2 = 10 s and per is 0.1, so
    // 600 counted frames print as 60.00 per second. While countedFrom is 0 or no time has passed,
    // per is 0 and both rates print as 0.00 instead of dividing by zero.
    const double per = s.countedFrom && running > 0 ? 1.0 / running : 0.0;
    const long long ticksCounted = tickCount - s.ticksBefore;
    const uint64_t presentsCounted = s.presents - s.presentsBefore;
    // The usual gap between frames, and how many gaps were shorter or longer.
    int mode = 0;
    uint64_t shorter = 0, longer = 0;
    // The slot number is printed as the gap in milliseconds. The strict comparison lets the
    // shortest gap win a tie, and mode stays 0 when no gap was recorded.
    for (int g = 0; g < gfx::PresentStats::GAP_SLOTS; ++g)
        if (s.gaps[g] > s.gaps[mode]) mode = g;
    for (int g = 0; g < gfx::PresentStats::GAP_SLOTS; ++g) {
        if (g < mode) shorter += s.gaps[g];
        if (g > mode) longer += s.gaps[g];
    }
    char gaps[128];
    std::snprintf(gaps, sizeof gaps, " gap-ms %d at-gap %llu shorter %llu longer %llu", mode,
                  static_cast<unsigned long long>(s.gaps[mode]), static_cast<unsigned long long>(shorter),
                  static_cast<unsigned long long>(longer));
    char line[640];
    std::snprintf(line, sizeof line,
                  "zell run: seconds %.3f ticks %lld ticks/s %.2f presents %llu presents/s %.2f drawn %llu "
                  "patched %llu restored %llu unchanged %llu first-frame-s %.3f decoded %llu last-decode-s %.3f",
                  seconds, tickCount, ticksCounted * per, static_cast<unsigned long long>(s.presents), presentsCounted * per,
                  static_cast<unsigned long long>(s.drawnWhole), static_cast<unsigned long long>(s.patched),
                  static_cast<unsigned long long>(s.restored),
                  static_cast<unsigned long long>(s.unchanged), Seconds(s.firstPresentAt),
                  static_cast<unsigned long long>(s.decodedFiles), Seconds(s.lastDecodeAt));
    char burst[128];
    std::snprintf(burst, sizeof burst, " burst-start-s %.3f burst-files %llu", Seconds(s.burstStartAt),
                  static_cast<unsigned long long>(s.burstFiles));
    return std::string(line) + gaps + burst;
}

}  // namespace platform
