/*
 * Mixes sample voices, stream voices and modules into one stereo output. A voice is claimed, given
 * its sound and its rate, then set playing; Mix cuts the request into chunks, and each chunk sums
 * the playing voices and modules into a shared accumulator before clipping. Positions are 32.32
 * fixed point: the high half picks the source frame and the low half says how far to blend towards
 * the next one. Voices and modules that run out of sound clear their own playing flag, but keep
 * their slot until it is released or reassigned.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>

namespace platform::audio {

namespace {
// 2^-32, which turns the low half of a position into a blend factor: 0x80000000 becomes 0.5.
constexpr float FRACTION_SCALE = 1.0f / 4294967296.0f;
}

// Both buffers hold one stereo chunk, the most MixChunk is ever handed. The fallback rate keeps
// SetVoiceRate from dividing by zero.
Mixer::Mixer(int outputRate)
    : outputRate_(outputRate > 0 ? outputRate : 44100), acc_(CHUNK * 2), moduleScratch_(CHUNK * 2) {}

int Mixer::FindFreeVoice() const {
    for (int i = 0; i < MAX_VOICES; ++i)
        if (voices_[static_cast<size_t>(i)].handle == 0) return i;
    return -1;
}

void Mixer::SetVoiceRate(Voice& voice, int rate) {
    voice.sourceRate = std::max(rate, 1);
    // A 22050 Hz sound at 44100 Hz output gets step 0x80000000, half a source frame per output
    // frame. The widening to 64 bits must come before the shift, or the rate would be shifted out.
    voice.step = (static_cast<uint64_t>(voice.sourceRate) << 32) / static_cast<uint64_t>(outputRate_);
}

// Resets everything left by the previous user, including the step, which is 0 until SetVoiceRate
// runs; a voice played before that would stay on one frame.
void Mixer::Claim(int index, uint32_t handle) {
    voices_[static_cast<size_t>(index)] = Voice{};
    voices_[static_cast<size_t>(index)].handle = handle;
    usedVoices_ = std::max(usedVoices_, index + 1);
}

// Lowers the mark past every free voice at the top. With voices 0 to 2 in use, releasing 1 leaves
// the mark at 3, and releasing 2 then drops it to 1.
void Mixer::Release(int index) {
    voices_[static_cast<size_t>(index)] = Voice{};
    while (usedVoices_ > 0 && voices_[static_cast<size_t>(usedVoices_ - 1)].handle == 0) --usedVoices_;
}

int Mixer::FindFreeModule() const {
    for (int i = 0; i < MAX_MODULES; ++i)
        if (modules_[static_cast<size_t>(i)].handle == 0) return i;
    return -1;
}

// Splitting keeps the fixed buffers large enough for any request: 2500 frames go out as 1024, 1024
// and 452.
void Mixer::Mix(float* out, size_t frames) {
    while (frames > 0) {
        size_t n = std::min(frames, CHUNK);
        MixChunk(out, n);
        out += n * 2;
        frames -= n;
    }
}

void Mixer::MixChunk(float* out, size_t frames) {
    float* acc = acc_.data();
    std::fill(acc, acc + frames * 2, 0.0f);
    const float samples = sampleVolume / 100.0f;
    const float streams = streamVolume / 100.0f;
    for (int i = 0; i < usedVoices_; ++i) {
        Voice& v = voices_[static_cast<size_t>(i)];
        if (v.handle == 0 || !v.playing) continue;
        const float global = v.stream ? streams : samples;
        // Panning only turns down the opposite side: pan 0.5 gives left half gain and right full
        // gain, and the centre leaves both full.
        const float left = global * v.volume * (v.pan > 0.0f ? 1.0f - v.pan : 1.0f);
        const float right = global * v.volume * (v.pan < 0.0f ? 1.0f + v.pan : 1.0f);
        // A playing voice with neither a stream nor a sample is stopped, so later passes skip it.
        if (v.stream)
            MixStreamVoice(v, acc, frames, left, right);
        else if (v.sample)
            MixSampleVoice(v, acc, frames, left, right);
        else
            v.playing = false;
    }
    const float music = musicVolume / 100.0f;
    for (ModuleSlot& slot : modules_) {
        if (slot.handle == 0 || !slot.playing || !slot.module) continue;
        float* scratch = moduleScratch_.data();
        size_t got = slot.module->Render(outputRate_, scratch, frames);
        // Only the frames the song delivered are added; the rest of the scratch buffer still holds
        // older sound.
        for (size_t k = 0; k < got * 2; ++k) acc[k] += scratch[k] * music;
        if (got < frames) slot.playing = false;  // the song has ended
    }
    // Clipped once, after the sum, so loud sounds of opposite sign can cancel first.
    for (size_t k = 0; k < frames * 2; ++k) out[k] = std::clamp(acc[k], -1.0f, 1.0f);
}

// Walks the decoded sample by the voice's step, blending neighbouring frames. The position is
// checked before each read, so a sound can end or wrap in the middle of a chunk.
void Mixer::MixSampleVoice(Voice& v, float* acc, size_t frames, float gainLeft, float gainRight) {
    const PcmData& s = *v.sample;
    const uint64_t length = s.Frames();
    if (length == 0) {
        v.playing = false;
        return;
    }
    const float* d = s.samples.data();
    const bool stereo = s.channels == 2;
    for (size_t i = 0; i < frames; ++i) {
        uint64_t index = v.position >> 32;
        if (index >= length) {
            if (!v.loop) {
                v.playing = false;
                // Pinned to the exact length, since the last step may have jumped beyond it.
                v.position = length << 32;
                return;
            }
            // A remainder, not one subtraction, because a large step can pass a short loop several
            // times. The fraction is kept: with length 100, position 102.25 becomes 2.25.
            index %= length;
            v.position = (index << 32) | (v.position & 0xffffffffu);
        }
        const float f = static_cast<float>(v.position & 0xffffffffu) * FRACTION_SCALE;
        // The frame after the last is the first again for a loop, silence otherwise, so the
        // last frame is played out in full and a loop has no seam.
        const bool nextInside = index + 1 < length;
        const uint64_t nextIndex = nextInside ? index + 1 : 0;
        const bool haveNext = nextInside || v.loop;
        if (stereo) {
            const float l0 = d[index * 2], r0 = d[index * 2 + 1];
            const float l1 = haveNext ? d[nextIndex * 2] : 0.0f, r1 = haveNext ? d[nextIndex * 2 + 1] : 0.0f;
            acc[i * 2] += (l0 + (l1 - l0) * f) * gainLeft;
            acc[i * 2 + 1] += (r0 + (r1 - r0) * f) * gainRight;
        } else {
            const float a = d[index];
            const float b = haveNext ? d[nextIndex] : 0.0f;
            const float m = a + (b - a) * f;
            acc[i * 2] += m * gainLeft;
            acc[i * 2 + 1] += m * gainRight;
        }
        v.position += v.step;
    }
}

// Reads only frames already in the ring, on a local position counted from the ring's read point,
// and hands the used ones back in one go at the end.
void Mixer::MixStreamVoice(Voice& v, float* acc, size_t frames, float gainLeft, float gainRight) {
    StreamSource& s = *v.stream;
    // The end flag before the frame count: once the flag is seen, every frame the decoder wrote
    // is counted. The other way round, an end reached between the two reads would stop the
    // stream before its last frames.
    const bool ended = s.Ended();
    const size_t available = s.Available();
    const bool stereo = s.Channels() == 2;
    uint64_t position = v.position;
    for (size_t i = 0; i < frames; ++i) {
        const size_t o = static_cast<size_t>(position >> 32);
        if (o >= available) {
            if (ended) v.playing = false;
            break;  // else the decoder is behind: silence until it catches up
        }
        // Wait for the frame after this one unless the file has ended.
        if (o + 1 >= available && !ended) break;
        // False only for the last frame of an ended stream, which therefore fades towards silence.
        const bool haveNext = o + 1 < available;
        const float f = static_cast<float>(position & 0xffffffffu) * FRACTION_SCALE;
        if (stereo) {
            const float l0 = s.At(o, 0), r0 = s.At(o, 1);
            const float l1 = haveNext ? s.At(o + 1, 0) : 0.0f, r1 = haveNext ? s.At(o + 1, 1) : 0.0f;
            acc[i * 2] += (l0 + (l1 - l0) * f) * gainLeft;
            acc[i * 2 + 1] += (r0 + (r1 - r0) * f) * gainRight;
        } else {
            const float a = s.At(o, 0);
            const float b = haveNext ? s.At(o + 1, 0) : 0.0f;
            const float m = a + (b - a) * f;
            acc[i * 2] += m * gainLeft;
            acc[i * 2 + 1] += m * gainRight;
        }
        position += v.step;
    }
    // The step may overshoot what is decoded: with 5 frames available and position 7.5, 5 are
    // consumed and 2.5 stays, so the missing frames are still skipped once they arrive.
    const size_t consumed = std::min(static_cast<size_t>(position >> 32), available);
    // Must follow the last At call, because it lets the producer overwrite those slots.
    s.Consume(consumed);
    v.position = position - (static_cast<uint64_t>(consumed) << 32);
}

}  // namespace platform::audio
