/*
 * Drives the sound layer through its public calls and judges it by the samples it mixes, by the
 * ids it returns and by the events it reports. The fixture writes a settings file, starts the
 * layer on a mixer that produces output only when pulled, and shuts it down again. Tests generate
 * small sound files, start or stop playback and then pull frames. Pulling is also the clock: each
 * pull moves the playing sounds on, so the number and order of pulls decide what the next check
 * hears. Ids, the current stream, volumes and the pause state live in the layer, not in the tests.
 */
#include "engine/sound/Sound.h"

#include "engine/app/Settings.h"
#include "platform/audio/Bass.h"
#include "AudioFixtures.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace test::audio;
namespace fs = std::filesystem;

namespace {

// Rate of the generated files, also used to turn time into frames: RATE / 10 is 4410 frames, or
// 100 ms.
constexpr int RATE = 44100;

// Frame i holds i / 65536, so a mixed value tells the playback position: 500 / 65536 means frame
// 500. Dividing by a power of two keeps these values exact in a float, and the sum of two voices
// gives the sum of their positions.
std::vector<float> Ramp(size_t frames) {
    std::vector<float> r(frames);
    for (size_t i = 0; i < frames; ++i) r[i] = static_cast<float>(i) / 65536.0f;
    return r;
}

// 32-bit samples keep steps of 1/65536, which 16-bit samples with their steps of 1/32768 could not
// hold.
std::string RampWav(size_t frames) { return WavBytes(Ramp(frames), 1, RATE, 32, true); }

// The mix is interleaved stereo: out[0] and out[1] belong to the first frame and out[2] starts the
// second. The buffer starts as zeros, so it reads as silence if nothing is mixed into it.
std::vector<float> Pull(size_t frames) {
    std::vector<float> out(frames * 2);
    platform::audio::PullMix(out.data(), frames);
    return out;
}

// Adds the RMS of the left and right channels, so a mono constant of 0.25 measures 0.5. Measuring
// consumes the frames and moves playback on by that many.
double Level(size_t frames) {
    std::vector<float> out = Pull(frames);
    return Rms(out, 0, frames, 0) + Rms(out, 0, frames, 1);
}

// A program folder with its settings file and the sound layer started on the pulled mixer.
class SoundTest : public testing::Test {
protected:
    void SetUp() override {
        // The output must be chosen before Start, because InitSound opens it.
        platform::audio::UsePullOutput(true);
        fs::create_directories("sound");
        Start("sound");
    }
    void TearDown() override {
        // Some tests have already shut the layer down, so this call must also work a second time.
        ShutdownSound();
        platform::audio::UsePullOutput(false);
    }
    // The settings must be written and CurrentIniFile set before InitSound, which takes the sound
    // folder from them. The path goes in unchanged, so tests can try separators and an empty
    // value.
    void Start(const std::string& path) {
        folder_.Write("zell_game.ini", "[Sound]\npath=" + path + "\n");
        CurrentIniFile = folder_ / "zell_game.ini";
        InitSound();
    }
    // The folder is taken at start, so a new path needs a full stop and start.
    void Restart(const std::string& path) {
        ShutdownSound();
        Start(path);
    }
    test::TempFolder folder_;
};

}  // namespace

TEST_F(SoundTest, IdsFollowFirstUseAndAreSharedBySamplesAndStreams) {
    WriteFile("sound/click.wav", RampWav(100));
    WriteFile("sound/amb.wav", RampWav(100));
    // Asking for an id is enough to take one, even though no file of this name exists.
    EXPECT_EQ(SoundIdForName("button"), 1);
    EXPECT_EQ(LoadSound("click", SOUND_SAMPLE), 2);
    EXPECT_EQ(LoadSound("amb.wav", SOUND_LOOPED_STREAM), 3);
    EXPECT_EQ(LoadSound("click", SOUND_SAMPLE), 2);
    EXPECT_EQ(SoundIdForName("Click"), 4);  // letter case counts
    // The return value 0 reports the failed load; the name itself has still used up id 5.
    EXPECT_EQ(LoadSound("nothing", SOUND_SAMPLE), 0);
    EXPECT_EQ(SoundIdForName("nothing"), 5);  // a failed name keeps its id
    EXPECT_EQ(LoadSound("other", 7), 6);      // an unknown kind only names
    EXPECT_EQ(SoundIdForName("button"), 1);
    EXPECT_EQ(GetSoundFolder(), "sound");
}

