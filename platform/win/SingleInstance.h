#pragma once
// One running copy per window class, caption and data folder. The first copy holds a local
// socket; a second copy finds it there and asks it to restore and raise its window.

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

    // Becomes the running copy; null when another copy already is.
    static std::unique_ptr<SingleInstance> Claim(const std::string& className, const std::string& caption);
    // Reaches the running copy; null when there is none.
    static std::unique_ptr<SingleInstance> Find(const std::string& className, const std::string& caption);

    // The running copy: requests received since the last call (never blocks).
    std::vector<Request> TakeRequests();
    // The other copy: sends one request.
    bool Send(Request request);

private:
    SingleInstance(int fd, bool listening) : fd_(fd), listening_(listening) {}
    int fd_ = -1;
    bool listening_ = false;
};

}  // namespace platform
