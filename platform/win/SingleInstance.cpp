#include "platform/win/SingleInstance.h"

#include "platform/win/FileSystem.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace platform {

namespace {

// Keys of the claims this process holds: a start-up must not take its own claim for another
// copy's. Never destroyed, as claims in other files' statics may end after this file's.
std::vector<std::string>& HeldKeys() {
    static auto* keys = new std::vector<std::string>;
    return *keys;
}

// The start-up's claim until its window takes it (and again once that window is gone), and the
// folder it was made on.
struct StartUpClaim {
    std::unique_ptr<SingleInstance> claim;
    std::string className;
    std::string caption;
    std::string folder;
    bool tried = false;
};
StartUpClaim startUp;

// A folder that does not exist yet has no real path; its spelling made plain still gives the
// same name for "a/", "a//b/.." and "./a".
std::string PlainSpelling(const std::string& native) {
    std::string path = native;
    if (path.empty() || path.front() != '/') {
        char cwd[PATH_MAX];
        path = std::string(::getcwd(cwd, sizeof cwd) ? cwd : "") + "/" + path;
    }
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& part : parts) out += "/" + part;
    return out.empty() ? "/" : out;
}

bool RealPath(const std::string& path, std::string& out) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return false;
    out = real;
    std::free(real);
    return true;
}

// Every spelling of one folder (trailing or doubled separators, "." steps, "\" for "/",
// symbolic links on the way) gives the same text, whether the folder exists yet or not.
std::string CanonicalFolder(const std::string& folder) {
    const std::string native = NativePath(folder.empty() ? "." : folder);
    std::string out;
    if (RealPath(native, out)) return out;
    // The part that exists is resolved; the rest is taken as it is spelt.
    const std::string plain = PlainSpelling(native);
    for (size_t cut = plain.rfind('/'); cut != std::string::npos && cut > 0; cut = plain.rfind('/', cut - 1))
        if (RealPath(plain.substr(0, cut), out)) return (out == "/" ? "" : out) + plain.substr(cut);
    return plain;
}

std::string KeyFor(const std::string& className, const std::string& caption, const std::string& folder) {
    return className + '\n' + caption + '\n' + CanonicalFolder(folder);
}

// Abstract socket names vanish with the process, so a crashed copy never leaves a stale claim.
sockaddr_un AddressFor(const std::string& key, socklen_t& length) {
    // FNV-1a: stable across runs and builds, unlike std::hash.
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
    char name[64];
    std::snprintf(name, sizeof name, "zell-instance-%016llx", static_cast<unsigned long long>(h));
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    addr.sun_path[0] = 0;
    std::memcpy(addr.sun_path + 1, name, std::strlen(name));
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + std::strlen(name));
    return addr;
}

}  // namespace

SingleInstance::SingleInstance(int fd, bool listening, std::string key)
    : fd_(fd), listening_(listening), key_(std::move(key)) {
    if (listening_) HeldKeys().push_back(key_);
}

SingleInstance::~SingleInstance() {
    if (fd_ >= 0) ::close(fd_);
    if (listening_) {
        std::vector<std::string>& held = HeldKeys();
        auto it = std::find(held.begin(), held.end(), key_);
        if (it != held.end()) held.erase(it);
    }
}

std::unique_ptr<SingleInstance> SingleInstance::Claim(const std::string& className, const std::string& caption,
                                                      const std::string& folder) {
    std::string key = KeyFor(className, caption, folder);
    socklen_t length = 0;
    sockaddr_un addr = AddressFor(key, length);
    int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    // The bind is the claim: the kernel gives a name to one socket at a time.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), length) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<SingleInstance>(new SingleInstance(fd, true, std::move(key)));
}

std::unique_ptr<SingleInstance> SingleInstance::Find(const std::string& className, const std::string& caption,
                                                     const std::string& folder) {
    std::string key = KeyFor(className, caption, folder);
    socklen_t length = 0;
    sockaddr_un addr = AddressFor(key, length);
    int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), length) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<SingleInstance>(new SingleInstance(fd, false, std::move(key)));
}

bool SingleInstance::ClaimFirst(const char* className, const char* caption, const std::string& folder) {
    const std::string cls = className ? className : "";
    const std::string cap = caption ? caption : "";
    startUp.tried = true;
    startUp.folder = folder;
    if (startUp.claim && startUp.className == cls && startUp.caption == cap &&
        startUp.claim->key_ == KeyFor(cls, cap, folder))
        return true;
    startUp.claim.reset();
    startUp.className = cls;
    startUp.caption = cap;
    // A claim that fails while nobody answers belongs to a copy that is just ending: its name
    // is free a moment later. Anything else that keeps the claim from this copy ends it too.
    constexpr int ATTEMPTS = 3;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        startUp.claim = Claim(cls, cap, folder);
        if (startUp.claim) return true;
        if (Find(cls, cap, folder)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

std::unique_ptr<SingleInstance> SingleInstance::TakeClaim(const std::string& className, const std::string& caption) {
    if (!startUp.claim || startUp.className != className || startUp.caption != caption) return nullptr;
    return std::move(startUp.claim);
}

void SingleInstance::KeepClaim(std::unique_ptr<SingleInstance> claim, const std::string& className,
                               const std::string& caption) {
    if (!claim || startUp.claim) return;
    startUp.claim = std::move(claim);
    startUp.className = className;
    startUp.caption = caption;
}

std::unique_ptr<SingleInstance> SingleInstance::FindOther(const std::string& className, const std::string& caption) {
    if (!startUp.tried) return nullptr;
    const std::string key = KeyFor(className, caption, startUp.folder);
    const std::vector<std::string>& held = HeldKeys();
    if (std::find(held.begin(), held.end(), key) != held.end()) return nullptr;
    return Find(className, caption, startUp.folder);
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
