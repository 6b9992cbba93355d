#pragma once
// Where the decoders read their bytes from: a window of a file or a block of memory. Files are
// read on demand, so a long stream never sits in memory whole.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace platform::audio {

class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Copies at most `bytes` bytes; fewer at the end.
    virtual size_t Read(void* out, size_t bytes) = 0;
    // Absolute position inside the window; false (position unchanged) outside [0, Size()].
    virtual bool Seek(int64_t position) = 0;
    virtual int64_t Tell() const = 0;
    virtual int64_t Size() const = 0;

    // `length` 0 means up to the end of the file. Null when the file cannot be opened or the
    // window starts past its end.
    static std::unique_ptr<ByteSource> FromFile(const std::string& path, uint64_t offset, uint64_t length);
    // The bytes are copied: the caller's buffer may go away after the call.
    static std::unique_ptr<ByteSource> FromMemory(const void* data, size_t size);
};

// The whole source as bytes (for the module loader, which wants one block).
bool ReadAll(ByteSource& source, std::vector<uint8_t>& out, size_t maxBytes);

}  // namespace platform::audio
