/*
 * Offers the BASS calls as a thin layer over one global engine, which exists from a successful
 * BASS_Init until BASS_Free. Nearly every call first checks that the engine is there, passes its
 * arguments on, and records the outcome in a single last-error value that BASS_ErrorGetCode
 * returns. The load calls first turn their memory-or-file arguments into a byte source. The
 * functions at the end set up output and version overrides and let a caller without a device pull
 * the mix.
 */
#include "platform/audio/Bass.h"

#include "platform/audio/AudioEngine.h"

#include <cstring>
#include <memory>
#include <string>

using platform::audio::AudioEngine;
using platform::audio::ByteSource;

namespace {

constexpr DWORD VERSION = 0x02030000;

// Null means not initialised; the calls below test exactly this.
std::unique_ptr<AudioEngine> engine;
// This switch and the next are read only inside BASS_Init, so changing them has no effect on an
// engine that already runs.
bool pullOutput = false;
bool acceptSilentDrivers = false;
// Zero means no override, so zero itself cannot be reported as a version.
DWORD versionOverride = 0;
int lastError = BASS_OK;

// Returns 0 so that callers can pass it straight on, both as a false BOOL and as an invalid
// handle.
BOOL Fail(int error) {
    lastError = error;
    return 0;
}

// Success also clears an older error, so the last-error value describes the latest call that
// recorded one.
BOOL Done(bool ok, int error) {
    lastError = ok ? BASS_OK : error;
    return ok ? 1 : 0;
}

// For memory, `file` is the base address and `offset` is added to it; otherwise it is a path in
// narrow characters. A null `file` gives a null source, which the engine's load calls report as
// BASS_ERROR_FILEOPEN.
std::unique_ptr<ByteSource> OpenSource(BOOL mem, const void* file, QWORD offset, QWORD length) {
    if (!file) return nullptr;
    if (mem) return ByteSource::FromMemory(static_cast<const uint8_t*>(file) + offset, static_cast<size_t>(length));
    return ByteSource::FromFile(static_cast<const char*>(file), offset, length);
}

}  // namespace

DWORD BASS_GetVersion() { return versionOverride ? versionOverride : VERSION; }

// The device number is only checked for being -1 or more; it does not choose an output. A rate
// outside 8000 to 192000 is replaced, so 4000 gives 44100. A second call without BASS_Free between
// fails and leaves the running engine alone.
BOOL BASS_Init(int device, DWORD freq, DWORD, HWND, const void*) {
    if (engine) return Fail(BASS_ERROR_ALREADY);
    if (device < -1) return Fail(BASS_ERROR_DEVICE);
    int rate = freq >= 8000 && freq <= 192000 ? static_cast<int>(freq) : 44100;
    engine = AudioEngine::Create(rate, pullOutput, acceptSilentDrivers);
    return Done(engine != nullptr, BASS_ERROR_DEVICE);
}

// Destroys the engine with all its samples, streams and music. Handles must not be kept beyond
// this point, since the next engine counts its serials from 1 again.
BOOL BASS_Free() {
    if (!engine) return Fail(BASS_ERROR_INIT);
    engine.reset();
    return Done(true, BASS_OK);
}

BOOL BASS_Pause() {
    if (!engine) return Fail(BASS_ERROR_INIT);
    engine->Pause();
    return Done(true, BASS_OK);
}

BOOL BASS_Start() {
    if (!engine) return Fail(BASS_ERROR_INIT);
    engine->Start();
    return Done(true, BASS_OK);
}

// Only an unknown option fails; values out of range are clamped by the engine.
BOOL BASS_SetConfig(DWORD option, DWORD value) {
    if (!engine) return Fail(BASS_ERROR_INIT);
    return Done(engine->SetVolume(option, value), BASS_ERROR_ILLPARAM);
}

DWORD BASS_GetConfig(DWORD option) {
    DWORD value = 0;
    // The comma records the error and then returns -1 in place of Fail's 0, because 0 is a valid
    // volume.
    if (!engine) return Fail(BASS_ERROR_INIT), static_cast<DWORD>(-1);
    if (!engine->GetVolume(option, value)) return Fail(BASS_ERROR_ILLPARAM), static_cast<DWORD>(-1);
    lastError = BASS_OK;
    return value;
}

// Reading the code does not reset it.
int BASS_ErrorGetCode() { return lastError; }

HSAMPLE BASS_SampleLoad(BOOL mem, const void* file, QWORD offset, DWORD length, DWORD max, DWORD flags) {
    if (!engine) return Fail(BASS_ERROR_INIT);
    BassError error = BASS_OK;
    HSAMPLE sample = engine->LoadSample(OpenSource(mem, file, offset, length), max, flags, error);
    // The engine writes `error` only when it fails, so this stores BASS_OK after a success.
    lastError = error;
    return sample;
}

