#include "platform/audio/Mixer.h"
#include "platform/audio/StreamSource.h"
#include "AudioFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

using namespace platform::audio;

// The decoder thread finishing a stream while the mixer reads it: the end of the file may come
// between any two steps of a mix, and the mixer must still play every frame before it stops.
// Short streams decoded in small pieces make the end fall inside a mix often.
TEST(StreamSource, EveryFrameIsMixedWhenTheFileEndsDuringAMix) {
    constexpr size_t FRAMES = 64;
    const std::string wav = test::audio::WavBytes(test::audio::Constant(0.5f, FRAMES), 1, 44100);
    Mixer mixer(44100);
    std::atomic<StreamSource*> handed{nullptr};
    std::atomic<bool> decoded{false};
    std::atomic<bool> quit{false};
    std::thread decoder([&] {
        while (!quit.load(std::memory_order_acquire)) {
            StreamSource* stream = handed.exchange(nullptr, std::memory_order_acq_rel);
            if (!stream) {
                std::this_thread::yield();
                continue;
            }
            while (!stream->Ended()) stream->TopUp(8);
            decoded.store(true, std::memory_order_release);
        }
    });
    int cut = 0;
    float out[4 * 2];
    // A second is about 50000 rounds in an optimised build; the sanitizer builds run fewer.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (int round = 0; round < 50000 && std::chrono::steady_clock::now() < deadline; ++round) {
        StreamSource stream(PcmDecoder::Open(ByteSource::FromMemory(wav.data(), wav.size())), false);
        mixer.Claim(0, 1);
        Mixer::Voice& voice = mixer.VoiceAt(0);
        voice.stream = &stream;
        mixer.SetVoiceRate(voice, 44100);
        voice.playing = true;
        decoded.store(false, std::memory_order_relaxed);
        handed.store(&stream, std::memory_order_release);
        while (voice.playing) mixer.Mix(out, 4);
        while (!decoded.load(std::memory_order_acquire)) std::this_thread::yield();
        if (stream.Consumed() != FRAMES) ++cut;
        mixer.Release(0);
    }
    quit.store(true, std::memory_order_release);
    decoder.join();
    EXPECT_EQ(cut, 0) << "streams stopped before their last frames";
}

namespace {

// Frames of 0.5 read once: it cannot go back to its start.
class OneWayDecoder final : public PcmDecoder {
public:
    explicit OneWayDecoder(size_t frames) : left_(frames) {
        channels_ = 1;
        rate_ = 44100;
    }
    size_t Read(float* out, size_t frames) override {
        const size_t n = std::min(frames, left_);
        std::fill(out, out + n, 0.5f);
        left_ -= n;
        return n;
    }
    bool Rewind() override { return false; }

private:
    size_t left_;
};

}  // namespace

// A restart plays the file from its first frame; a decoder that cannot get there leaves the
// stream silent instead of going on from wherever it had read to.
TEST(StreamSource, ARestartThatCannotRewindPlaysNothing) {
    StreamSource stream(std::make_unique<OneWayDecoder>(100000), false);
    stream.TopUp(1000);
    stream.Consume(500);
    stream.Restart();
    EXPECT_TRUE(stream.Ended());
    EXPECT_EQ(stream.Available(), 0u);
    EXPECT_EQ(stream.Consumed(), 0u);
}
