#pragma once
// The writer thread of the settings files: it puts the text of batches committed in the
// background on the disk, in the order they were committed, and keeps each write's outcome
// until the game thread asks for it.
//
// Only the writer's own queue is shared with it: the cache stays the game thread's, which
// settles a file's pending writes before it touches that file again.

#include "platform/win/FileIdentity.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace platform::ini {

class BackgroundWriter {
public:
    struct Outcome {
        bool ok = true;
        FileIdentity identity;
    };

    // Starts the thread on the first write.
    void Enqueue(std::string native, std::string text);
    // Waits for the file's pending writes; true (and the outcome of the last) when there were any.
    bool Settle(const std::string& native, Outcome& outcome);
    void WaitAll();

private:
    struct Job {
        std::string native;
        std::string text;
    };

    void Run();

    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable done;
    std::deque<Job> jobs;
    std::map<std::string, int> pending;
    std::map<std::string, Outcome> outcomes;
    std::thread thread;
};

// The one writer, made on first use. Never destroyed: the writer may still be busy while the
// program exits, and the exit waits for it.
BackgroundWriter& Writer();
// Whether Writer() was ever asked for (until then there is nothing to wait for or settle).
bool WriterStarted();

}  // namespace platform::ini
