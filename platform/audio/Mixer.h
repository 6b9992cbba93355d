#pragma once
// The software mixer: sample voices and stream voices resampled to the output rate by linear
// interpolation, plus the modules, summed into interleaved stereo float.
//
// Not locked by itself: the owner holds one lock around every change and around Mix, which runs
// on the audio thread. Mix allocates nothing and touches no file; everything it needs is made
// before (buffers at construction, sounds by the game thread).

#include "platform/audio/ModuleSource.h"
#include "platform/audio/PcmDecoder.h"
#include "platform/audio/StreamSource.h"

#include <array>
#include <cstdint>
#include <vector>

namespace platform::audio {

class Mixer {
public:
    static constexpr int MAX_VOICES = 512;
    static constexpr int MAX_MODULES = 4;
    static constexpr size_t CHUNK = 1024;  // frames mixed per pass

    struct Voice {
        uint32_t handle = 0;  // 0: the voice is free
        const PcmData* sample = nullptr;
        StreamSource* stream = nullptr;
        // Sample voices: the read position in source frames, 32.32 fixed point. Stream voices:
        // the same, counted from the stream's read position.
        uint64_t position = 0;
        uint64_t step = 0;  // source frames per output frame, 32.32
        int sourceRate = 0;
        float volume = 1.0f;  // 0..1
        float pan = 0.0f;     // -1 left .. 1 right
        bool playing = false;
        bool loop = false;
    };

    struct ModuleSlot {
        uint32_t handle = 0;  // 0: free
        ModuleSource* module = nullptr;
        bool playing = false;
    };

    explicit Mixer(int outputRate);

    int OutputRate() const { return outputRate_; }

    // A free voice's index, or -1 when all are taken.
    int FindFreeVoice() const;
    Voice& VoiceAt(int index) { return voices_[static_cast<size_t>(index)]; }
    const Voice& VoiceAt(int index) const { return voices_[static_cast<size_t>(index)]; }
    // Makes the voice read `rate` source frames per second.
    void SetVoiceRate(Voice& voice, int rate);
    // Puts a voice in use (the high-water mark keeps Mix from walking unused voices).
    void Claim(int index, uint32_t handle);
    void Release(int index);

    int FindFreeModule() const;
    ModuleSlot& ModuleAt(int index) { return modules_[static_cast<size_t>(index)]; }

    // The global volumes, 0..100: samples, streams, modules.
    int sampleVolume = 100;
    int streamVolume = 100;
    int musicVolume = 100;

    // Writes `frames` interleaved stereo frames, clipped to [-1, 1], and moves every playing
    // voice on.
    void Mix(float* out, size_t frames);

private:
    void MixChunk(float* out, size_t frames);
    void MixSampleVoice(Voice& voice, float* acc, size_t frames, float gainLeft, float gainRight);
    void MixStreamVoice(Voice& voice, float* acc, size_t frames, float gainLeft, float gainRight);

    int outputRate_;
    int usedVoices_ = 0;
    std::array<Voice, MAX_VOICES> voices_{};
    std::array<ModuleSlot, MAX_MODULES> modules_{};
    std::vector<float> acc_;
    std::vector<float> moduleScratch_;
};

}  // namespace platform::audio