TEST_F(SoundTest, OggComesFirstThenWavAndAFailureIsNeverRetried) {
    WriteFile("sound/both.ogg", OggBytes(Sine(440, RATE, 20000, 0.5f), RATE));
    WriteFile("sound/both.wav", WavBytes(Constant(0.05f, 20000), 1, RATE));
    WriteFile("sound/wavonly.wav", WavBytes(Constant(0.25f, 20000), 1, RATE));
    PlaySoundEffect("both");
    // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2) = 0.3535 in each channel. The constant
    // 0.05 would measure just 0.1.
    EXPECT_NEAR(Level(8000), 2 * 0.3535, 0.03);  // the sine, not the quiet constant
    // 8000 + 20000 frames run past the end of the 20000-frame sound, so it cannot leak into the
    // next measurement.
    Pull(20000);
    PlaySoundEffect("wavonly");
    EXPECT_NEAR(Level(8000), 0.5, 0.01);
    Pull(20000);

    // No file exists yet, so this load fails and the failure is remembered. The files written next
    // must therefore make no difference.
    EXPECT_EQ(LoadSound("late", SOUND_SAMPLE), 0);
    WriteFile("sound/late.ogg", OggBytes(Sine(440, RATE, 20000, 0.5f), RATE));
    WriteFile("sound/late.wav", WavBytes(Constant(0.25f, 20000), 1, RATE));
    EXPECT_EQ(LoadSound("late", SOUND_SAMPLE), 0);
    PlaySoundEffect("late");
    EXPECT_EQ(Level(4000), 0.0);

    // A stream that failed once is not tried again either.
    EXPECT_EQ(LoadSound("gone.ogg", SOUND_LOOPED_STREAM), 0);
    WriteFile("sound/gone.ogg", OggBytes(Sine(440, RATE, 20000, 0.5f), RATE));
    EXPECT_EQ(LoadSound("gone.ogg", SOUND_LOOPED_STREAM), 0);
}

TEST_F(SoundTest, AThirdPlayRestartsThePlaybackFurthestAlong) {
    WriteFile("sound/ramp.wav", RampWav(20000));
    PlaySoundEffect("ramp");
    Pull(300);
    PlaySoundEffect("ramp");
    Pull(100);
    // The two voices now stand at 300 + 100 = 400 and at 100. Restarting the wrong one would give
    // 400 as the sum, and adding a third voice would give 500.
    PlaySoundEffect("ramp");
    // The one at 400 started again; the one at 100 plays on: 100 + 0, no third voice.
    std::vector<float> out = Pull(2);
    EXPECT_FLOAT_EQ(out[0], 100 / 65536.0f);
    // One frame later both voices have moved: 101 + 1 = 102.
    EXPECT_FLOAT_EQ(out[2], 102 / 65536.0f);
}

TEST_F(SoundTest, OneLoopedStreamAtATime) {
    WriteFile("sound/a.wav", RampWav(30000));
    WriteFile("sound/b.wav", WavBytes(Constant(0.25f, 30000), 1, RATE));
    PlayLoopedStream("a.wav");
    const int a = GetCurrentStreamId();
    EXPECT_EQ(a, SoundIdForName("a.wav"));
    Pull(500);
    PlayLoopedStream("a.wav");  // already playing: goes on where it is
    EXPECT_FLOAT_EQ(Pull(1)[0], 500 / 65536.0f);
    PlayLoopedStream("b.wav");
    EXPECT_EQ(GetCurrentStreamId(), SoundIdForName("b.wav"));
    EXPECT_FLOAT_EQ(Pull(1)[0], 0.25f);  // b alone
    PlayStreamId(a);                     // back to a: from its start
    std::vector<float> out = Pull(2);
    // The second frame tells a restart from a continuation: a fresh start gives 1, while going on
    // from the old place would give more than 500.
    EXPECT_FLOAT_EQ(out[2], 1 / 65536.0f);
    // An empty name means stop, and the current id goes back to 0.
    PlayLoopedStream("");
    EXPECT_EQ(GetCurrentStreamId(), 0);
    EXPECT_EQ(Level(1000), 0.0);
    PlayLoopedStream("b.wav");
    PlayLoopedStream("missing.ogg");  // a stream that cannot load stops the current one
    EXPECT_EQ(GetCurrentStreamId(), 0);
    EXPECT_EQ(Level(1000), 0.0);
}

