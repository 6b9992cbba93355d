#include "platform/audio/AudioDevice.h"

#include <cstring>

namespace platform::audio {

bool AudioDevice::Open(int rate, Callback callback, void* user, bool acceptSilentDrivers) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystem_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    // SDL picks the disk driver only when asked for by name, and then it is an output like any
    // other: the mix goes to the file SDL_DISKAUDIOFILE names, at the real pace.
    const bool silent = !driver || std::strcmp(driver, "dummy") == 0;
    if (silent && !acceptSilentDrivers) {
        Close();
        return false;
    }
    callback_ = callback;
    user_ = user;
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioDevice::Trampoline;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Close();
        return false;
    }
    return true;
}

void AudioDevice::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback to return
        device_ = 0;
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
    callback_ = nullptr;
    user_ = nullptr;
}

void AudioDevice::SetPaused(bool paused) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SDLCALL AudioDevice::Trampoline(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    int frames = bytes / static_cast<int>(sizeof(float) * 2);
    if (device->callback_)
        device->callback_(device->user_, reinterpret_cast<float*>(stream), frames);
    else
        std::memset(stream, 0, static_cast<size_t>(bytes));
}

}  // namespace platform::audio
