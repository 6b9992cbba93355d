#include "platform/audio/Bass.h"
#include "AudioFixtures.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <thread>

using namespace test::audio;

namespace {

constexpr int RATE = 44100;

// The library opened on the pull output, closed at the end of the test.
class PulledLibrary {
public:
    PulledLibrary() {
        platform::audio::UsePullOutput(true);
        ok = BASS_Init(-1, RATE, 0, nullptr, nullptr) != 0;
    }
    ~PulledLibrary() {
        BASS_Free();
        platform::audio::UsePullOutput(false);
    }
    PulledLibrary(const PulledLibrary&) = delete;
    PulledLibrary& operator=(const PulledLibrary&) = delete;
    bool ok = false;
};

std::vector<float> Pull(size_t frames) {
    std::vector<float> out(frames * 2);
    platform::audio::PullMix(out.data(), frames);
    return out;
}

// Ramp: frame i holds i / 65536, so the value heard tells where a playback stands.
std::vector<float> Ramp(size_t frames) {
    std::vector<float> r(frames);
    for (size_t i = 0; i < frames; ++i) r[i] = static_cast<float>(i) / 65536.0f;
    return r;
}

HSAMPLE LoadSampleBytes(const std::string& bytes, DWORD max, DWORD flags) {
    return BASS_SampleLoad(1, bytes.data(), 0, static_cast<DWORD>(bytes.size()), max, flags);
}

size_t LastAudibleFrame(const std::vector<float>& stereo) {
    size_t last = 0;
    for (size_t f = 0; f * 2 < stereo.size(); ++f)
        if (std::abs(stereo[f * 2]) > 1e-6f) last = f + 1;
    return last;
}

}  // namespace

TEST(Bass, ReportsVersionTwoPointThree) { EXPECT_EQ(BASS_GetVersion() >> 16, 0x0203u); }

TEST(Bass, WithoutDeviceInitFailsAndEveryCallIsHarmless) {
    // The tests run with SDL's dummy driver, which is no sound card.
    ASSERT_FALSE(BASS_Init(-1, RATE, 0, nullptr, nullptr));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_DEVICE);
    test::TempFolder folder;
    WriteFile("a.wav", WavBytes(Constant(0.5f, 100), 1, RATE));
    EXPECT_EQ(BASS_SampleLoad(0, "a.wav", 0, 0, 2, BASS_SAMPLE_OVER_POS), 0u);
    EXPECT_EQ(BASS_StreamCreateFile(0, "a.wav", 0, 0, BASS_SAMPLE_LOOP), 0u);
    EXPECT_EQ(BASS_MusicLoad(0, "a.wav", 0, 0, BASS_SAMPLE_LOOP, 0), 0u);
    EXPECT_EQ(BASS_SampleGetChannel(0, 0), 0u);
    EXPECT_FALSE(BASS_ChannelPlay(0, 1));
    EXPECT_FALSE(BASS_ChannelStop(0));
    EXPECT_FALSE(BASS_ChannelSetPosition(0, BassMusicPosition(1, 0, true)));
    EXPECT_FALSE(BASS_SetConfig(BASS_CONFIG_GVOL_MUSIC, 50));
    EXPECT_EQ(BASS_GetConfig(BASS_CONFIG_GVOL_MUSIC), static_cast<DWORD>(-1));
    EXPECT_FALSE(BASS_SampleFree(0));
    EXPECT_FALSE(BASS_MusicFree(0));
    EXPECT_FALSE(BASS_Pause());
    EXPECT_FALSE(BASS_Start());
    EXPECT_FALSE(BASS_Free());
    EXPECT_FALSE(platform::audio::PullMix(nullptr, 0));
}

TEST(Bass, StaleAndZeroHandlesAreRefused) {
    PulledLibrary library;
    ASSERT_TRUE(library.ok);
    EXPECT_FALSE(BASS_Init(-1, RATE, 0, nullptr, nullptr));  // already open
    HSAMPLE sample = LoadSampleBytes(WavBytes(Constant(0.5f, 100), 1, RATE), 1, 0);
    ASSERT_NE(sample, 0u);
    HCHANNEL channel = BASS_SampleGetChannel(sample, 0);
    ASSERT_NE(channel, 0u);
    for (DWORD zero : {0u, 0x12345678u}) {
        EXPECT_FALSE(BASS_SampleFree(zero));
        EXPECT_FALSE(BASS_StreamFree(zero));
        EXPECT_FALSE(BASS_MusicFree(zero));
        EXPECT_FALSE(BASS_ChannelPlay(zero, 0));
        EXPECT_FALSE(BASS_ChannelSetAttributes(zero, -1, 100, 0));
    }
    EXPECT_FALSE(BASS_ChannelSetPosition(channel, BassMusicPosition(0, 0, true)));  // not a module
    EXPECT_TRUE(BASS_SampleFree(sample));
    EXPECT_FALSE(BASS_ChannelPlay(channel, 0));  // went with its sample
    EXPECT_FALSE(BASS_SampleFree(sample));
    EXPECT_EQ(BASS_SampleGetChannel(sample, 0), 0u);
}

