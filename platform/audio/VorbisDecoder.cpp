/*
 * Adapts a ByteSource to libvorbisfile through C callbacks and turns its per-channel floats into
 * interleaved mono or stereo samples. Open connects the two and fixes the output channels and
 * rate; Read and Rewind then move the one position kept in file_.
 */
#include "platform/audio/VorbisDecoder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace platform::audio {

namespace {

// Follows the fread contract: the result counts whole items, not bytes, so a zero size has to
// leave before the division.
size_t ReadCallback(void* out, size_t size, size_t count, void* user) {
    if (size == 0) return 0;
    auto* source = static_cast<ByteSource*>(user);
    return source->Read(out, size * count) / size;
}

int SeekCallback(void* user, ogg_int64_t offset, int whence) {
    auto* source = static_cast<ByteSource*>(user);
    int64_t base = whence == SEEK_CUR ? source->Tell() : whence == SEEK_END ? source->Size() : 0;
    return source->Seek(base + offset) ? 0 : -1;
}

long TellCallback(void* user) { return static_cast<long>(static_cast<ByteSource*>(user)->Tell()); }

}  // namespace

std::unique_ptr<VorbisDecoder> VorbisDecoder::Open(std::unique_ptr<ByteSource> source) {
    if (!source) return nullptr;
    std::unique_ptr<VorbisDecoder> decoder(new VorbisDecoder(std::move(source)));
    // With no close callback, libvorbisfile never closes the source; source_ keeps ownership of
    // it.
    ov_callbacks callbacks{ReadCallback, SeekCallback, nullptr, TellCallback};
    if (ov_open_callbacks(decoder->source_.get(), &decoder->file_, nullptr, 0, callbacks) != 0) return nullptr;
    // From here on the destructor must call ov_clear, also when the range check below rejects the
    // stream.
    decoder->open_ = true;
    vorbis_info* info = ov_info(&decoder->file_, -1);
    if (!info || info->channels < 1 || info->rate < 1000 || info->rate > 768000) return nullptr;
    decoder->channels_ = std::min(info->channels, 2);
    decoder->rate_ = static_cast<int>(info->rate);
    return decoder;
}

VorbisDecoder::~VorbisDecoder() {
    if (open_) ov_clear(&file_);
}

size_t VorbisDecoder::Read(float* out, size_t frames) {
    size_t done = 0;
    int holes = 0;
    while (done < frames) {
        float** pcm = nullptr;
        int section = 0;
        int want = static_cast<int>(std::min<size_t>(frames - done, INT_MAX / 4));
        long got = ov_read_float(&file_, &pcm, want, &section);
        // A gap in the data: go on with what follows, unless the file is nothing but gaps.
        if (got == OV_HOLE && ++holes < 64) continue;
        if (got <= 0) break;
        vorbis_info* info = ov_info(&file_, section);
        int fileChannels = info ? info->channels : 1;
        for (long f = 0; f < got; ++f) {
            for (int c = 0; c < channels_; ++c) {
                // A chained file can change its channel count between sections. A mono section in
                // a stereo output repeats its channel: min(1, 0) = 0.
                float v = pcm[std::min(c, fileChannels - 1)][f];
                out[(done + f) * channels_ + c] = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
            }
        }
        done += static_cast<size_t>(got);
    }
    return done;
}

bool VorbisDecoder::Rewind() { return ov_pcm_seek(&file_, 0) == 0; }

}  // namespace platform::audio
