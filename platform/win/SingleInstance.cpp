/*
 * Both sides hash the same identity into one socket name: Claim binds it and so becomes the
 * running copy, while Find connects to it. Requests then travel as single-byte datagrams from Send
 * to TakeRequests. The listening flag fixes which of the two an object may do.
 */
#include "platform/win/SingleInstance.h"

#include "platform/win/FileSystem.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace platform {

namespace {

// Abstract socket names vanish with the process, so a crashed copy never leaves a stale lock.
sockaddr_un AddressFor(const std::string& className, const std::string& caption, socklen_t& length) {
    // The newlines keep neighbouring parts apart, so "ab" with "c" differs from "a" with "bc". The
    // user id gives each user a separate copy.
    std::string key = className + '\n' + caption + '\n' + CommonAppDataRoot() + '\n' + std::to_string(::getuid());
    // FNV-1a: stable across runs and builds, unlike std::hash.
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
    char name[64];
    std::snprintf(name, sizeof name, "zell-instance-%016llx", static_cast<unsigned long long>(h));
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // A leading zero byte is what makes the name abstract on Linux.
    addr.sun_path[0] = 0;
    std::memcpy(addr.sun_path + 1, name, std::strlen(name));
    // The length must stop at the last character, because trailing zero bytes would count as part
    // of an abstract name.
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + std::strlen(name));
    return addr;
}

}  // namespace

SingleInstance::~SingleInstance() {
    // Closing the bound socket also frees the name for the next Claim.
    if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<SingleInstance> SingleInstance::Claim(const std::string& className, const std::string& caption) {
    socklen_t length = 0;
    sockaddr_un addr = AddressFor(className, caption, length);
    int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    // Binding tests and takes the name in one step, so two copies starting together cannot both
    // succeed.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), length) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<SingleInstance>(new SingleInstance(fd, true));
}

std::unique_ptr<SingleInstance> SingleInstance::Find(const std::string& className, const std::string& caption) {
    socklen_t length = 0;
    sockaddr_un addr = AddressFor(className, caption, length);
    int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), length) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<SingleInstance>(new SingleInstance(fd, false));
}

std::vector<SingleInstance::Request> SingleInstance::TakeRequests() {
    std::vector<Request> out;
    if (!listening_) return out;
    char c;
    // The socket is non-blocking, so recv fails and ends the loop once the queue is empty. Unknown
    // bytes are dropped.
    while (::recv(fd_, &c, 1, 0) == 1)
        if (c == static_cast<char>(Request::Restore) || c == static_cast<char>(Request::Raise))
            out.push_back(static_cast<Request>(c));
    return out;
}

bool SingleInstance::Send(Request request) {
    if (listening_) return false;
    char c = static_cast<char>(request);
    // MSG_NOSIGNAL turns a broken connection into a false result instead of a SIGPIPE.
    return ::send(fd_, &c, 1, MSG_NOSIGNAL) == 1;
}

}  // namespace platform