TEST(Bass, ResampledClipKeepsItsLastFrames) {
    PulledLibrary library;
    ASSERT_TRUE(library.ok);
    for (int rate : {11025, 22050, 32000, 44100, 48000}) {
        SCOPED_TRACE(rate);
        const size_t frames = 1000;
        HSAMPLE sample = LoadSampleBytes(WavBytes(Constant(0.5f, frames), 1, rate), 1, 0);
        HCHANNEL channel = BASS_SampleGetChannel(sample, 0);
        ASSERT_TRUE(BASS_ChannelPlay(channel, 0));
        std::vector<float> out = Pull(8000);
        // Every source frame is heard: the clip lasts frames / rate seconds at the output rate.
        const double expected = static_cast<double>(frames) * RATE / rate;
        EXPECT_NEAR(static_cast<double>(LastAudibleFrame(out)), expected, 1.0);
        EXPECT_NEAR(out[2 * 10], 0.5f, 1e-4f);
        EXPECT_EQ(BASS_ChannelIsActive(channel), BASS_ACTIVE_STOPPED);
        BASS_SampleFree(sample);
    }
}

TEST(Bass, SampleAtOutputRatePlaysExactlyAndMixesVolumeAndPan) {
    PulledLibrary library;
    ASSERT_TRUE(library.ok);
    HSAMPLE sample = LoadSampleBytes(WavBytes(Ramp(4096), 1, RATE, 32, true), 4, 0);
    HCHANNEL a = BASS_SampleGetChannel(sample, 0);
    ASSERT_TRUE(BASS_ChannelPlay(a, 0));
    std::vector<float> out = Pull(100);
    EXPECT_FLOAT_EQ(out[2 * 37], 37 / 65536.0f);
    EXPECT_FLOAT_EQ(out[2 * 37 + 1], 37 / 65536.0f);
    EXPECT_EQ(BASS_ChannelGetPosition(a), 100u);

    ASSERT_TRUE(BASS_ChannelSetAttributes(a, -1, 50, -100));  // half, hard left
    out = Pull(1);
    EXPECT_FLOAT_EQ(out[0], 0.5f * 100 / 65536.0f);
    EXPECT_FLOAT_EQ(out[1], 0.0f);

    ASSERT_TRUE(BASS_SetConfig(BASS_CONFIG_GVOL_SAMPLE, 20));
    ASSERT_TRUE(BASS_ChannelSetAttributes(a, -1, 100, 100));  // full, hard right
    out = Pull(1);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_NEAR(out[1], 0.2f * 101 / 65536.0f, 1e-9);
    EXPECT_EQ(BASS_GetConfig(BASS_CONFIG_GVOL_SAMPLE), 20u);
    // The stream volume is its own setting.
    EXPECT_EQ(BASS_GetConfig(BASS_CONFIG_GVOL_STREAM), 100u);
    // Out of range volumes are clamped: a negative one is silence.
    EXPECT_TRUE(BASS_SetConfig(BASS_CONFIG_GVOL_SAMPLE, static_cast<DWORD>(-5)));
    EXPECT_EQ(BASS_GetConfig(BASS_CONFIG_GVOL_SAMPLE), 0u);
    EXPECT_TRUE(BASS_SetConfig(BASS_CONFIG_GVOL_MUSIC, 250));
    EXPECT_EQ(BASS_GetConfig(BASS_CONFIG_GVOL_MUSIC), 100u);
    EXPECT_FALSE(BASS_SetConfig(99, 1));
}

