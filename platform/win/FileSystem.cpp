/*
 * Provides the Windows file calls on top of POSIX ones. Paths from callers go through NativePath
 * before they reach the system. Copying reads the whole source and hands it to the atomic writer,
 * so a target appears complete or not at all. Searches live in a map from FindFirstFileA until
 * FindClose, while a handle from CreateFileA is the file descriptor itself; the two kinds of
 * handle share number ranges and must each go to their own close call.
 */
#include "platform/win/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace platform {

std::string NativePath(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

// A variable that is set but empty counts as unset. The result is empty when none of the three
// helps, and callers must check for that.
std::string CommonAppDataRoot() {
    if (const char* own = std::getenv("ZELL_DATA_HOME"); own && *own) return own;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share";
    return {};
}

// stat follows symbolic links, so a link to a regular file counts as one.
bool IsRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes one folder per separator, from the top down: "/a/b" creates "/a" at i = 2 and "/a/b" at i
// = 4. Folders made before a failure stay.
bool CreateDirectories(const std::string& path) {
    std::string native = NativePath(path);
    if (native.empty()) return false;
    for (size_t i = 1; i <= native.size(); ++i) {
        if (i != native.size() && native[i] != '/') continue;
        std::string part = native.substr(0, i);
        if (part.empty() || part == "/") continue;
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // mkdir also reports EEXIST when a plain file has the name, so the end result is checked once
    // more.
    return IsDirectory(native);
}

FILE* OpenFile(const std::string& path, const char* mode) {
    std::string native = NativePath(path);
    // Reading a folder "succeeds" with fopen on Linux; a settings or data file is a regular file.
    if (mode[0] == 'r' && !IsRegularFile(native)) return nullptr;
    return std::fopen(native.c_str(), mode);
}

// If the file cannot be opened, out keeps its old content; after a read error it holds the part
// read so far.
bool ReadWholeFile(const std::string& path, std::string& out) {
    FILE* f = OpenFile(path, "rb");
    if (!f) return false;
    out.clear();
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    // fread returns 0 both at the end and on an error, so the stream must be asked before it is
    // closed.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool WriteFileAtomic(const std::string& path, std::string_view data) {
    std::string native = NativePath(path);
    // The process id keeps two processes from writing the same temporary file. It lies in the
    // target's folder because rename cannot cross file systems.
    std::string temp = native + ".tmp" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = data.data();
    size_t left = data.size();
    // write may accept fewer bytes than asked, so the loop continues from where it stopped; an
    // interrupted call is repeated.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // close can still report a failed write, so it comes before the rename. Until the rename
    // succeeds the old target is untouched.
    if (::close(fd) != 0 || ::rename(temp.c_str(), native.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace platform

HRESULT SHGetFolderPathA(HWND, int folder, HANDLE, DWORD, char* path) {
    if (!path) return E_FAIL;
    path[0] = 0;
    // The low byte is the folder number and the flags lie above it: 0x8023 & 0xFF is 0x23.
    if ((folder & 0xFF) != CSIDL_COMMON_APPDATA) return E_FAIL;
    std::string root = platform::CommonAppDataRoot();
    // The terminating zero needs room too, so the longest path accepted is 259 characters.
    if (root.empty() || root.size() >= static_cast<size_t>(MAX_PATH)) return E_FAIL;
    if ((folder & CSIDL_FLAG_CREATE) && !platform::CreateDirectories(root)) return E_FAIL;
    if (!platform::IsDirectory(root)) return E_FAIL;
    std::memcpy(path, root.c_str(), root.size() + 1);
    return S_OK;
}

int SHCreateDirectoryExA(HWND, const char* path, const void*) {
    if (!path) return EINVAL;
    // This must be asked before the folders are made; afterwards a new folder looks like an old
    // one.
    bool existed = platform::IsDirectory(path);
    if (!platform::CreateDirectories(path)) return ENOENT;
    return existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS;
}

BOOL CopyFileA(const char* source, const char* target, BOOL failIfExists) {
    if (!source || !target) return 0;
    std::string src = platform::NativePath(source);
    std::string dst = platform::NativePath(target);
    struct stat a, b;
    if (::stat(src.c_str(), &a) != 0 || !S_ISREG(a.st_mode)) return 0;
    if (::stat(dst.c_str(), &b) == 0) {
        if (failIfExists) return 0;
        // Device and inode are compared rather than names, so a link to the source is recognised
        // too.
        if (a.st_dev == b.st_dev && a.st_ino == b.st_ino) return 0;  // a file cannot replace itself
    }
    std::string data;
    if (!platform::ReadWholeFile(src, data)) return 0;
    return platform::WriteFileAtomic(dst, data) ? 1 : 0;
}

namespace {

// The folder keeps its trailing slash, so a full path is folder plus name. Destroying this object
// does not close dir; whoever ends the search must call closedir first.
struct FindState {
    DIR* dir = nullptr;
    std::string folder;
    std::string pattern;
};

std::map<HANDLE, std::unique_ptr<FindState>> searches;
HANDLE nextSearch = 1;

// Advances to the next regular file that matches and leaves data alone when there is none.
// FNM_PERIOD keeps a leading "*" from matching names that begin with a dot, including "." and
// "..".
bool NextMatch(FindState& state, WIN32_FIND_DATAA* data) {
    while (dirent* entry = ::readdir(state.dir)) {
        if (::fnmatch(state.pattern.c_str(), entry->d_name, FNM_PERIOD) != 0) continue;
        std::string full = state.folder + entry->d_name;
        struct stat st;
        if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        size_t len = std::strlen(entry->d_name);
        if (len >= static_cast<size_t>(MAX_PATH)) continue;
        data->dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
        std::memcpy(data->cFileName, entry->d_name, len + 1);
        return true;
    }
    return false;
}

}  // namespace

HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data) {
    if (!pattern || !data) return INVALID_HANDLE_VALUE;
    std::string native = platform::NativePath(pattern);
    size_t slash = native.rfind('/');
    auto state = std::make_unique<FindState>();
    // "a\b\*.txt" splits into folder "a/b/" and pattern "*.txt". Without a slash the folder is
    // empty and the current directory is opened instead.
    state->folder = slash == std::string::npos ? std::string() : native.substr(0, slash + 1);
    state->pattern = slash == std::string::npos ? native : native.substr(slash + 1);
    state->dir = ::opendir(state->folder.empty() ? "." : state->folder.c_str());
    if (!state->dir) return INVALID_HANDLE_VALUE;
    // A search without a first match is never registered, so its directory has to be closed here.
    if (!NextMatch(*state, data)) {
        ::closedir(state->dir);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE h = nextSearch++;
    searches[h] = std::move(state);
    return h;
}

// Reaching the end does not end the search; the caller still has to call FindClose.
BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* data) {
    auto it = searches.find(search);
    if (it == searches.end() || !data) return 0;
    return NextMatch(*it->second, data) ? 1 : 0;
}

BOOL FindClose(HANDLE search) {
    auto it = searches.find(search);
    if (it == searches.end()) return 0;
    ::closedir(it->second->dir);
    searches.erase(it);
    return 1;
}

HANDLE CreateFileA(const char* name, DWORD access, DWORD, void*, DWORD disposition, DWORD, HANDLE) {
    if (!name) return INVALID_HANDLE_VALUE;
    std::string native = platform::NativePath(name);
    int flags = O_CLOEXEC;
    flags |= (access & GENERIC_WRITE) ? O_RDWR : O_RDONLY;
    if (disposition == CREATE_ALWAYS) flags |= O_CREAT | O_TRUNC;
    // Opening a folder read-only succeeds on Linux, so folders are turned away before open.
    if (disposition == OPEN_EXISTING && !platform::IsRegularFile(native)) return INVALID_HANDLE_VALUE;
    int fd = ::open(native.c_str(), flags, 0644);
    return fd < 0 ? INVALID_HANDLE_VALUE : static_cast<HANDLE>(fd);
}

BOOL CloseHandle(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE) return 0;
    return ::close(static_cast<int>(handle)) == 0 ? 1 : 0;
}
