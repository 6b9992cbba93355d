#pragma once
// RIFF WAVE files: integer PCM of 8, 16, 24 or 32 bits and IEEE float of 32 or 64 bits, plain or
// in the extensible wrapper. Every size field is checked against the file, so a truncated or
// lying header gives a shorter sound or no sound, never a read past the data.

#include "platform/audio/PcmDecoder.h"

#include <cstdint>
#include <vector>

namespace platform::audio {

class WavDecoder final : public PcmDecoder {
public:
    static std::unique_ptr<WavDecoder> Open(std::unique_ptr<ByteSource> source);

    size_t Read(float* out, size_t frames) override;
    bool Rewind() override;

private:
    explicit WavDecoder(std::unique_ptr<ByteSource> source) : source_(std::move(source)) {}
    bool ParseHeader();

    std::unique_ptr<ByteSource> source_;
    int format_ = 0;  // 1 integer PCM, 3 float
    int bits_ = 0;
    int fileChannels_ = 0;
    size_t frameBytes_ = 0;
    int64_t dataStart_ = 0;
    uint64_t totalFrames_ = 0;
    uint64_t framesRead_ = 0;
    std::vector<uint8_t> scratch_;
};

}  // namespace platform::audio
