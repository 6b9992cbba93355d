#pragma once
// What lives between BASS_Init and BASS_Free: the handle tables, the mixer, the output (SDL
// device or pull output) and the feeder thread that decodes streams ahead of the mixer.
//
// Locks: mixMutex_ guards the mixer (voices, modules, volumes, pause) and is held by the audio
// callback for one mix; feederMutex_ guards the list of streams the feeder tops up. The handle
// tables belong to the game thread alone. File reading and decoding happen on the game thread
// (loads, restarts) or the feeder thread, never under mixMutex_ and never on the audio thread.

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Bass.h"
#include "platform/audio/ByteSource.h"
#include "platform/audio/Mixer.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace platform::audio {

class AudioEngine {
public:
    // Null when the SDL device cannot be opened (pull = false).
    static std::unique_ptr<AudioEngine> Create(int rate, bool pull, bool acceptSilentDrivers);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    void Pause();
    void Start();
    bool SetVolume(DWORD option, DWORD value);
    bool GetVolume(DWORD option, DWORD& value);

    HSAMPLE LoadSample(std::unique_ptr<ByteSource> source, DWORD max, DWORD flags, BassError& error);
    bool FreeSample(HSAMPLE sample);
    HCHANNEL GetSampleChannel(HSAMPLE sample, bool onlyNew, BassError& error);
    HSTREAM CreateStream(std::unique_ptr<ByteSource> source, DWORD flags, BassError& error);
    bool FreeStream(HSTREAM stream);
    HMUSIC LoadMusic(std::unique_ptr<ByteSource> source, DWORD flags, BassError& error);
    bool FreeMusic(HMUSIC music);

    bool Play(DWORD handle, bool restart);
    bool Stop(DWORD handle);
    bool SetAttributes(DWORD handle, int freq, int volume, int pan);
    bool SetPosition(DWORD handle, QWORD position, BassError& error);
    QWORD GetPosition(DWORD handle);
    DWORD IsActive(DWORD handle);

    bool IsPull() const { return pull_; }
    void PullMix(float* out, size_t frames);

private:
    enum Kind : DWORD { KIND_SAMPLE = 1, KIND_CHANNEL = 2, KIND_STREAM = 3, KIND_MUSIC = 4 };
    static Kind KindOf(DWORD handle) { return static_cast<Kind>(handle >> 28); }

    struct SampleRecord {
        std::unique_ptr<PcmData> data;
        DWORD max = 1;
        DWORD flags = 0;
        std::vector<int> voices;  // the mixer voices of its playbacks
    };
    struct StreamRecord {
        std::shared_ptr<StreamSource> source;
        int voice = -1;
    };
    struct MusicRecord {
        std::unique_ptr<ModuleSource> module;
        int slot = -1;
    };

    AudioEngine(int rate, bool pull);
    DWORD NewHandle(Kind kind);
    // The mixer voice of a sample channel or stream handle, or -1 (mixMutex_ held).
    int VoiceOf(DWORD handle);
    void MixLocked(float* out, size_t frames);
    static void DeviceCallback(void* self, float* stereo, int frames);
    void FeederLoop();
    void TopUpStreams();

    const bool pull_;
    std::mutex mixMutex_;
    Mixer mixer_;
    bool paused_ = false;
    AudioDevice device_;

    std::mutex feederMutex_;
    std::condition_variable feederWake_;
    bool feederStop_ = false;
    std::vector<std::shared_ptr<StreamSource>> feederStreams_;
    std::thread feeder_;

    DWORD nextSerial_ = 1;
    std::unordered_map<DWORD, SampleRecord> samples_;
    std::unordered_map<DWORD, int> channels_;  // channel handle -> voice
    std::unordered_map<DWORD, StreamRecord> streams_;
    std::unordered_map<DWORD, MusicRecord> music_;
};

}  // namespace platform::audio
