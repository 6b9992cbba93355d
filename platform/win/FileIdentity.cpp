/*
 * Fills a file's identity from one stat call, resetting it first so that no field of an earlier
 * call survives.
 */
#include "platform/win/FileIdentity.h"

#include <cerrno>

namespace platform::ini {

bool Identify(const std::string& native, FileIdentity& id) {
    id = FileIdentity{};
    struct stat st;
    if (::stat(native.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR;
    // A folder or device is known but does not exist as a file, so it compares equal to a missing
    // one.
    if (!S_ISREG(st.st_mode)) return true;
    id.exists = true;
    id.device = st.st_dev;
    id.inode = st.st_ino;
    id.size = st.st_size;
    id.modified = st.st_mtim;
    id.changed = st.st_ctim;
    return true;
}

FileIdentity Identify(const std::string& native) {
    FileIdentity id;
    Identify(native, id);
    return id;
}

}  // namespace platform::ini
