// The settings engine under the loads the game puts on it: a slider writing a volume on every
// tick while dragged, a profile save writing dozens of keys, and reads of an unchanged file.
#include "engine/app/IniBatch.h"
#include "engine/app/Settings.h"
#include "platform/win/IniFile.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// A users file of 10 sections with 60 keys each.
std::string MakeUsersFile() {
    std::string dir = (std::filesystem::temp_directory_path() / ("zell-bench-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    std::string path = dir + "/zell_users.ini";
    std::string text;
    for (int s = 0; s < 10; ++s) {
        text += "[User" + std::to_string(s) + "]\n";
        for (int k = 0; k < 60; ++k) text += "Key" + std::to_string(k) + "=" + std::to_string(k * 37 + s) + "\n";
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    CurrentIniFile = path;
    return path;
}

void BM_WriteIniString10000(benchmark::State& state) {
    std::string path = MakeUsersFile();
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            std::string section = "User" + std::to_string(i % 10);
            std::string key = "Key" + std::to_string(i % 60);
            WriteIniString(section.c_str(), key.c_str(), std::to_string(i).c_str());
        }
    }
    // Seconds of CPU per write (printed with an SI prefix: "u" is microseconds).
    state.counters["per_write"] =
        benchmark::Counter(10000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_WriteIniString10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadIniInt100000(benchmark::State& state) {
    std::string path = MakeUsersFile();
    ReadIniInt("User0", "Key0", 0);
    unsigned long parses = platform::IniParseCount();
    long sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i) {
            static const char* sections[] = {"User0", "User3", "User9"};
            sum += ReadIniInt(sections[i % 3], "Key59", 0);
        }
    }
    benchmark::DoNotOptimize(sum);
    state.counters["reparses"] = static_cast<double>(platform::IniParseCount() - parses);
    state.counters["per_read"] =
        benchmark::Counter(100000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_ReadIniInt100000)->Unit(benchmark::kMillisecond)->Iterations(5);

// A user's save: the 25 keys the game writes when a level ends or play is left, every
// write flushed to the disk. The wall time is what the game thread loses.
void WriteUserSave(int round) {
    for (int k = 0; k < 25; ++k)
        WriteIniString("User3", ("Key" + std::to_string(k)).c_str(), std::to_string(round * 100 + k).c_str());
}

void BM_UserSaveKeyByKey(benchmark::State& state) {
    std::string path = MakeUsersFile();
    int round = 0;
    for (auto _ : state) WriteUserSave(++round);
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_UserSaveKeyByKey)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_UserSaveBatch(benchmark::State& state) {
    std::string path = MakeUsersFile();
    int round = 0;
    for (auto _ : state) {
        IniBatch batch;
        WriteUserSave(++round);
        batch.Commit();
    }
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_UserSaveBatch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

// Only the game thread's part is timed; the writer thread's disk work is waited for outside it,
// as a save a level later would find it done.
void BM_UserSaveInBackground(benchmark::State& state) {
    std::string path = MakeUsersFile();
    int round = 0;
    for (auto _ : state) {
        {
            IniBatch batch;
            WriteUserSave(++round);
            batch.CommitInBackground();
        }
        state.PauseTiming();
        platform::WaitForIniWrites();
        ReadIniInt("User3", "Key0", 0);  // the cache takes the written file's identity
        state.ResumeTiming();
    }
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_UserSaveInBackground)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
