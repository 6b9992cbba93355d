#pragma once
// Small sound files made on the spot: WAV, Ogg Vorbis (through the data generator's encoder) and
// a ProTracker module. Header-only so the benchmarks can use them too.

#include "tools/soundgen/OggWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace test::audio {

inline void PutU16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}
inline void PutU32(std::string& out, uint32_t v) {
    PutU16(out, v & 0xffff);
    PutU16(out, v >> 16);
}

// Interleaved samples in [-1, 1] as a WAV file: integer PCM of 8/16/24/32 bits or, with
// `floatFormat`, 32-bit IEEE float.
inline std::string WavBytes(const std::vector<float>& samples, int channels, int rate, int bits = 16,
                            bool floatFormat = false) {
    std::string data;
    for (float s : samples) {
        double v = std::clamp(static_cast<double>(s), -1.0, 1.0);
        if (floatFormat) {
            float f = static_cast<float>(v);
            uint32_t u;
            std::memcpy(&u, &f, 4);
            PutU32(data, u);
        } else if (bits == 8) {
            data.push_back(static_cast<char>(static_cast<int>(std::lround(v * 127.0)) + 128));
        } else if (bits == 16) {
            PutU16(data, static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * 32767.0))));
        } else if (bits == 24) {
            uint32_t u = static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * 8388607.0)));
            data.push_back(static_cast<char>(u & 0xff));
            data.push_back(static_cast<char>((u >> 8) & 0xff));
            data.push_back(static_cast<char>((u >> 16) & 0xff));
        } else {
            PutU32(data, static_cast<uint32_t>(static_cast<int32_t>(std::llround(v * 2147483647.0))));
        }
    }
    const int sampleBytes = floatFormat ? 4 : bits / 8;
    std::string out = "RIFF";
    PutU32(out, static_cast<uint32_t>(36 + data.size()));
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, floatFormat ? 3 : 1);
    PutU16(out, static_cast<uint32_t>(channels));
    PutU32(out, static_cast<uint32_t>(rate));
    PutU32(out, static_cast<uint32_t>(rate * channels * sampleBytes));
    PutU16(out, static_cast<uint32_t>(channels * sampleBytes));
    PutU16(out, static_cast<uint32_t>(floatFormat ? 32 : bits));
    out += "data";
    PutU32(out, static_cast<uint32_t>(data.size()));
    out += data;
    return out;
}

// Mono samples as an Ogg Vorbis file, with the data generator's own encoder.
inline std::string OggBytes(const std::vector<float>& samples, int rate, float quality = 0.5f) {
    return soundgen::EncodeOggVorbis(samples, rate, quality, 12345);
}

inline std::vector<float> Sine(double hz, int rate, size_t frames, float amplitude, int channels = 1) {
    std::vector<float> s(frames * static_cast<size_t>(channels));
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            s[f * channels + c] = amplitude * static_cast<float>(std::sin(2.0 * M_PI * hz * f / rate));
    return s;
}

inline std::vector<float> Constant(float value, size_t frames, int channels = 1) {
    return std::vector<float>(frames * static_cast<size_t>(channels), value);
}

