#include "platform/win/FileFaults.h"

#include <cerrno>
#include <mutex>
#include <vector>

namespace platform {

namespace {

struct Fault {
    FileOp op;
    int remaining;  // calls of this kind still to pass before the failing one; -1: every call fails
    int error;
};

// Saves are also written by the background writer, so the list is shared under a lock. It is
// never destroyed: that writer may still be at work while the program exits.
std::mutex faultsLock;
std::vector<Fault>& Faults() {
    static auto* faults = new std::vector<Fault>;
    return *faults;
}

}  // namespace

void InjectFileFault(FileOp op, int nth, int error) {
    std::lock_guard<std::mutex> guard(faultsLock);
    Faults().push_back({op, nth > 1 ? nth - 1 : 0, error});
}

void InjectPersistentFileFault(FileOp op, int error) {
    std::lock_guard<std::mutex> guard(faultsLock);
    Faults().push_back({op, -1, error});
}

void ClearFileFaults() {
    std::lock_guard<std::mutex> guard(faultsLock);
    Faults().clear();
}

bool FileFaultHits(FileOp op) {
    std::lock_guard<std::mutex> guard(faultsLock);
    std::vector<Fault>& faults = Faults();
    if (faults.empty()) return false;
    int error = 0;
    for (auto it = faults.begin(); it != faults.end();) {
        if (it->op != op) {
            ++it;
            continue;
        }
        if (it->remaining < 0) {
            error = error ? error : it->error;
        } else if (it->remaining-- == 0) {
            error = error ? error : it->error;
            it = faults.erase(it);
            continue;
        }
        ++it;
    }
    if (error == 0) return false;
    errno = error;
    return true;
}

}  // namespace platform
