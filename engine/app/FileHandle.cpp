#include "engine/app/FileHandle.h"

#include "platform/win/FileSystem.h"

bool FileHandle::Open(const char* utf8Path, int flags) {
    Close();
    if (!utf8Path) return false;
    // Linux file names are UTF-8 already: the name is used as it is. The only limit on its
    // length is the system's, the same as for every other file of the data folder, so the
    // users file can be made wherever the settings and levels copies are.
    DWORD access = (flags & OPEN_WRITE) ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
    DWORD share = (flags & OPEN_WRITE) ? FILE_SHARE_READ | FILE_SHARE_WRITE : FILE_SHARE_READ;
    DWORD disposition = (flags & OPEN_CREATE) ? CREATE_ALWAYS : OPEN_EXISTING;
    handle = CreateFileA(utf8Path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, 0);
    return handle != INVALID_HANDLE_VALUE;
}

void FileHandle::Close() {
    if (handle == INVALID_HANDLE_VALUE) return;
    CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
}
