#pragma once
// One file opened by a UTF-8 name.

#include "platform/win/WinTypes.h"

class FileHandle {
public:
    // Flag bit 0: read and write (else read only); bit 1: create or truncate (else open existing).
    static constexpr int OPEN_WRITE = 0x1;
    static constexpr int OPEN_CREATE = 0x2;

    FileHandle() = default;
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool Open(const char* utf8Path, int flags);
    void Close();
    bool IsOpen() const { return handle != INVALID_HANDLE_VALUE; }

    HANDLE handle = INVALID_HANDLE_VALUE;
};
