// The WAV reader on arbitrary bytes: header parsing, every sample layout, then a short mix of
// what came out (resampling included) so a bad rate or length cannot slip through to the mixer.

#include "platform/audio/Mixer.h"
#include "platform/audio/WavDecoder.h"

#include <cstddef>
#include <cstdint>

using namespace platform::audio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto decoder = PcmDecoder::Open(ByteSource::FromMemory(data, size));
    if (!decoder) return 0;
    PcmData pcm;
    DecodeAll(*decoder, pcm, size_t{1} << 20);
    if (pcm.Frames() == 0) return 0;
    decoder->Rewind();
    float first[8];
    decoder->Read(first, 4 / static_cast<size_t>(pcm.channels));

    static Mixer mixer(44100);
    mixer.Claim(0, 1);
    Mixer::Voice& voice = mixer.VoiceAt(0);
    voice.sample = &pcm;
    voice.loop = size % 2 == 0;
    mixer.SetVoiceRate(voice, pcm.rate);
    voice.playing = true;
    static float out[2048 * 2];
    mixer.Mix(out, 2048);
    for (float v : out)
        if (!(v >= -1.0f && v <= 1.0f)) __builtin_trap();
    mixer.Release(0);
    return 0;
}
