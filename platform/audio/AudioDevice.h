#pragma once
// The SDL audio device the mixer plays through: 44.1 kHz stereo float, SDL converting to
// whatever the hardware takes. SDL's dummy driver does not count as a device: with it the
// caller gets no device and the program stays silent. Its disk driver does (the mix is written
// to a file), since SDL only takes it when asked for by name.

#include <SDL.h>

namespace platform::audio {

class AudioDevice {
public:
    using Callback = void (*)(void* user, float* stereo, int frames);

    AudioDevice() = default;
    ~AudioDevice() { Close(); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default output, paused. False when there is no real device, unless
    // `acceptSilentDrivers` lets the dummy driver stand in for one.
    bool Open(int rate, Callback callback, void* user, bool acceptSilentDrivers);
    void Close();
    void SetPaused(bool paused);
    bool IsOpen() const { return device_ != 0; }

private:
    static void SDLCALL Trampoline(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
    Callback callback_ = nullptr;
    void* user_ = nullptr;
};

}  // namespace platform::audio
