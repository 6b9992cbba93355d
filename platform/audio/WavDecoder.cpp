/*
 * Walks the chunks of a RIFF file until it reaches the samples, then converts them to interleaved
 * mono or stereo floats from -1 to 1. Open fails unless ParseHeader accepts the format, so Read
 * can rely on a supported sample size and a non-zero frame size. Read takes bytes from wherever
 * the source stands, which is why ParseHeader and Rewind both leave it at dataStart_.
 */
#include "platform/audio/WavDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::audio {

namespace {

constexpr int FORMAT_PCM = 1;
constexpr int FORMAT_FLOAT = 3;
constexpr int FORMAT_EXTENSIBLE = 0xFFFE;
constexpr int MAX_FILE_CHANNELS = 32;

// Assembles the value byte by byte, so the file's little-endian order is read correctly on any
// host.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

float Clean(double v) {
    if (!std::isfinite(v)) return 0.0f;
    return static_cast<float>(std::clamp(v, -1.0, 1.0));
}

float DecodeOne(const uint8_t* p, int format, int bits) {
    if (format == FORMAT_FLOAT) {
        if (bits == 32) {
            float f;
            uint32_t u = U32(p);
            std::memcpy(&f, &u, 4);
            return Clean(f);
        }
        // Only 64-bit floats get here, as ParseHeader admits no float size but 32 and 64.
        uint64_t u = static_cast<uint64_t>(U32(p)) | (static_cast<uint64_t>(U32(p + 4)) << 32);
        double d;
        std::memcpy(&d, &u, 8);
        return Clean(d);
    }
    switch (bits) {
        // 8-bit WAVE samples are unsigned with silence at 128: 0 gives -1.0 and 255 gives 127 /
        // 128, about 0.992.
        case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16: return static_cast<int16_t>(U16(p)) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word so that their sign bit becomes bit 31.
            // Bytes 00 00 80 give 0x80000000, which divides to -1.0.
            int32_t v = static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 8) | (static_cast<uint32_t>(p[1]) << 16) |
                                             (static_cast<uint32_t>(p[2]) << 24));
            return static_cast<float>(v / 2147483648.0);
        }
        default: return static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
    }
}

}  // namespace

std::unique_ptr<WavDecoder> WavDecoder::Open(std::unique_ptr<ByteSource> source) {
    if (!source) return nullptr;
    std::unique_ptr<WavDecoder> decoder(new WavDecoder(std::move(source)));
    if (!decoder->ParseHeader()) return nullptr;
    return decoder;
}

bool WavDecoder::ParseHeader() {
    ByteSource& in = *source_;
    const int64_t size = in.Size();
    uint8_t riff[12];
    if (!in.Seek(0) || in.Read(riff, 12) != 12) return false;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return false;
    bool haveFormat = false;
    int64_t position = 12;
    // Room for a whole chunk header is required, which also keeps size - body from going negative
    // further down.
    while (position + 8 <= size) {
        uint8_t header[8];
        if (!in.Seek(position) || in.Read(header, 8) != 8) return false;
        const uint64_t chunkSize = U32(header + 4);
        const int64_t body = position + 8;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (chunkSize < 16) return false;
            uint8_t fmt[40] = {};
            size_t want = static_cast<size_t>(std::min<uint64_t>(chunkSize, sizeof fmt));
            if (in.Read(fmt, want) != want) return false;
            format_ = U16(fmt);
            fileChannels_ = U16(fmt + 2);
            // Capped so that the cast to int stays positive; the real range check waits for the
            // data chunk.
            rate_ = static_cast<int>(std::min<uint32_t>(U32(fmt + 4), 0x7fffffff));
            bits_ = U16(fmt + 14);
            if (format_ == FORMAT_EXTENSIBLE) {
                // The sub-format sits at bytes 24 and 25, so at least 26 bytes must have been
                // read.
                if (want < 26) return false;
                format_ = U16(fmt + 24);  // first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            // Samples cannot be interpreted before their format is known, so a data chunk that
            // comes first rejects the file.
            if (!haveFormat) return false;
            const bool pcm = format_ == FORMAT_PCM && (bits_ == 8 || bits_ == 16 || bits_ == 24 || bits_ == 32);
            const bool flt = format_ == FORMAT_FLOAT && (bits_ == 32 || bits_ == 64);
            if (!pcm && !flt) return false;
            if (fileChannels_ < 1 || fileChannels_ > MAX_FILE_CHANNELS) return false;
            if (rate_ < 1000 || rate_ > 768000) return false;
            frameBytes_ = static_cast<size_t>(fileChannels_) * static_cast<size_t>(bits_ / 8);
            dataStart_ = body;
            // A data size larger than what the file holds (a truncated file, or the 0xFFFFFFFF of
            // an unfinished recording) stops at the end of the file.
            const uint64_t present = static_cast<uint64_t>(size - body);
            // The division drops an incomplete last frame: 10 bytes of 4-byte frames count as 2.
            // The checks above keep frameBytes_ above zero.
            totalFrames_ = std::min(chunkSize, present) / frameBytes_;
            channels_ = std::min(fileChannels_, 2);
            return in.Seek(dataStart_);
        }
        // Chunks are padded to an even length that the size field leaves out: a body at 20 with
        // size 5 puts the next header at 26.
        position = body + static_cast<int64_t>(chunkSize) + static_cast<int64_t>(chunkSize & 1);
    }
    return false;
}

size_t WavDecoder::Read(float* out, size_t frames) {
    const uint64_t left = totalFrames_ - framesRead_;
    size_t n = static_cast<size_t>(std::min<uint64_t>(left, frames));
    if (n == 0) return 0;
    scratch_.resize(n * frameBytes_);
    size_t got = source_->Read(scratch_.data(), scratch_.size()) / frameBytes_;
    const size_t sampleBytes = static_cast<size_t>(bits_ / 8);
    for (size_t f = 0; f < got; ++f) {
        const uint8_t* frame = scratch_.data() + f * frameBytes_;
        // The step within a frame is one sample, while frames are frameBytes_ apart, so channels
        // after the second are skipped.
        for (int c = 0; c < channels_; ++c) out[f * channels_ + c] = DecodeOne(frame + c * sampleBytes, format_, bits_);
    }
    framesRead_ += got;
    // Lowering the total makes the next call return 0 instead of trying the missing bytes again.
    if (got < n) totalFrames_ = framesRead_;  // the file shrank under us
    return got;
}

bool WavDecoder::Rewind() {
    framesRead_ = 0;
    return source_->Seek(dataStart_);
}

}  // namespace platform::audio
