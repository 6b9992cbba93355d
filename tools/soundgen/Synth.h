#pragma once
// The few building blocks every generated sound is made of: a seeded noise source, oscillators
// with gliding pitch, a state-variable filter, envelopes and mixing into a buffer of floats.
// Everything is deterministic: the same call always gives the same samples.

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace soundgen {

using Buffer = std::vector<float>;

inline constexpr double PI = 3.14159265358979323846;

// xorshift64*: small, fast and the same on every machine.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
        if (state_ == 0) state_ = 1;
    }
    uint64_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double Bipolar() { return Uniform() * 2.0 - 1.0; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1)); }

private:
    uint64_t state_;
};

// A stable filter at any cutoff (trapezoidal state-variable form): low, band and high outputs.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    Out Process(double in, double cutoff, double q, double rate);

private:
    double ic1_ = 0, ic2_ = 0;
};

// A one-pole low-pass, for smoothing and darkening.
class OnePole {
public:
    double Process(double in, double cutoff, double rate);

private:
    double z_ = 0;
};

inline double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

enum class Wave { Sine, Triangle, Square, Saw };

// One sample of a waveform at phase (in cycles); the square and saw are softened so they do not
// alias badly at the pitches used here.
double WaveAt(Wave wave, double phase);

// A tone written into `out` from `start` seconds on, for `length` seconds: pitch glides
// exponentially from f0 to f1, amplitude follows attack (linear), exponential decay and a
// raised-cosine release that ends exactly at zero.
struct Tone {
    double start = 0, length = 0.2;
    double f0 = 440, f1 = 440;
    Wave wave = Wave::Sine;
    double amp = 0.5;
    double attack = 0.004, decay = 0, release = 0.02;
    double vibratoHz = 0, vibratoDepth = 0;  // depth in semitones
    double tremoloHz = 0, tremoloDepth = 0;  // depth 0..1
};
void AddTone(Buffer& out, int rate, const Tone& tone);

// Filtered noise with the same envelope as a tone; the band-pass centre glides from c0 to c1.
// kind: 0 low-pass, 1 band-pass, 2 high-pass.
struct Noise {
    double start = 0, length = 0.2;
    double c0 = 1000, c1 = 1000, q = 0.7;
    int kind = 1;
    double amp = 0.5;
    double attack = 0.002, decay = 0, release = 0.02;
    uint64_t seed = 1;
};
void AddNoise(Buffer& out, int rate, const Noise& noise);

// Attack, exponential decay and a release that closes at the end: the gain at time t of length.
double Envelope(double t, double length, double attack, double decay, double release);

// A small bell: a few partials, each decaying at its own rate; brightness scales the upper ones.
void AddBell(Buffer& out, int rate, double start, double hz, double amp, double length, double brightness = 1.0);

Buffer Silence(int rate, double seconds);
double Peak(const Buffer& b);
// Scales to the given peak, then fades the first and last few milliseconds so the sound starts
// and ends at zero whatever its parts did.
void Finish(Buffer& b, int rate, double peak, double fadeIn = 0.004, double fadeOut = 0.012);
// Scales to the given peak and nothing else (loops keep their ends as they are).
void Normalise(Buffer& b, double peak);

}  // namespace soundgen