TEST_F(SoundTest, MusicOrdersAreJumpedOnce) {
    // Every order sounds for its first 4 rows (240 ms) only, so only a real jump is heard.
    WriteFile("sound/tun_zell.mo3", ModBytes({64, 64, 32}, 4));
    LoadMusic("tun_zell.mo3");
    RestartMusic();
    EXPECT_GT(Level(RATE / 10), 0.02);
    // With the 100 ms already measured, this passes 600 ms, well beyond the 240 ms that sound.
    Pull(RATE / 2);
    EXPECT_EQ(Level(RATE / 10), 0.0);
    JumpToMusicOrder(0);  // RestartMusic made 0 the current order: nothing happens
    EXPECT_EQ(Level(RATE / 10), 0.0);
    JumpToMusicOrder(2);
    EXPECT_GT(Level(RATE / 10), 0.01);
    Pull(RATE / 2);
    // Order 2 is already current and its sounding rows are over, so silence shows that the second
    // request did not start it again.
    JumpToMusicOrder(2);
    EXPECT_EQ(Level(RATE / 10), 0.0);
    JumpToMusicOrder(1);
    EXPECT_GT(Level(RATE / 10), 0.02);
    RestartMusic();
    EXPECT_GT(Level(RATE / 10), 0.02);
}

TEST_F(SoundTest, WhilePausedEffectsAndSwitchesAreDroppedButOrdersAndStopsHappen) {
    WriteFile("sound/click.wav", WavBytes(Constant(0.25f, 30000), 1, RATE));
    WriteFile("sound/a.wav", RampWav(30000));
    WriteFile("sound/b.wav", WavBytes(Constant(0.25f, 30000), 1, RATE));
    WriteFile("sound/tun_zell.mo3", ModBytes({64, 64}, 4));
    LoadMusic("tun_zell.mo3");
    RestartMusic();
    // Muting the music leaves just the stream and the effects in the mix, so exact sample values
    // can be compared.
    SetMusicVolume(0);
    PlayLoopedStream("a.wav");
    Pull(1000);

    PauseSound();
    EXPECT_EQ(Level(1000), 0.0);  // output held
    PlaySoundEffect("click");
    // A preload is refused during the pause as well, even though the file exists.
    EXPECT_EQ(PreloadSample("click"), 0);
    PlayLoopedStream("b.wav");  // dropped: a stays
    JumpToMusicOrder(1);        // kept
    ResumeSound();
    EXPECT_EQ(GetCurrentStreamId(), SoundIdForName("a.wav"));
    // Neither the pause nor the pulls made during it moved the stream. The click or b would have
    // added 0.25.
    EXPECT_FLOAT_EQ(Pull(1)[0], 1000 / 65536.0f);  // a where it was, no click, no b
    SetMusicVolume(100);
    // The effects volume also governs looped streams, so this silences a and leaves the music to
    // be measured.
    SetEffectsVolume(0);
    EXPECT_GT(Level(RATE / 10), 0.02);  // order 1 started at its first row while paused

    SetEffectsVolume(100);
    PauseSound();
    PlayLoopedStream("");  // a stop is not lost
    ResumeSound();
    EXPECT_EQ(GetCurrentStreamId(), 0);
    // With the music muted, any sound left would have to come from the stream.
    SetMusicVolume(0);
    EXPECT_EQ(Level(1000), 0.0);
}

TEST_F(SoundTest, VolumesReachTheMix) {
    WriteFile("sound/b.wav", WavBytes(Constant(0.5f, 30000), 1, RATE));
    SetEffectsVolume(30);
    SetMusicVolume(40);
    EXPECT_EQ(GetEffectsVolume(), 30);
    EXPECT_EQ(GetMusicVolume(), 40);
    EXPECT_EQ(BASS_GetConfig(BASS_CONFIG_GVOL_STREAM), 30u);
    PlayLoopedStream("b.wav");
    // Looped streams follow the effects volume of 30, not the music volume of 40: 0.5 * 0.3 =
    // 0.15.
    EXPECT_FLOAT_EQ(Pull(1)[0], 0.15f);
    PlaySoundEffect("b");
    // The effect adds another 0.15 to the stream that is still playing.
    EXPECT_FLOAT_EQ(Pull(1)[0], 0.30f);
}