// A four-channel ProTracker module. Each pattern starts a looped square wave on channel 0 at
// the volume given for it (0..64), and its last row jumps back to its own first order, so
// every order loops on itself as the game's music sections do. Orders play patterns
// 0, 1, 2... in turn. Speed 3 at tempo 125: a row lasts 60 ms, a pattern 3.84 s. With
// `silenceRow` >= 0 the note is silenced at that row, so only a jump (or the pattern's own
// loop) makes it sound again.
inline std::string ModBytes(const std::vector<int>& patternVolumes, int silenceRow = -1) {
    std::string out(20, '\0');
    std::memcpy(out.data(), "test module", 11);
    auto putBE16 = [&](uint32_t v) {
        out.push_back(static_cast<char>((v >> 8) & 0xff));
        out.push_back(static_cast<char>(v & 0xff));
    };
    constexpr int SAMPLE_WORDS = 16;
    for (int s = 0; s < 31; ++s) {
        std::string name(22, '\0');
        out += name;
        if (s == 0) {
            putBE16(SAMPLE_WORDS);  // length in words
            out.push_back(0);       // finetune
            out.push_back(64);      // volume
            putBE16(0);             // loop start
            putBE16(SAMPLE_WORDS);  // loop length
        } else {
            putBE16(0);
            out.push_back(0);
            out.push_back(0);
            putBE16(0);
            putBE16(1);
        }
    }
    const int patterns = static_cast<int>(patternVolumes.size());
    out.push_back(static_cast<char>(patterns));
    out.push_back(127);
    for (int o = 0; o < 128; ++o) out.push_back(static_cast<char>(o < patterns ? o : 0));
    out += "M.K.";
    for (int p = 0; p < patterns; ++p) {
        for (int row = 0; row < 64; ++row) {
            for (int channel = 0; channel < 4; ++channel) {
                uint8_t cell[4] = {0, 0, 0, 0};
                if (row == 0 && channel == 0) {
                    const int period = 428;  // C-2
                    const int sample = 1;
                    cell[0] = static_cast<uint8_t>((sample & 0xf0) | (period >> 8));
                    cell[1] = static_cast<uint8_t>(period & 0xff);
                    cell[2] = static_cast<uint8_t>(((sample & 0x0f) << 4) | 0xC);
                    cell[3] = static_cast<uint8_t>(patternVolumes[static_cast<size_t>(p)]);
                } else if (row == 0 && channel == 1) {
                    cell[2] = 0xF;
                    cell[3] = 3;  // speed 3
                } else if (row == silenceRow && channel == 0) {
                    cell[2] = 0xC;
                    cell[3] = 0;
                } else if (row == 63 && channel == 1) {
                    cell[2] = 0xB;
                    cell[3] = static_cast<uint8_t>(p);  // back to this pattern's own order
                }
                out.append(reinterpret_cast<const char*>(cell), 4);
            }
        }
    }
    for (int i = 0; i < SAMPLE_WORDS * 2; ++i) out.push_back(static_cast<char>(i < SAMPLE_WORDS ? 100 : -100));
    return out;
}

// An eight-channel module that keeps every channel busy: a new note on each channel every
// other row, from a 1000-byte looped sample, for loads like the game's music.
inline std::string BusyModBytes(int patterns = 4) {
    std::string out(20, '\0');
    std::memcpy(out.data(), "busy module", 11);
    auto putBE16 = [&](uint32_t v) {
        out.push_back(static_cast<char>((v >> 8) & 0xff));
        out.push_back(static_cast<char>(v & 0xff));
    };
    constexpr int SAMPLE_WORDS = 500;
    for (int s = 0; s < 31; ++s) {
        out += std::string(22, '\0');
        putBE16(s == 0 ? SAMPLE_WORDS : 0);
        out.push_back(0);
        out.push_back(s == 0 ? 48 : 0);
        putBE16(0);
        putBE16(s == 0 ? SAMPLE_WORDS : 1);
    }
    out.push_back(static_cast<char>(patterns));
    out.push_back(127);
    for (int o = 0; o < 128; ++o) out.push_back(static_cast<char>(o < patterns ? o : 0));
    out += "8CHN";
    const int periods[] = {856, 762, 678, 640, 570, 508, 453, 428, 381, 339, 320, 285};
    for (int p = 0; p < patterns; ++p)
        for (int row = 0; row < 64; ++row)
            for (int channel = 0; channel < 8; ++channel) {
                uint8_t cell[4] = {0, 0, 0, 0};
                if (row % 2 == 0) {
                    const int period = periods[(row / 2 + channel * 3 + p) % 12];
                    cell[0] = static_cast<uint8_t>(period >> 8);
                    cell[1] = static_cast<uint8_t>(period & 0xff);
                    cell[2] = 0x10;  // sample 1
                }
                out.append(reinterpret_cast<const char*>(cell), 4);
            }
    for (int i = 0; i < SAMPLE_WORDS * 2; ++i)
        out.push_back(static_cast<char>(std::lround(90 * std::sin(2 * M_PI * i / 50.0))));
    return out;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
}

// Root mean square of one channel (0 left, 1 right) of interleaved stereo frames [from, to).
inline double Rms(const std::vector<float>& stereo, size_t from, size_t to, int channel) {
    double sum = 0;
    size_t n = 0;
    for (size_t f = from; f < to && f * 2 + 1 < stereo.size(); ++f, ++n) {
        double v = stereo[f * 2 + static_cast<size_t>(channel)];
        sum += v * v;
    }
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

}  // namespace test::audio
