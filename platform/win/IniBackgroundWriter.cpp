/*
 * Takes settings writes off the calling thread. Enqueue counts a job in pending and queues it; Run
 * writes it, stores the outcome and lowers the count; Settle and WaitAll sleep until the counts
 * they watch are gone. One lock guards the queue, the counts and the outcomes.
 */
#include "platform/win/IniBackgroundWriter.h"

#include "platform/win/FileSystem.h"
#include "platform/win/IniFile.h"
#include "platform/win/IniReports.h"

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace platform::ini {

void BackgroundWriter::Enqueue(std::string native, std::string text) {
    std::lock_guard<std::mutex> guard(lock);
    if (!thread.joinable()) thread = std::thread([this] { Run(); });
    // Counted apart from the queue, because a job being written has already left jobs but must
    // still be waited for.
    ++pending[native];
    jobs.push_back({std::move(native), std::move(text)});
    wake.notify_one();
}

bool BackgroundWriter::Settle(const std::string& native, Outcome& outcome) {
    std::unique_lock<std::mutex> guard(lock);
    if (outcomes.empty() && pending.empty()) return false;
    done.wait(guard, [&] { return pending.find(native) == pending.end(); });
    auto it = outcomes.find(native);
    if (it == outcomes.end()) return false;
    outcome = it->second;
    // An outcome is handed out once, so a later Settle does not apply an old identity again.
    outcomes.erase(it);
    return true;
}

void BackgroundWriter::WaitAll() {
    std::unique_lock<std::mutex> guard(lock);
    done.wait(guard, [&] { return pending.empty(); });
}

void BackgroundWriter::Run() {
    std::unique_lock<std::mutex> guard(lock);
    while (true) {
        wake.wait(guard, [&] { return !jobs.empty(); });
        Job job = std::move(jobs.front());
        jobs.pop_front();
        // The disk write runs without the lock, so Enqueue need not wait for it.
        guard.unlock();
        Outcome outcome;
        outcome.ok = platform::WriteFileAtomic(job.native, job.text);
        if (outcome.ok)
            outcome.identity = Identify(job.native);
        else
            ReportUnwritten(job.native, errno);
        guard.lock();
        outcomes[job.native] = outcome;
        // With two writes of one file pending, the count goes from 2 to 1 and the entry stays;
        // Settle wakes for good after the second and gets its outcome.
        if (--pending[job.native] == 0) pending.erase(job.native);
        done.notify_all();
    }
}

namespace {

// Only the game thread asks for the writer, so the flag needs no lock.
bool writerStarted = false;

}  // namespace

BackgroundWriter& Writer() {
    writerStarted = true;
    static BackgroundWriter* writer = [] {
        std::atexit([] { platform::WaitForIniWrites(); });
        return new BackgroundWriter;
    }();
    return *writer;
}

bool WriterStarted() { return writerStarted; }

}  // namespace platform::ini
