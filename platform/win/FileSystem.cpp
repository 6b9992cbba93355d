/*
 * Carries Windows-style file calls over to POSIX ones, turning backslashes before a path is used.
 * Opening, creating, reading, writing and copying ask FileFaultHits before the real operation, and
 * a hit leaves by the same kind of failure return as a real error. CopyFileA reads its source with
 * ReadWholeFile and hands the bytes to WriteFileAtomic, so a copy replaces its target in one step.
 * A listing lives in a shared map from FindFirstFileA until FindClose, while a CreateFileA handle
 * is the file descriptor itself, so the two kinds of handle have separate closing calls.
 */
#include "platform/win/FileSystem.h"

#include "platform/win/FileFaults.h"
#include "platform/win/ReportOnce.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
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

std::string CommonAppDataRoot() {
    // A variable that is set but empty counts as unset. With none of the three usable the result
    // is empty, which SHGetFolderPathA turns into E_FAIL.
    if (const char* own = std::getenv("ZELL_DATA_HOME"); own && *own) return own;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share";
    return {};
}

bool IsRegularFile(const std::string& path) {
    struct stat st;
    // stat follows symbolic links, so a link to a regular file counts as one.
    return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDirectories(const std::string& path) {
    std::string native = NativePath(path);
    if (native.empty()) return false;
    // Makes the folders from the top down: "/a/b" gives "/a", then "/a/b". Starting at 1 keeps a
    // leading slash from ending an empty first part.
    for (size_t i = 1; i <= native.size(); ++i) {
        if (i != native.size() && native[i] != '/') continue;
        std::string part = native.substr(0, i);
        if (part.empty() || part == "/") continue;
        if (FileFaultHits(FileOp::CreateFolder)) return false;
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // mkdir also says EEXIST when a plain file has the name, so the finished path is checked to be
    // a folder.
    return IsDirectory(native);
}

FILE* OpenFile(const std::string& path, const char* mode) {
    std::string native = NativePath(path);
    // Reading a folder "succeeds" with fopen on Linux; a settings or data file is a regular file.
    if (mode[0] == 'r') {
        struct stat st;
        if (::stat(native.c_str(), &st) != 0) return nullptr;
        if (!S_ISREG(st.st_mode)) {
            errno = EISDIR;
            return nullptr;
        }
    }
    // A plain read counts as Open; any mode that can write, "r+" included, counts as Create.
    if (FileFaultHits(mode[0] == 'r' && !std::strchr(mode, '+') ? FileOp::Open : FileOp::Create)) return nullptr;
    return std::fopen(native.c_str(), mode);
}

bool ReadWholeFile(const std::string& path, std::string& out) {
    FILE* f = OpenFile(path, "rb");
    if (!f) return false;
    // A failed open leaves out as it was. From here on its old content is gone, and after a read
    // error it holds the part read so far.
    out.clear();
    char buffer[65536];
    size_t n;
    int error = 0;
    while (true) {
        if (FileFaultHits(FileOp::Read)) {
            error = errno;
            break;
        }
        n = std::fread(buffer, 1, sizeof buffer, f);
        if (n == 0) {
            // A count of zero means either the end or an error. EIO stands in for an errno of 0,
            // which would otherwise be returned as success.
            if (std::ferror(f)) error = errno ? errno : EIO;
            break;
        }
        out.append(buffer, n);
    }
    std::fclose(f);
    // Set after fclose, which may change errno itself; a successful read leaves errno at 0.
    errno = error;
    return error == 0;
}

namespace {

// The file a path names once its symbolic links are followed, so that a write replaces the
// file and leaves the links as they are. A link to a missing file names that missing file.
std::string FollowLinks(std::string path) {
    // The limit ends a loop of links; the path reached by then is returned as it stands.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        char target[PATH_MAX];
        ssize_t n = ::readlink(path.c_str(), target, sizeof target);
        // A target that fills the whole buffer may have been cut short, so the link's own path is
        // used instead of a doubtful one.
        if (n <= 0 || static_cast<size_t>(n) >= sizeof target) return path;
        std::string next(target, static_cast<size_t>(n));
        // A relative target counts from the link's folder: "/a/link" naming "b.ini" becomes
        // "/a/b.ini".
        if (next.front() != '/') {
            size_t slash = path.rfind('/');
            if (slash != std::string::npos) next = path.substr(0, slash + 1) + next;
        }
        path = std::move(next);
    }
    return path;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    // A bare name lies in the current folder, and a file right under the root keeps "/" as its
    // folder, so the result is never empty.
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Undoes a write that did not complete, keeping the reason in errno.
bool Abandon(int fd, const std::string& temp) {
    // close and unlink can overwrite errno, so it is saved before them. A caller whose descriptor
    // is already closed passes -1, since its number may by then belong to another file.
    int error = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    errno = error;
    return false;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view data) {
    std::string target = FollowLinks(NativePath(path));
    // rename cannot cross file systems, so the temporary file stands next to the resolved target.
    // The process id keeps two processes from writing to the same temporary name.
    std::string temp = target + ".tmp" + std::to_string(::getpid());
    if (FileFaultHits(FileOp::Create)) return false;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The new file takes the old one's permissions (a file the player made private stays so).
    struct stat old;
    // fchmod sets the bits exactly, while the 0644 given to open is narrowed by the umask.
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        if (FileFaultHits(FileOp::Write)) return Abandon(fd, temp);
        // write may take fewer bytes than asked, so the pointer and the count move on by n until
        // nothing is left. An interrupted call is simply repeated.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Abandon(fd, temp);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The bytes reach the disk before the name does: after a power loss the file is the old
    // one or the new one, never an empty one.
    if (FileFaultHits(FileOp::Fsync) || ::fsync(fd) != 0) return Abandon(fd, temp);
    // close can still report a write error, so it has to succeed before the rename. The descriptor
    // is given up either way, hence the -1.
    if (::close(fd) != 0) return Abandon(-1, temp);
    if (FileFaultHits(FileOp::Rename) || ::rename(temp.c_str(), target.c_str()) != 0) return Abandon(-1, temp);
    // The rename itself survives a power loss only once the folder is on the disk. A folder
    // that cannot be flushed is said, but the write still counts: every reader already sees
    // the new file, and a caller that believed the old one would write its next save over a
    // file it no longer knows. (A file system that cannot flush a folder at all says EINVAL.)
    int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        bool synced = !FileFaultHits(FileOp::Fsync) && (::fsync(dir) == 0 || errno == EINVAL);
        // Saved before close can change it, for the report below.
        int error = errno;
        ::close(dir);
        if (!synced)
            ReportOnce(FolderOf(target) + "|fsync|" + std::to_string(error),
                       "zell: cannot flush the folder " + FolderOf(target) + ": " + std::strerror(error));
    }
    return true;
}

}  // namespace platform

HRESULT SHGetFolderPathA(HWND, int folder, HANDLE, DWORD, char* path) {
    if (!path) return E_FAIL;
    // The caller's buffer becomes an empty string before any check can fail, so it holds no stale
    // path after E_FAIL.
    path[0] = 0;
    // The folder number is in the low byte and the create flag above it: 0x8023 & 0xFF is 0x23.
    if ((folder & 0xFF) != CSIDL_COMMON_APPDATA) return E_FAIL;
    std::string root = platform::CommonAppDataRoot();
    // The closing zero must fit too, so a root of at most 259 characters passes. The caller's
    // buffer must hold MAX_PATH bytes.
    if (root.empty() || root.size() >= static_cast<size_t>(MAX_PATH)) return E_FAIL;
    if ((folder & CSIDL_FLAG_CREATE) && !platform::CreateDirectories(root)) return E_FAIL;
    if (!platform::IsDirectory(root)) return E_FAIL;
    std::memcpy(path, root.c_str(), root.size() + 1);
    return S_OK;
}

int SHCreateDirectoryExA(HWND, const char* path, const void*) {
    if (!path) return EINVAL;
    // Asked before the creation, because afterwards the folder exists in both cases.
    bool existed = platform::IsDirectory(path);
    if (!platform::CreateDirectories(path)) return ENOENT;
    return existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS;
}

BOOL CopyFileA(const char* source, const char* target, BOOL failIfExists) {
    if (!source || !target) return 0;
    if (platform::FileFaultHits(platform::FileOp::Copy)) return 0;
    std::string src = platform::NativePath(source);
    std::string dst = platform::NativePath(target);
    struct stat a, b;
    if (::stat(src.c_str(), &a) != 0 || !S_ISREG(a.st_mode)) return 0;
    if (::stat(dst.c_str(), &b) == 0) {
        if (failIfExists) return 0;
        // Device and inode are compared rather than the paths, so two names or links for one file
        // are recognised.
        if (a.st_dev == b.st_dev && a.st_ino == b.st_ino) return 0;  // a file cannot replace itself
    }
    std::string data;
    // The source is wholly in memory before the target is touched, so a failed read leaves the
    // target as it was.
    if (!platform::ReadWholeFile(src, data)) return 0;
    return platform::WriteFileAtomic(dst, data) ? 1 : 0;
}

namespace {

// One open listing. The folder keeps its trailing slash so that a name can be appended directly;
// it is empty for a pattern without a folder. The structure does not close dir when destroyed, so
// whoever drops it must call closedir first.
struct FindState {
    DIR* dir = nullptr;
    std::string folder;
    std::string pattern;
};

std::map<HANDLE, std::unique_ptr<FindState>> searches;
// Counts up and is not reused, so a closed search's handle does not come to mean a later one.
HANDLE nextSearch = 1;

bool NextMatch(FindState& state, WIN32_FIND_DATAA* data) {
    while (dirent* entry = ::readdir(state.dir)) {
        // FNM_PERIOD keeps a leading "*" from matching names that begin with a dot.
        if (::fnmatch(state.pattern.c_str(), entry->d_name, FNM_PERIOD) != 0) continue;
        std::string full = state.folder + entry->d_name;
        struct stat st;
        if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        size_t len = std::strlen(entry->d_name);
        // A name that would not fit cFileName with its closing zero is skipped, not cut, since a
        // cut name would not open the file.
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
    state->folder = slash == std::string::npos ? std::string() : native.substr(0, slash + 1);
    state->pattern = slash == std::string::npos ? native : native.substr(slash + 1);
    state->dir = ::opendir(state->folder.empty() ? "." : state->folder.c_str());
    if (!state->dir) return INVALID_HANDLE_VALUE;
    // The first match is found before a handle is given out. A listing with no match therefore
    // ends like a missing folder, and the caller has nothing to close.
    if (!NextMatch(*state, data)) {
        ::closedir(state->dir);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE h = nextSearch++;
    searches[h] = std::move(state);
    return h;
}

BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* data) {
    auto it = searches.find(search);
    if (it == searches.end() || !data) return 0;
    return NextMatch(*it->second, data) ? 1 : 0;
}

BOOL FindClose(HANDLE search) {
    auto it = searches.find(search);
    // An unknown or already closed handle gives 0 and leaves the other listings alone.
    if (it == searches.end()) return 0;
    ::closedir(it->second->dir);
    searches.erase(it);
    return 1;
}

HANDLE CreateFileA(const char* name, DWORD access, DWORD, void*, DWORD disposition, DWORD, HANDLE) {
    if (!name) return INVALID_HANDLE_VALUE;
    std::string native = platform::NativePath(name);
    int flags = O_CLOEXEC;
    // Write access also allows reading. CREATE_ALWAYS makes the file or empties an existing one.
    flags |= (access & GENERIC_WRITE) ? O_RDWR : O_RDONLY;
    if (disposition == CREATE_ALWAYS) flags |= O_CREAT | O_TRUNC;
    // open would accept a folder for reading, so an existing path must be a regular file.
    if (disposition == OPEN_EXISTING && !platform::IsRegularFile(native)) return INVALID_HANDLE_VALUE;
    if (platform::FileFaultHits((access & GENERIC_WRITE) ? platform::FileOp::Create : platform::FileOp::Open))
        return INVALID_HANDLE_VALUE;
    int fd = ::open(native.c_str(), flags, 0644);
    return fd < 0 ? INVALID_HANDLE_VALUE : static_cast<HANDLE>(fd);
}

// Takes handles from CreateFileA. A search handle belongs to FindClose, as its number would be
// taken here for a file descriptor.
BOOL CloseHandle(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE) return 0;
    return ::close(static_cast<int>(handle)) == 0 ? 1 : 0;
}