TEST(Bass, ThirdPlaybackRestartsTheOneFurthestAlong) {
    PulledLibrary library;
    ASSERT_TRUE(library.ok);
    HSAMPLE sample = LoadSampleBytes(WavBytes(Ramp(8192), 1, RATE, 32, true), 2, BASS_SAMPLE_OVER_POS);
    HCHANNEL first = BASS_SampleGetChannel(sample, 0);
    BASS_ChannelPlay(first, 0);
    Pull(300);
    HCHANNEL second = BASS_SampleGetChannel(sample, 0);
    BASS_ChannelPlay(second, 0);
    Pull(100);
    // first at 400, second at 100: the third takes over the first.
    HCHANNEL third = BASS_SampleGetChannel(sample, 0);
    ASSERT_NE(third, 0u);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    BASS_ChannelPlay(third, 0);
    EXPECT_EQ(BASS_ChannelIsActive(first), BASS_ACTIVE_STOPPED);  // its handle is gone
    EXPECT_FALSE(BASS_ChannelPlay(first, 0));
    EXPECT_EQ(BASS_ChannelGetPosition(second), 100u);
    std::vector<float> out = Pull(1);
    EXPECT_FLOAT_EQ(out[0], (100 + 0) / 65536.0f);  // second plus the restarted one, nothing else

    // Without the override flag a busy sample gives no channel; onlyNew refuses the override.
    HSAMPLE plain = LoadSampleBytes(WavBytes(Ramp(8192), 1, RATE, 32, true), 1, 0);
    HCHANNEL only = BASS_SampleGetChannel(plain, 0);
    BASS_ChannelPlay(only, 0);
    EXPECT_EQ(BASS_SampleGetChannel(plain, 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NOCHAN);
    EXPECT_EQ(BASS_SampleGetChannel(sample, 1), 0u);
    // A playback that has finished is free again.
    BASS_ChannelStop(only);
    EXPECT_NE(BASS_SampleGetChannel(plain, 0), 0u);
}

TEST(Bass, LoopedStreamIsDecodedAheadAndLoopsWithoutAGap) {
    PulledLibrary library;
    ASSERT_TRUE(library.ok);
    test::TempFolder folder;
    // 1.5 s, longer than the stream's ring, so the ring must be refilled while it plays.
    const size_t frames = RATE * 3 / 2;
    WriteFile("tone.ogg", OggBytes(Sine(441, RATE, frames, 0.5f), RATE));
    HSTREAM stream = BASS_StreamCreateFile(0, "tone.ogg", 0, 0, BASS_SAMPLE_LOOP);
    ASSERT_NE(stream, 0u);
    ASSERT_TRUE(BASS_ChannelPlay(stream, 1));
    std::vector<float> out = Pull(frames * 2 + 5000);
    // No window of 5 ms goes quiet: no underrun, no seam at the loop point.
    for (size_t f = 0; f + 220 < frames * 2 + 5000; f += 220) ASSERT_GT(Rms(out, f, f + 220, 0), 0.2) << f;
    // Across the loop point the tone goes on in phase (441 Hz fits the length exactly).
    EXPECT_NEAR(out[2 * frames], out[0], 0.05);
    EXPECT_NEAR(out[2 * (frames + 25)], out[2 * 25], 0.05);
    EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_PLAYING);
}

TEST(Bass, StreamStopsAtItsEndRestartsAndKeepsItsVolume) {
    PulledLibrary library;
    ASSERT_TRUE(library.ok);
    test::TempFolder folder;
    WriteFile("ramp.wav", WavBytes(Ramp(2000), 1, RATE, 32, true));
    HSTREAM stream = BASS_StreamCreateFile(0, "ramp.wav", 0, 0, 0);
    ASSERT_NE(stream, 0u);
    BASS_ChannelPlay(stream, 1);
    std::vector<float> out = Pull(3000);
    EXPECT_EQ(LastAudibleFrame(out), 2000u);
    EXPECT_FLOAT_EQ(out[2 * 1999], 1999 / 65536.0f);
    EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_STOPPED);
    // Restarted, it plays from its first frame again, at the stream volume.
    BASS_SetConfig(BASS_CONFIG_GVOL_STREAM, 50);
    BASS_SetConfig(BASS_CONFIG_GVOL_SAMPLE, 0);
    BASS_ChannelPlay(stream, 1);
    out = Pull(600);
    EXPECT_FLOAT_EQ(out[2 * 500], 0.5f * 500 / 65536.0f);
    // Stopped and played without restart, it goes on where it stopped.
    BASS_ChannelStop(stream);
    EXPECT_EQ(LastAudibleFrame(Pull(100)), 0u);
    BASS_ChannelPlay(stream, 0);
    out = Pull(1);
    EXPECT_FLOAT_EQ(out[0], 0.5f * 600 / 65536.0f);
    EXPECT_TRUE(BASS_StreamFree(stream));
    EXPECT_FALSE(BASS_ChannelPlay(stream, 1));
}