// Does not use the fixture, because the output and the version must be set before the layer
// starts, and differently in each pass.
TEST(SoundWithoutLibrary, EverythingIsSilentAndHarmless) {
    test::TempFolder folder;
    folder.Write("zell_game.ini", "[Sound]\npath=sound\n");
    CurrentIniFile = folder / "zell_game.ini";
    WriteFile("click.wav", RampWav(100));
    for (bool wrongVersion : {false, true}) {
        SCOPED_TRACE(wrongVersion ? "version 2.4" : "no device");
        // With the pull output a device is there, but the library answers the wrong version.
        platform::audio::UsePullOutput(wrongVersion);
        platform::audio::OverrideVersion(wrongVersion ? 0x02040000 : 0);
        InitSound();
        // The folder is read from the settings even when the library cannot be used.
        EXPECT_EQ(GetSoundFolder(), "sound");
        SetMusicVolume(50);
        SetEffectsVolume(50);
        // Without the library the volumes read as 0, not as the 50 just set.
        EXPECT_EQ(GetMusicVolume(), 0);
        EXPECT_EQ(GetEffectsVolume(), 0);
        EXPECT_EQ(LoadSound("click", SOUND_SAMPLE), 0);
        EXPECT_EQ(PreloadSample("click"), 0);
        PlaySoundEffect("click");
        PlayLoopedStream("click.wav");
        PlaySampleId(1);
        PlayStreamId(1);
        EXPECT_EQ(GetCurrentStreamId(), 0);
        LoadMusic("tun_zell.mo3");
        RestartMusic();
        JumpToMusicOrder(3);
        PauseSound();
        ResumeSound();
        PreloadSoundEffects();
        ShutdownSound();
        // No frames are requested: the result alone tells that no mixer is running.
        EXPECT_FALSE(platform::audio::PullMix(nullptr, 0));
    }
    // These overrides outlive the test, so they are put back for the tests that follow.
    platform::audio::OverrideVersion(0);
    platform::audio::UsePullOutput(false);
}

