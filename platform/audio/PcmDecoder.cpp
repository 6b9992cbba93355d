/*
 * Picks a decoder by the first four bytes of a source, and drains any decoder into one block of
 * float samples through its Read method.
 */
#include "platform/audio/PcmDecoder.h"

#include "platform/audio/VorbisDecoder.h"
#include "platform/audio/WavDecoder.h"

#include <cstring>

namespace platform::audio {

std::unique_ptr<PcmDecoder> PcmDecoder::Open(std::unique_ptr<ByteSource> source) {
    if (!source) return nullptr;
    char magic[4] = {};
    // The rewind matters: the chosen decoder has to see the header from its first byte. Sources
    // under four bytes are refused here.
    if (source->Read(magic, 4) != 4 || !source->Seek(0)) return nullptr;
    if (std::memcmp(magic, "RIFF", 4) == 0) return WavDecoder::Open(std::move(source));
    if (std::memcmp(magic, "OggS", 4) == 0) return VorbisDecoder::Open(std::move(source));
    return nullptr;
}

bool DecodeAll(PcmDecoder& decoder, PcmData& out, size_t maxFrames) {
    out.channels = decoder.Channels();
    out.rate = decoder.Rate();
    out.samples.clear();
    constexpr size_t CHUNK = 4096;
    const size_t ch = static_cast<size_t>(out.channels);
    size_t frames = 0;
    while (frames < maxFrames) {
        size_t want = std::min(CHUNK, maxFrames - frames);
        // Grows by one chunk at a time, as the length is not known beforehand; a limit of 10000
        // frames asks for 4096, 4096 and 1808 when each read is full.
        out.samples.resize((frames + want) * ch);
        size_t got = decoder.Read(out.samples.data() + frames * ch, want);
        // A short read is not the end, only 0 is. The next chunk then starts right behind the
        // frames received, leaving no gap.
        frames += got;
        if (got == 0) break;
    }
    // Cuts off the part of the last chunk that was never filled.
    out.samples.resize(frames * ch);
    out.samples.shrink_to_fit();
    return true;
}

}  // namespace platform::audio
