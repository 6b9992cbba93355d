#include "platform/audio/StreamSource.h"

#include <algorithm>

namespace platform::audio {

StreamSource::StreamSource(std::unique_ptr<PcmDecoder> decoder, bool loop)
    : decoder_(std::move(decoder)),
      loop_(loop),
      channels_(decoder_->Channels()),
      rate_(decoder_->Rate()),
      ring_(RING_FRAMES * static_cast<size_t>(channels_)) {}

void StreamSource::TopUp(size_t target) {
    target = std::min(target, RING_FRAMES);
    std::lock_guard<std::mutex> lock(decodeMutex_);
    if (ended_.load(std::memory_order_relaxed)) return;
    const size_t ch = static_cast<size_t>(channels_);
    bool rewoundEmpty = false;
    for (;;) {
        const uint64_t written = written_.load(std::memory_order_relaxed);
        const size_t held = static_cast<size_t>(written - readShared_.load(std::memory_order_acquire));
        if (held >= target) return;
        const size_t free = target - held;
        // Decode into a scratch block and copy, so the ring's wrap is handled in one place.
        const size_t want = std::min<size_t>(free, 4096);
        scratch_.resize(want * ch);
        size_t got = decoder_->Read(scratch_.data(), want);
        if (got == 0) {
            // A loop with no frame at all between two rewinds would spin for ever.
            if (!loop_ || rewoundEmpty || !decoder_->Rewind()) {
                ended_.store(true, std::memory_order_release);
                return;
            }
            rewoundEmpty = true;
            continue;
        }
        rewoundEmpty = false;
        for (size_t f = 0; f < got; ++f) {
            const size_t slot = static_cast<size_t>((written + f) & (RING_FRAMES - 1)) * ch;
            for (size_t c = 0; c < ch; ++c) ring_[slot + c] = scratch_[f * ch + c];
        }
        written_.store(written + got, std::memory_order_release);
    }
}

void StreamSource::Restart() {
    {
        std::lock_guard<std::mutex> lock(decodeMutex_);
        // A decoder that cannot go back would go on from the middle of the file: the stream
        // ends instead, as a loop does when its rewind fails.
        const bool rewound = decoder_->Rewind();
        written_.store(0, std::memory_order_relaxed);
        read_ = 0;
        readShared_.store(0, std::memory_order_relaxed);
        ended_.store(!rewound, std::memory_order_release);
    }
    TopUp(START_FRAMES);
}

}  // namespace platform::audio