TEST_F(SoundTest, FolderWithOrWithoutSeparatorAndEmptyMeansHere) {
    const std::string ogg = OggBytes(Sine(440, RATE, 8000, 0.5f), RATE);
    struct Case {
        std::string path;
        std::string files;  // where the sounds are, relative to the program folder
    };
    const Case cases[] = {{"", "."},
                          {"sound", "sound"},
                          {"sound\\", "sound"},
                          {"sound/", "sound"},
                          {".\\sound\\", "sound"},
                          {"./deep/er", "deep/er"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("path=" + c.path);
        fs::create_directories(c.files);
        // Several cases share the folder "sound", so the files that the previous pass removed are
        // written anew.
        WriteFile(c.files + "/pre_a.ogg", ogg);
        WriteFile(c.files + "/pre_b.ogg", ogg);
        WriteFile(c.files + "/late.wav", WavBytes(Constant(0.25f, 8000), 1, RATE));
        // Restart only once the files are there, since the preload looks in the folder for them.
        Restart(c.path);
        PreloadSoundEffects();
        // Preloaded: playing them later needs no file.
        fs::remove(c.files + "/pre_a.ogg");
        fs::remove(c.files + "/pre_b.ogg");
        PlaySoundEffect("pre_a");
        EXPECT_GT(Level(2000), 0.3);
        // 2000 + 10000 frames outlast the 8000-frame sound, so the next level belongs to the next
        // sound alone.
        Pull(10000);
        PlaySoundEffect("pre_b");
        EXPECT_GT(Level(2000), 0.3);
        Pull(10000);
        // A ".wav" is not preloaded but loads on first play.
        PlaySoundEffect("late");
        EXPECT_NEAR(Level(2000), 0.5, 0.01);
        Pull(10000);
        fs::remove(c.files + "/late.wav");
    }
}

TEST_F(SoundTest, PathsLongerThan127CharactersFailQuietly) {
    // With an empty folder the path is just the name and its extension, so its length can be set
    // exactly.
    Restart("");
    // 123 + ".ogg" = 127 characters: still loads.
    const std::string fits(123, 'f');
    WriteFile(fits + ".ogg", OggBytes(Sine(440, RATE, 8000, 0.5f), RATE));
    EXPECT_NE(LoadSound(fits.c_str(), SOUND_SAMPLE), 0);
    // 124 + ".wav" = 128 characters, one too many. The file does exist, so only the length can
    // make the load fail.
    const std::string over(124, 'o');
    WriteFile(over + ".wav", WavBytes(Constant(0.25f, 8000), 1, RATE));
    EXPECT_EQ(LoadSound(over.c_str(), SOUND_SAMPLE), 0);
    PlaySoundEffect(over.c_str());
    EXPECT_EQ(Level(1000), 0.0);
    const std::string huge(5000, 'h');
    EXPECT_EQ(LoadSound(huge.c_str(), SOUND_SAMPLE), 0);
    EXPECT_EQ(LoadSound(huge.c_str(), SOUND_LOOPED_STREAM), 0);
    LoadMusic(huge.c_str());
    RestartMusic();
    // A folder that is long by itself.
    Restart(std::string(200, 'd'));
    EXPECT_EQ(LoadSound("x", SOUND_SAMPLE), 0);
    PreloadSoundEffects();
}

TEST_F(SoundTest, ShutdownSilencesAndAStartAgainWorks) {
    WriteFile("sound/b.wav", WavBytes(Constant(0.25f, 30000), 1, RATE));
    PlayLoopedStream("b.wav");
    PlaySoundEffect("b");
    EXPECT_GT(Level(100), 0.0);
    ShutdownSound();
    EXPECT_FALSE(platform::audio::PullMix(nullptr, 0));
    // The file is still there; the load fails because the layer is stopped.
    EXPECT_EQ(LoadSound("b", SOUND_SAMPLE), 0);
    Start("sound");
    EXPECT_EQ(GetCurrentStreamId(), 0);
    PlaySoundEffect("b");
    // Exactly one voice is heard. Had the old stream survived the restart, the sum would be 0.5.
    EXPECT_FLOAT_EQ(Pull(1)[0], 0.25f);
}

namespace {

// Turns an event into a short text for comparison, such as "started click #1". The kind indexes
// the table, so the texts must stay in the order of the enum's values. An empty name, an id of 0
// and a negative order are left out, but order 0 is printed.
std::string Describe(const SoundEvent& e) {
    static const char* const kinds[] = {"asked", "started", "stream asked", "stream", "order asked", "order"};
    std::string text = kinds[static_cast<int>(e.kind)];
    if (!e.name.empty()) text += " " + e.name;
    if (e.id) text += " #" + std::to_string(e.id);
    if (e.order >= 0) text += " " + std::to_string(e.order);
    return text;
}

}  // namespace

// The observer hears what was asked for and, apart from that, what really took effect: a missing
// sample, a paused layer, a stream already playing and an order already current are asked for
// but change nothing.
TEST_F(SoundTest, TheObserverTellsWhatWasAskedForFromWhatTookEffect) {
    WriteFile("sound/click.wav", RampWav(100));
    WriteFile("sound/amb.wav", RampWav(100));
    WriteFile("sound/tun_zell.mo3", ModBytes({64, 64}));
    std::vector<std::string> heard;
    SetSoundObserver([&](const SoundEvent& e) { heard.push_back(Describe(e)); });
    LoadMusic("tun_zell.mo3");
    PlaySoundEffect("click");
    PlaySoundEffect("missing");
    // Playing by id reports the name too, while the LoadSound call reports nothing.
    PlaySampleId(LoadSound("click", SOUND_SAMPLE));
    PlayLoopedStream("amb.wav");
    PlayLoopedStream("amb.wav");
    RestartMusic();
    JumpToMusicOrder(0);
    JumpToMusicOrder(1);
    PauseSound();
    PlaySoundEffect("click");
    PlayLoopedStream("");
    ResumeSound();
    EXPECT_TRUE(IsSoundAvailable());
    // The first request for click carries no id because it is reported before the name has one.
    // The missing sample still takes id 2, so amb.wav becomes 3. RestartMusic reports order 0
    // without a request, and the stop during the pause takes effect at once.
    EXPECT_EQ(heard, (std::vector<std::string>{"asked click", "started click #1", "asked missing",
                                               "asked click #1", "started click #1", "stream asked amb.wav",
                                               "stream amb.wav #3", "stream asked amb.wav", "order 0",
                                               "order asked 0", "order asked 1", "order 1", "asked click #1",
                                               "stream asked", "stream"}));

    // Without the library everything is still asked for, and nothing takes effect.
    ShutdownSound();
    EXPECT_FALSE(IsSoundAvailable());
    heard.clear();
    PlaySoundEffect("click");
    PlayLoopedStream("amb.wav");
    JumpToMusicOrder(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"asked click #1", "stream asked amb.wav", "order asked 1"}));
    // The observer holds a reference to the local heard, and TearDown still calls the layer after
    // that is gone, so it must be removed here.
    SetSoundObserver(nullptr);
}