TEST(Bass, PauseHoldsTheMixWhereItIs) {
    PulledLibrary library;
    ASSERT_TRUE(library.ok);
    HSAMPLE sample = LoadSampleBytes(WavBytes(Ramp(4096), 1, RATE, 32, true), 1, 0);
    HCHANNEL channel = BASS_SampleGetChannel(sample, 0);
    BASS_ChannelPlay(channel, 0);
    Pull(50);
    ASSERT_TRUE(BASS_Pause());
    EXPECT_EQ(LastAudibleFrame(Pull(500)), 0u);
    ASSERT_TRUE(BASS_Start());
    EXPECT_FLOAT_EQ(Pull(1)[0], 50 / 65536.0f);
}

TEST(Bass, ModuleLoopsJumpsToOrdersAndFollowsTheMusicVolume) {
    PulledLibrary library;
    ASSERT_TRUE(library.ok);
    test::TempFolder folder;
    WriteFile("tune.mo3", ModBytes({64, 0, 32}));  // any name: the format is told by content
    HMUSIC music =
        BASS_MusicLoad(0, "tune.mo3", 0, 0, BASS_SAMPLE_LOOP | BASS_MUSIC_RAMPS | BASS_MUSIC_SURROUND2, 0);
    ASSERT_NE(music, 0u);
    ASSERT_TRUE(BASS_ChannelPlay(music, 1));
    std::vector<float> out = Pull(RATE);
    const double loud = Rms(out, 0, RATE, 0) + Rms(out, 0, RATE, 1);
    EXPECT_GT(loud, 0.05);
    EXPECT_EQ(BASS_ChannelGetPosition(music) & 0xffff, 0u);

    ASSERT_TRUE(BASS_ChannelSetPosition(music, BassMusicPosition(1, 0, true)));
    out = Pull(RATE / 2);
    EXPECT_EQ(BASS_ChannelGetPosition(music) & 0xffff, 1u);
    EXPECT_LT(Rms(out, RATE / 4, RATE / 2, 0) + Rms(out, RATE / 4, RATE / 2, 1), 0.001);  // order 1 is silent

    ASSERT_TRUE(BASS_ChannelSetPosition(music, BassMusicPosition(2, 0, true)));
    // Order 2 loops on itself: after more than one pass it is still there.
    out = Pull(RATE * 5);
    EXPECT_EQ(BASS_ChannelGetPosition(music) & 0xffff, 2u);
    const double half = Rms(out, RATE * 4, RATE * 5, 0) + Rms(out, RATE * 4, RATE * 5, 1);
    EXPECT_NEAR(half, loud / 2, loud * 0.1);

    BASS_SetConfig(BASS_CONFIG_GVOL_MUSIC, 0);
    out = Pull(2048);
    EXPECT_EQ(LastAudibleFrame(out), 0u);
    EXPECT_FALSE(BASS_ChannelSetPosition(music, BassMusicPosition(40, 0, true)));  // no such order
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_POSITION);
    // A restart goes back to order 0.
    BASS_ChannelPlay(music, 1);
    EXPECT_EQ(BASS_ChannelGetPosition(music) & 0xffff, 0u);
    EXPECT_TRUE(BASS_MusicFree(music));
    EXPECT_FALSE(BASS_ChannelPlay(music, 1));
}

TEST(Bass, CorruptFilesFailToLoadCleanly) {
    PulledLibrary library;
    ASSERT_TRUE(library.ok);
    test::TempFolder folder;
    const std::string ogg = OggBytes(Sine(440, RATE, 20000, 0.5f), RATE);
    std::string scrambled = ogg;
    for (size_t i = 100; i < scrambled.size(); i += 7) scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5a);
    const std::string module = ModBytes({64});
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {{"missing", ""},
                          {"empty.ogg", "\x01"},
                          {"cut.ogg", ogg.substr(0, 50)},
                          {"noise.ogg", std::string("OggS") + std::string(3000, '\x33')},
                          {"cut.wav", WavBytes(Constant(0.1f, 10), 1, RATE).substr(0, 30)},
                          {"text.xm", "Extended Module: nothing else"},
                          {"cut.mod", module.substr(0, 600)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.bytes.empty()) WriteFile(c.name, c.bytes);
        EXPECT_EQ(BASS_SampleLoad(0, c.name, 0, 0, 2, 0), 0u);
        EXPECT_EQ(BASS_StreamCreateFile(0, c.name, 0, 0, BASS_SAMPLE_LOOP), 0u);
        EXPECT_EQ(BASS_MusicLoad(0, c.name, 0, 0, BASS_SAMPLE_LOOP, 0), 0u);
    }
    // A scrambled Ogg may open (its headers survive) but must play without harm.
    WriteFile("scrambled.ogg", scrambled);
    HSTREAM stream = BASS_StreamCreateFile(0, "scrambled.ogg", 0, 0, BASS_SAMPLE_LOOP);
    if (stream) {
        BASS_ChannelPlay(stream, 1);
        std::vector<float> out = Pull(RATE);
        for (float v : out) ASSERT_TRUE(v >= -1.0f && v <= 1.0f);
    }
    BASS_SampleLoad(0, "scrambled.ogg", 0, 0, 2, 0);
}

