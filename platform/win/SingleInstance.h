#pragma once
// One running copy per window class, caption and data folder. The running copy holds a local
// socket named from the three (the folder made canonical, so every spelling of it names the
// same socket); a second copy cannot take the name and reaches the holder through it instead,
// to ask it to restore and raise its window.

#include <memory>
#include <string>
#include <vector>

namespace platform {

class SingleInstance {
public:
    enum class Request : char { Restore = 'R', Raise = 'F' };

    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Becomes the running copy; null when another copy already is. Two claims can never both
    // succeed, in one process or in two.
    static std::unique_ptr<SingleInstance> Claim(const std::string& className, const std::string& caption,
                                                 const std::string& folder);
    // Reaches the running copy; null when there is none.
    static std::unique_ptr<SingleInstance> Find(const std::string& className, const std::string& caption,
                                                const std::string& folder);

    // The start-up's claim, made before it looks for another copy's window: copies started
    // together all look before any of them has a window, so only the claim tells which one
    // runs. True when this process holds it (kept for the window made with this class and
    // caption); false when another copy does, and the caller must not run on.
    static bool ClaimFirst(const char* className, const char* caption, const std::string& folder);
    // Hands the start-up's claim to the window made with this class and caption; null when the
    // start-up made none for them (the window is then not reachable from other copies).
    static std::unique_ptr<SingleInstance> TakeClaim(const std::string& className, const std::string& caption);
    // Takes back the claim of a window being destroyed: the process keeps it until it ends,
    // since the shutdown that follows still writes the files the claim protects.
    static void KeepClaim(std::unique_ptr<SingleInstance> claim, const std::string& className,
                          const std::string& caption);
    // The other copy on the start-up's folder; null when there is none, when this process is
    // the one holding the claim, or before any start-up claim was tried.
    static std::unique_ptr<SingleInstance> FindOther(const std::string& className, const std::string& caption);

    // The running copy: requests received since the last call (never blocks).
    std::vector<Request> TakeRequests();
    // The other copy: sends one request.
    bool Send(Request request);

private:
    SingleInstance(int fd, bool listening, std::string key);
    int fd_ = -1;
    bool listening_ = false;
    std::string key_;
};

}  // namespace platform
