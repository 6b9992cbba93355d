#pragma once
// A file stream: decoded a little ahead of the mixer into a ring of frames, never whole.
//
// Two threads meet here. The producer (the game thread, or the feeder thread while a device is
// open) decodes into the ring under the decode lock, reading the file. The consumer (the mixer on
// the audio thread) only reads frames that are already in the ring and moves the read count; it
// never decodes, reads the file or allocates. A loop is made by the producer: at the end of the
// file it rewinds and goes on writing, so the mixer sees one endless run of frames with no seam.

#include "platform/audio/PcmDecoder.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::audio {

class StreamSource {
public:
    static constexpr size_t RING_FRAMES = 1 << 15;  // about 0.7 s at 44.1 kHz

    StreamSource(std::unique_ptr<PcmDecoder> decoder, bool loop);

    int Channels() const { return channels_; }
    int Rate() const { return rate_; }
    bool Loops() const { return loop_; }

    // Producer side: decodes until the ring holds `target` frames (at most RING_FRAMES) or the
    // file has ended.
    void TopUp(size_t target = RING_FRAMES);
    // Producer side, with the consumer kept away by the caller: back to the first frame with an
    // empty ring, then decodes a first stretch (the rest is left to the next top-ups, so the
    // caller does not wait for a whole ring). A decoder that cannot go back ends the stream.
    void Restart();
    static constexpr size_t START_FRAMES = 1 << 13;

    // Consumer side.
    size_t Available() const { return static_cast<size_t>(written_.load(std::memory_order_acquire) - read_); }
    // Sample `channel` of the frame `offset` frames after the read position; offset < Available().
    float At(size_t offset, int channel) const {
        return ring_[((read_ + offset) & (RING_FRAMES - 1)) * static_cast<size_t>(channels_) + static_cast<size_t>(channel)];
    }
    void Consume(size_t frames) {
        read_ += frames;
        readShared_.store(read_, std::memory_order_release);
    }
    // Frames consumed since the last restart.
    uint64_t Consumed() const { return read_; }
    // The file has ended (never for a loop) and every decoded frame has been consumed.
    bool Drained() const { return ended_.load(std::memory_order_acquire) && Available() == 0; }
    // The file has ended: no more frames will come.
    bool Ended() const { return ended_.load(std::memory_order_acquire); }

private:
    std::mutex decodeMutex_;
    std::unique_ptr<PcmDecoder> decoder_;
    const bool loop_;
    const int channels_;
    const int rate_;
    std::vector<float> ring_;
    std::vector<float> scratch_;
    std::atomic<uint64_t> written_{0};
    uint64_t read_ = 0;                    // the consumer's own copy
    std::atomic<uint64_t> readShared_{0};  // what the producer sees of it
    std::atomic<bool> ended_{false};
};

}  // namespace platform::audio
