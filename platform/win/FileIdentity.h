#pragma once
// What tells a settings file on disk from the one parsed last time: its device, inode, size and
// change times, so an unchanged file is not read again and a replaced or edited one is.

#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>
#include <string>

namespace platform::ini {

struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileIdentity& o) const {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

// The file's identity; false when it cannot be told (the file's folder cannot be searched, a
// link loops...), with errno set. A missing file is known: it is an empty file.
bool Identify(const std::string& native, FileIdentity& id);
// The same where a failure to tell needs no handling (it reads as a missing file).
FileIdentity Identify(const std::string& native);

}  // namespace platform::ini
