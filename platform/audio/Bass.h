#pragma once
// The audio library the sound layer is written against: version 2.3 of its interface, our own
// implementation over SDL audio, libvorbisfile and libopenmpt, with our own mixer.
//
// Handles are plain numbers; 0 is never a valid one, and every call takes 0 or a stale handle
// harmlessly (FALSE, 0, or nothing). Without a successful BASS_Init every call fails quietly.
// Calls come from the game thread; the mix runs on SDL's audio thread.

#include "platform/win/WinTypes.h"

#include <cstddef>
#include <cstdint>

using QWORD = uint64_t;
using HSAMPLE = DWORD;
using HCHANNEL = DWORD;
using HSTREAM = DWORD;
using HMUSIC = DWORD;

// Sample, stream and module flags.
inline constexpr DWORD BASS_SAMPLE_LOOP = 0x4;
inline constexpr DWORD BASS_MUSIC_RAMPS = 0x400;        // accepted; libopenmpt ramps on its own
inline constexpr DWORD BASS_MUSIC_SURROUND2 = 0x1000;   // accepted; the mix is plain stereo
inline constexpr DWORD BASS_SAMPLE_OVER_POS = 0x20000;  // all playbacks busy: restart the furthest along
static_assert((BASS_SAMPLE_LOOP | BASS_MUSIC_RAMPS | BASS_MUSIC_SURROUND2) == 0x1404);

// Global volumes, 0 to 100.
inline constexpr DWORD BASS_CONFIG_GVOL_SAMPLE = 4;
inline constexpr DWORD BASS_CONFIG_GVOL_STREAM = 5;
inline constexpr DWORD BASS_CONFIG_GVOL_MUSIC = 6;

// A module position: the order in the low word, the row in the high word, and in the high
// word's top bit the request to silence the notes that were playing.
inline constexpr DWORD BASS_MUSIC_POSITION_RESET = 0x8000;
constexpr QWORD BassMusicPosition(int order, int row, bool reset) {
    return (static_cast<QWORD>(order) & 0xffff) |
           ((static_cast<QWORD>(row & 0x7fff) | (reset ? BASS_MUSIC_POSITION_RESET : 0)) << 16);
}

// BASS_ChannelIsActive.
inline constexpr DWORD BASS_ACTIVE_STOPPED = 0;
inline constexpr DWORD BASS_ACTIVE_PLAYING = 1;

// BASS_ErrorGetCode: why the last call failed (our own numbering).
enum BassError : int {
    BASS_OK = 0,
    BASS_ERROR_INIT = 1,      // BASS_Init has not succeeded
    BASS_ERROR_ALREADY = 2,   // BASS_Init twice
    BASS_ERROR_DEVICE = 3,    // no output device could be opened
    BASS_ERROR_HANDLE = 4,    // 0, stale or of the wrong kind
    BASS_ERROR_FILEOPEN = 5,  // the file could not be opened
    BASS_ERROR_FORMAT = 6,    // not a sound or module this library reads
    BASS_ERROR_NOCHAN = 7,    // no playback free and no override allowed
    BASS_ERROR_POSITION = 8,  // no such order
    BASS_ERROR_ILLPARAM = 9,
};

// 0x02030000: version 2.3 in the high word.
DWORD BASS_GetVersion();
// device -1 is the default output; freq the output rate. FALSE without a sound device.
BOOL BASS_Init(int device, DWORD freq, DWORD flags, HWND window, const void* classId);
// Frees every sample, stream and module and closes the output.
BOOL BASS_Free();
BOOL BASS_Pause();
BOOL BASS_Start();
BOOL BASS_SetConfig(DWORD option, DWORD value);
// (DWORD)-1 for an unknown option or without BASS_Init.
DWORD BASS_GetConfig(DWORD option);
int BASS_ErrorGetCode();

// `file` is a path (with "\" or "/" separators), or with mem a block of `length` bytes.
// `length` 0 with a file: to its end. The sample is decoded into memory at once.
HSAMPLE BASS_SampleLoad(BOOL mem, const void* file, QWORD offset, DWORD length, DWORD max, DWORD flags);
BOOL BASS_SampleFree(HSAMPLE sample);
// A playback of the sample, stopped at its start. With all `max` playbacks busy it takes one
// over as the sample's flags say (BASS_SAMPLE_OVER_POS), unless onlyNew.
HCHANNEL BASS_SampleGetChannel(HSAMPLE sample, BOOL onlyNew);

// A stream decoded as it plays; with BASS_SAMPLE_LOOP it goes back to its start seamlessly.
HSTREAM BASS_StreamCreateFile(BOOL mem, const void* file, QWORD offset, QWORD length, DWORD flags);
BOOL BASS_StreamFree(HSTREAM stream);

// With BASS_SAMPLE_LOOP the module plays for ever. `freq` is ignored (it renders at the output rate).
HMUSIC BASS_MusicLoad(BOOL mem, const void* file, QWORD offset, DWORD length, DWORD flags, DWORD freq);
BOOL BASS_MusicFree(HMUSIC music);

// Sample channels, streams and modules. restart: from the start (a module: order 0, row 0).
BOOL BASS_ChannelPlay(DWORD handle, BOOL restart);
BOOL BASS_ChannelStop(DWORD handle);
// freq -1 unchanged, 0 the sound's own rate; volume 0..100, -1 unchanged; pan -100..100, other
// values unchanged.
BOOL BASS_ChannelSetAttributes(DWORD handle, int freq, int volume, int pan);
// Modules only: a BassMusicPosition.
BOOL BASS_ChannelSetPosition(DWORD handle, QWORD position);
// Modules: order in the low word, row in the high word. Sample channels and streams: source
// frames played (a stream counts from its last restart). (QWORD)-1 otherwise.
QWORD BASS_ChannelGetPosition(DWORD handle);
DWORD BASS_ChannelIsActive(DWORD handle);

namespace platform::audio {

// Instead of the SDL device, the next BASS_Init opens an output that plays only when pulled with
// PullMix: what the tests and the benchmark listen to, with no device and no audio thread.
void UsePullOutput(bool on);
// Mixes `frames` interleaved stereo frames into `out`; false (and silence) without a pull output.
// Safe to call from another thread than the one that makes the other calls.
bool PullMix(float* out, size_t frames);
// The version BASS_GetVersion reports, for checking what its callers make of another one; 0 is
// the real one.
void OverrideVersion(DWORD version);
// Lets SDL's dummy driver count as a device, so the audio thread and the feeder thread run for
// real in a test; nothing is heard.
void AcceptSilentDrivers(bool on);

}  // namespace platform::audio
