#pragma once
// A sound file decoded piece by piece into float frames: WAV or Ogg Vorbis, told apart by their
// first bytes (the name's extension does not matter). Sources with more than two channels give
// their first two; the mixer only knows mono and stereo.

#include "platform/audio/ByteSource.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace platform::audio {

class PcmDecoder {
public:
    virtual ~PcmDecoder() = default;

    int Channels() const { return channels_; }  // 1 or 2
    int Rate() const { return rate_; }          // frames per second

    // Interleaved frames of Channels() floats in [-1, 1]; 0 at the end or on a decoding error.
    virtual size_t Read(float* out, size_t frames) = 0;
    // Back to the first frame; the frames after it come out exactly as the first time.
    virtual bool Rewind() = 0;

    // Null for anything that is neither a readable WAV nor a readable Ogg Vorbis file.
    static std::unique_ptr<PcmDecoder> Open(std::unique_ptr<ByteSource> source);

protected:
    int channels_ = 0;
    int rate_ = 0;
};

// A whole sound in memory, as the samples keep it.
struct PcmData {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;  // interleaved
    size_t Frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// Decodes everything, up to `maxFrames`. False when nothing could be opened; a file that
// opens but holds no frame gives true with an empty sound.
bool DecodeAll(PcmDecoder& decoder, PcmData& out, size_t maxFrames);

}  // namespace platform::audio