TEST(Bass, AudioThreadMixesWhileTheGameThreadChangesEverything) {
    PulledLibrary library;
    ASSERT_TRUE(library.ok);
    test::TempFolder folder;
    WriteFile("loop.ogg", OggBytes(Sine(300, RATE, 20000, 0.3f), RATE));
    WriteFile("tune.mod", ModBytes({64, 32}));
    const std::string clip = WavBytes(Sine(800, 22050, 3000, 0.3f), 1, 22050);
    std::atomic<bool> stop{false};
    std::atomic<int> mixes{0};
    std::thread audio([&] {
        std::vector<float> out(512 * 2);
        while (!stop) {
            platform::audio::PullMix(out.data(), 512);
            ++mixes;
        }
    });
    HMUSIC music = BASS_MusicLoad(0, "tune.mod", 0, 0, BASS_SAMPLE_LOOP, 0);
    BASS_ChannelPlay(music, 1);
    for (int round = 0; round < 200; ++round) {
        HSAMPLE sample = LoadSampleBytes(clip, 2, BASS_SAMPLE_OVER_POS);
        for (int k = 0; k < 3; ++k) BASS_ChannelPlay(BASS_SampleGetChannel(sample, 0), 0);
        HSTREAM stream = BASS_StreamCreateFile(0, "loop.ogg", 0, 0, BASS_SAMPLE_LOOP);
        BASS_ChannelPlay(stream, 1);
        BASS_ChannelSetPosition(music, BassMusicPosition(round % 2, 0, true));
        BASS_SetConfig(BASS_CONFIG_GVOL_SAMPLE, static_cast<DWORD>(round % 100));
        if (round % 3 == 0) BASS_ChannelPlay(stream, 1);
        BASS_SampleFree(sample);
        BASS_StreamFree(stream);
    }
    stop = true;
    audio.join();
    EXPECT_GT(mixes.load(), 0);
}

TEST(Bass, DeviceThreadsPlayAStreamLongerThanItsRing) {
    // SDL's dummy driver stands in for a sound card: the mix runs on SDL's audio thread at the
    // real pace and the feeder thread must keep the stream decoded ahead of it.
    platform::audio::AcceptSilentDrivers(true);
    ASSERT_TRUE(BASS_Init(-1, RATE, 0, nullptr, nullptr));
    test::TempFolder folder;
    const size_t frames = RATE;  // 1 s, more than the ring holds
    WriteFile("tone.ogg", OggBytes(Sine(300, RATE, frames, 0.3f), RATE));
    // The sample is made and started first: making 10 s of it while the stream plays would
    // eat into the second the sample is measured against in a slow build.
    HSAMPLE sample = LoadSampleBytes(WavBytes(Constant(0.1f, RATE * 10), 1, RATE), 1, 0);
    HCHANNEL channel = BASS_SampleGetChannel(sample, 0);
    BASS_ChannelPlay(channel, 0);
    HSTREAM stream = BASS_StreamCreateFile(0, "tone.ogg", 0, 0, 0);
    ASSERT_NE(stream, 0u);
    BASS_ChannelPlay(stream, 1);
    for (int waited = 0; waited < 5000 && BASS_ChannelIsActive(stream) == BASS_ACTIVE_PLAYING; waited += 20)
        SDL_Delay(20);
    EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_STOPPED);
    EXPECT_EQ(BASS_ChannelGetPosition(stream), frames);  // every frame went through the mixer
    EXPECT_GT(BASS_ChannelGetPosition(channel), static_cast<QWORD>(RATE / 2));
    // Paused, the sample stands still.
    BASS_Pause();
    SDL_Delay(60);
    const QWORD held = BASS_ChannelGetPosition(channel);
    SDL_Delay(100);
    EXPECT_EQ(BASS_ChannelGetPosition(channel), held);
    BASS_Start();
    EXPECT_TRUE(BASS_Free());
    platform::audio::AcceptSilentDrivers(false);
}
