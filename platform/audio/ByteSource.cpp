/*
 * Gives the decoders one byte interface over two kinds of storage: a window of an open file, or a
 * private copy of a memory block. The two factories check their input and build the matching
 * source. From then on Read moves the position forward and Seek sets it, both counted from the
 * start of the window and not of the file. ReadAll works through that same interface, so it serves
 * either kind.
 */
#include "platform/audio/ByteSource.h"

#include "platform/win/FileSystem.h"

#include <algorithm>
#include <cstring>

namespace platform::audio {

namespace {

// Owns the open FILE and closes it when destroyed, so copying is forbidden: two copies would close
// the same handle twice. The file's own pointer must stay at start_ + position_, which Read and
// Seek keep true by moving both together.
class FileSource final : public ByteSource {
public:
    FileSource(FILE* file, int64_t start, int64_t size) : file_(file), start_(start), size_(size) {}
    ~FileSource() override { std::fclose(file_); }
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    size_t Read(void* out, size_t bytes) override {
        int64_t left = size_ - position_;
        if (left <= 0 || bytes == 0) return 0;
        // Capped to the window, because the file may go on after it: with 10 bytes left, a request
        // for 4096 reads 10.
        size_t want = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(bytes)));
        size_t got = std::fread(out, 1, want, file_);
        // Counts what fread delivered, not what was asked, so a short read leaves the position
        // correct.
        position_ += static_cast<int64_t>(got);
        return got;
    }
    bool Seek(int64_t position) override {
        if (position < 0 || position > size_) return false;
        // The position is stored only after the file has moved; a failed seek leaves Tell
        // unchanged.
        if (fseeko(file_, static_cast<off_t>(start_ + position), SEEK_SET) != 0) return false;
        position_ = position;
        return true;
    }
    int64_t Tell() const override { return position_; }
    int64_t Size() const override { return size_; }

private:
    FILE* file_;
    int64_t start_;
    int64_t size_;
    int64_t position_ = 0;
};

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    size_t Read(void* out, size_t bytes) override {
        // Cannot wrap below zero: Seek refuses positions past the end and Read adds at most what
        // is left.
        size_t left = bytes_.size() - position_;
        size_t n = std::min(left, bytes);
        if (n) std::memcpy(out, bytes_.data() + position_, n);
        position_ += n;
        return n;
    }
    bool Seek(int64_t position) override {
        if (position < 0 || position > static_cast<int64_t>(bytes_.size())) return false;
        position_ = static_cast<size_t>(position);
        return true;
    }
    int64_t Tell() const override { return static_cast<int64_t>(position_); }
    int64_t Size() const override { return static_cast<int64_t>(bytes_.size()); }

private:
    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
};

}  // namespace

// The window is settled by measuring the file first. Until the FileSource exists, each failing
// path has to close the file itself; afterwards its destructor does.
std::unique_ptr<ByteSource> ByteSource::FromFile(const std::string& path, uint64_t offset, uint64_t length) {
    if (!platform::IsRegularFile(platform::NativePath(path))) return nullptr;
    FILE* file = platform::OpenFile(path, "rb");
    if (!file) return nullptr;
    if (fseeko(file, 0, SEEK_END) != 0) {
        std::fclose(file);
        return nullptr;
    }
    int64_t fileSize = ftello(file);
    // Compared unsigned before the casts below, so a huge offset cannot turn negative. An offset
    // equal to the file size passes and gives an empty window.
    if (fileSize < 0 || offset > static_cast<uint64_t>(fileSize)) {
        std::fclose(file);
        return nullptr;
    }
    int64_t size = fileSize - static_cast<int64_t>(offset);
    // For a file of 1000 bytes and offset 200, 800 remain: length 0 keeps 800, length 300 gives
    // 300, length 900 is cut to 800.
    if (length != 0 && length < static_cast<uint64_t>(size)) size = static_cast<int64_t>(length);
    auto source = std::make_unique<FileSource>(file, static_cast<int64_t>(offset), size);
    // Measuring left the file pointer at the end; this brings it to the start of the window.
    if (!source->Seek(0)) return nullptr;
    return source;
}

std::unique_ptr<ByteSource> ByteSource::FromMemory(const void* data, size_t size) {
    if (!data && size) return nullptr;
    const auto* p = static_cast<const uint8_t*>(data);
    return std::make_unique<MemorySource>(std::vector<uint8_t>(p, p + size));
}

// The limit is tested before the buffer grows, so an oversized source costs no memory. A short
// read returns false but leaves the bytes that did arrive in `out`; an empty source succeeds with
// an empty `out`.
bool ReadAll(ByteSource& source, std::vector<uint8_t>& out, size_t maxBytes) {
    int64_t size = source.Size();
    if (size < 0 || static_cast<uint64_t>(size) > maxBytes) return false;
    out.resize(static_cast<size_t>(size));
    if (!source.Seek(0)) return false;
    size_t got = out.empty() ? 0 : source.Read(out.data(), out.size());
    out.resize(got);
    return got == static_cast<size_t>(size);
}

}  // namespace platform::audio