BOOL BASS_SampleFree(HSAMPLE sample) {
    if (!engine) return Fail(BASS_ERROR_INIT);
    return Done(engine->FreeSample(sample), BASS_ERROR_HANDLE);
}

HCHANNEL BASS_SampleGetChannel(HSAMPLE sample, BOOL onlyNew) {
    if (!engine) return Fail(BASS_ERROR_INIT);
    BassError error = BASS_OK;
    HCHANNEL channel = engine->GetSampleChannel(sample, onlyNew != 0, error);
    lastError = error;
    return channel;
}

HSTREAM BASS_StreamCreateFile(BOOL mem, const void* file, QWORD offset, QWORD length, DWORD flags) {
    if (!engine) return Fail(BASS_ERROR_INIT);
    BassError error = BASS_OK;
    HSTREAM stream = engine->CreateStream(OpenSource(mem, file, offset, length), flags, error);
    lastError = error;
    return stream;
}

BOOL BASS_StreamFree(HSTREAM stream) {
    if (!engine) return Fail(BASS_ERROR_INIT);
    return Done(engine->FreeStream(stream), BASS_ERROR_HANDLE);
}

// Goes the same way as the other loads; the unnamed last argument is ignored.
HMUSIC BASS_MusicLoad(BOOL mem, const void* file, QWORD offset, DWORD length, DWORD flags, DWORD) {
    if (!engine) return Fail(BASS_ERROR_INIT);
    BassError error = BASS_OK;
    HMUSIC music = engine->LoadMusic(OpenSource(mem, file, offset, length), flags, error);
    lastError = error;
    return music;
}

BOOL BASS_MusicFree(HMUSIC music) {
    if (!engine) return Fail(BASS_ERROR_INIT);
    return Done(engine->FreeMusic(music), BASS_ERROR_HANDLE);
}

BOOL BASS_ChannelPlay(DWORD handle, BOOL restart) {
    if (!engine) return Fail(BASS_ERROR_INIT);
    return Done(engine->Play(handle, restart != 0), BASS_ERROR_HANDLE);
}

BOOL BASS_ChannelStop(DWORD handle) {
    if (!engine) return Fail(BASS_ERROR_INIT);
    return Done(engine->Stop(handle), BASS_ERROR_HANDLE);
}

BOOL BASS_ChannelSetAttributes(DWORD handle, int freq, int volume, int pan) {
    if (!engine) return Fail(BASS_ERROR_INIT);
    return Done(engine->SetAttributes(handle, freq, volume, pan), BASS_ERROR_HANDLE);
}

// The engine tells an unknown handle from a position past the module's end, so its own error code
// is passed on instead of a fixed one.
BOOL BASS_ChannelSetPosition(DWORD handle, QWORD position) {
    if (!engine) return Fail(BASS_ERROR_INIT);
    BassError error = BASS_OK;
    bool ok = engine->SetPosition(handle, position, error);
    return Done(ok, error);
}

QWORD BASS_ChannelGetPosition(DWORD handle) {
    if (!engine) return Fail(BASS_ERROR_INIT), static_cast<QWORD>(-1);
    QWORD position = engine->GetPosition(handle);
    // All bits set is the engine's mark for an unknown handle, so it doubles as the error test.
    lastError = position == static_cast<QWORD>(-1) ? BASS_ERROR_HANDLE : BASS_OK;
    return position;
}

// With an engine present the last error is left untouched, so an unknown handle looks just like a
// stopped one.
DWORD BASS_ChannelIsActive(DWORD handle) {
    if (!engine) return Fail(BASS_ERROR_INIT), BASS_ACTIVE_STOPPED;
    return engine->IsActive(handle);
}

namespace platform::audio {

// Must be called before BASS_Init to take effect.
void UsePullOutput(bool on) { pullOutput = on; }

// Without an engine in pull mode the buffer is filled with silence and the result is false; 512
// frames clear 4096 bytes. A null `out` is accepted only in that case.
bool PullMix(float* out, size_t frames) {
    if (!engine || !engine->IsPull()) {
        if (out) std::memset(out, 0, frames * 2 * sizeof(float));
        return false;
    }
    engine->PullMix(out, frames);
    return true;
}

void OverrideVersion(DWORD version) { versionOverride = version; }

void AcceptSilentDrivers(bool on) { acceptSilentDrivers = on; }

}  // namespace platform::audio
