#pragma once
// Ogg Vorbis through libvorbisfile, reading its bytes from a ByteSource as it goes.

#include "platform/audio/PcmDecoder.h"

#include <vorbis/vorbisfile.h>

namespace platform::audio {

class VorbisDecoder final : public PcmDecoder {
public:
    static std::unique_ptr<VorbisDecoder> Open(std::unique_ptr<ByteSource> source);
    ~VorbisDecoder() override;
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;

    size_t Read(float* out, size_t frames) override;
    bool Rewind() override;

private:
    explicit VorbisDecoder(std::unique_ptr<ByteSource> source) : source_(std::move(source)) {}

    std::unique_ptr<ByteSource> source_;
    OggVorbis_File file_{};
    bool open_ = false;
};

}  // namespace platform::audio
