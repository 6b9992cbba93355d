// What the mixer costs per second of audio: sixteen sample voices, one looped Ogg stream (its
// decoding included) and an eight-channel module, pulled in device-sized pieces.

#include "platform/audio/Bass.h"
#include "tests/support/AudioFixtures.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int RATE = 44100;
constexpr size_t PIECE = 1024;  // an SDL callback's worth

struct Scene {
    bool voices, stream, music;
};

class Library {
public:
    explicit Library(const Scene& scene) {
        folder_ = std::filesystem::temp_directory_path() / ("zell-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        platform::audio::UsePullOutput(true);
        BASS_Init(-1, RATE, 0, nullptr, nullptr);
        if (scene.voices) {
            // Eight effects of two playbacks each, looped so all sixteen keep playing; 22.05 kHz
            // mono like the game's samples, so every voice is resampled.
            const std::string clip = test::audio::WavBytes(test::audio::Sine(523, 22050, 22050, 0.05f), 1, 22050);
            for (int s = 0; s < 8; ++s) {
                HSAMPLE sample = BASS_SampleLoad(1, clip.data(), 0, static_cast<DWORD>(clip.size()), 2,
                                                 BASS_SAMPLE_OVER_POS | BASS_SAMPLE_LOOP);
                for (int k = 0; k < 2; ++k) {
                    HCHANNEL channel = BASS_SampleGetChannel(sample, 0);
                    BASS_ChannelSetAttributes(channel, -1, 100, (s * 25) - 100);
                    BASS_ChannelPlay(channel, 0);
                }
            }
        }
        if (scene.stream) {
            const std::string path = (folder_ / "amb.ogg").string();
            test::audio::WriteFile(path, test::audio::OggBytes(test::audio::Sine(200, RATE, RATE * 10, 0.2f), RATE));
            BASS_ChannelPlay(BASS_StreamCreateFile(0, path.c_str(), 0, 0, BASS_SAMPLE_LOOP), 1);
        }
        if (scene.music) {
            const std::string path = (folder_ / "tun_zell.mo3").string();
            test::audio::WriteFile(path, test::audio::BusyModBytes());
            HMUSIC music =
                BASS_MusicLoad(0, path.c_str(), 0, 0, BASS_SAMPLE_LOOP | BASS_MUSIC_RAMPS | BASS_MUSIC_SURROUND2, 0);
            BASS_ChannelPlay(music, 1);
        }
    }
    ~Library() {
        BASS_Free();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

private:
    std::filesystem::path folder_;
};

void MixOneSecond(benchmark::State& state, Scene scene) {
    Library library(scene);
    std::vector<float> out(PIECE * 2);
    // A scene that makes no sound would measure nothing.
    std::vector<float> probe(RATE / 2 * 2);
    platform::audio::PullMix(probe.data(), RATE / 2);
    if (test::audio::Rms(probe, RATE / 4, RATE / 2, 0) < 0.005) {
        state.SkipWithError("the scene is silent");
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (size_t done = 0; done < RATE; done += PIECE) platform::audio::PullMix(out.data(), PIECE);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(out.data());
    }
    // Time spent per second of audio, as a share of one core.
    state.counters["percent_of_one_core"] = 100.0 * seconds / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(MixOneSecond, voices16, Scene{true, false, false})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MixOneSecond, stream, Scene{false, true, false})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MixOneSecond, module, Scene{false, false, true})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MixOneSecond, voices16_stream_module, Scene{true, true, true})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
