/*
 * Renders sounds by adding layers into one growing buffer of floats, so tones, noise and bells can
 * overlap at chosen start times. Each layer computes its samples in time order, since oscillator
 * phase and filter memory carry over from one sample to the next. Nothing limits the sum while
 * layers are mixed; the pass that measures the peak and scales the whole buffer therefore belongs
 * after the last layer.
 */
#include "Synth.h"

#include <algorithm>

namespace soundgen {

Svf::Out Svf::Process(double in, double cutoff, double q, double rate) {
    // The upper limit keeps the tangent's argument below half pi, beyond which it turns negative;
    // the lower one needs a rate above about 20.4 to stay the smaller of the two.
    cutoff = std::clamp(cutoff, 10.0, rate * 0.49);
    const double g = std::tan(PI * cutoff / rate);
    const double k = 1.0 / std::max(q, 0.05);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = in - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, in - k * v1 - v2};
}

double OnePole::Process(double in, double cutoff, double rate) {
    const double a = 1.0 - std::exp(-2.0 * PI * std::clamp(cutoff, 1.0, rate * 0.49) / rate);
    z_ += a * (in - z_);
    return z_;
}

double WaveAt(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return std::sin(2.0 * PI * p);
        case Wave::Triangle: return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
        case Wave::Square: {
            // The first three odd harmonics: hollow, buzzy, no aliasing.
            const double x = 2.0 * PI * p;
            return (std::sin(x) + std::sin(3 * x) / 3.0 + std::sin(5 * x) / 5.0) * 0.9;
        }
        case Wave::Saw: {
            // With alternating signs the ramp passes zero at phase 0 and its steep fall sits at
            // half a cycle, so a tone starts without a jump.
            const double x = 2.0 * PI * p;
            return (std::sin(x) - std::sin(2 * x) / 2.0 + std::sin(3 * x) / 3.0 - std::sin(4 * x) / 4.0 +
                    std::sin(5 * x) / 5.0) * 0.6;
        }
    }
    return 0;
}

double Envelope(double t, double length, double attack, double decay, double release) {
    if (t < 0 || t >= length) return 0;
    double g = attack > 0 && t < attack ? t / attack : 1.0;
    if (decay > 0) g *= std::exp(-decay * t);
    const double left = length - t;
    // The factor is 1 with `release` seconds left, 0.5 halfway and 0 at the end. It multiplies
    // attack and decay, so a sound too short to keep them apart still closes.
    if (release > 0 && left < release) g *= 0.5 - 0.5 * std::cos(PI * left / release);
    return g;
}

void AddTone(Buffer& out, int rate, const Tone& tone) {
    const size_t first = static_cast<size_t>(std::max(0.0, tone.start) * rate);
    const size_t count = static_cast<size_t>(tone.length * rate);
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    double phase = 0;
    // A ratio makes the glide even in pitch: 440 to 880 passes 622 Hz halfway. f0 must not be
    // zero, and f1 needs the same sign.
    const double ratio = tone.f1 / tone.f0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        double f = tone.f0 * std::pow(ratio, t / tone.length);
        if (tone.vibratoDepth > 0) f *= std::pow(2.0, tone.vibratoDepth / 12.0 * std::sin(2 * PI * tone.vibratoHz * t));
        double a = tone.amp * Envelope(t, tone.length, tone.attack, tone.decay, tone.release);
        if (tone.tremoloDepth > 0) a *= 1.0 - tone.tremoloDepth * (0.5 + 0.5 * std::sin(2 * PI * tone.tremoloHz * t));
        out[first + i] += static_cast<float>(a * WaveAt(tone.wave, phase));
        // Phase is summed step by step because the frequency changes; f times t would give the
        // wrong pitch during a glide.
        phase += f / rate;
    }
}

void AddNoise(Buffer& out, int rate, const Noise& noise) {
    const size_t first = static_cast<size_t>(std::max(0.0, noise.start) * rate);
    const size_t count = static_cast<size_t>(noise.length * rate);
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    // Generator and filter start afresh on each call, so layers with equal seeds get the same raw
    // noise.
    Rng rng(noise.seed);
    Svf filter;
    const double ratio = noise.c1 / noise.c0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double c = noise.c0 * std::pow(ratio, t / noise.length);
        const Svf::Out f = filter.Process(rng.Bipolar(), c, noise.q, rate);
        const double v = noise.kind == 0 ? f.low : noise.kind == 1 ? f.band : f.high;
        out[first + i] += static_cast<float>(v * noise.amp * Envelope(t, noise.length, noise.attack, noise.decay, noise.release));
    }
}

void AddBell(Buffer& out, int rate, double start, double hz, double amp, double length, double brightness) {
    const double partials[][3] = {{1.0, 1.0, 4}, {2.0, 0.45, 7}, {3.01, 0.25 * brightness, 11}, {4.2, 0.12 * brightness, 16}};
    for (const auto& p : partials) {
        if (hz * p[0] > rate * 0.45) continue;  // above what the rate can carry
        Tone t;
        t.start = start;
        t.length = length;
        t.f0 = t.f1 = hz * p[0];
        t.amp = amp * p[1];
        t.attack = 0.002;
        // Dividing by the length ties the decay to the note: the first partial falls to about
        // exp(-2), or 0.14, by the end of a short or a long bell.
        t.decay = p[2] / length * 0.5;
        t.release = std::min(0.05, length / 3);
        AddTone(out, rate, t);
    }
}

Buffer Silence(int rate, double seconds) { return Buffer(static_cast<size_t>(seconds * rate), 0.0f); }

double Peak(const Buffer& b) {
    double p = 0;
    for (float v : b) p = std::max(p, static_cast<double>(std::fabs(v)));
    return p;
}

void Finish(Buffer& b, int rate, double peak, double fadeIn, double fadeOut) {
    // Measured before the fades, so the result can stay below `peak` when the loudest sample lies
    // inside one.
    const double p = Peak(b);
    const double scale = p > 0 ? peak / p : 0;
    const size_t in = std::min(b.size(), static_cast<size_t>(fadeIn * rate));
    const size_t out = std::min(b.size(), static_cast<size_t>(fadeOut * rate));
    for (size_t i = 0; i < b.size(); ++i) {
        double g = scale;
        if (i < in) g *= 0.5 - 0.5 * std::cos(PI * static_cast<double>(i) / static_cast<double>(in));
        // Zero at the last sample, which makes its gain exactly zero when there is a fade-out. An
        // empty buffer never enters the loop, so the subtraction cannot wrap.
        const size_t left = b.size() - 1 - i;
        if (left < out) g *= 0.5 - 0.5 * std::cos(PI * static_cast<double>(left) / static_cast<double>(out));
        b[i] = static_cast<float>(b[i] * g);
    }
}

}  // namespace soundgen

namespace soundgen {

void Normalise(Buffer& b, double peak) {
    const double p = Peak(b);
    if (p <= 0) return;
    for (float& v : b) v = static_cast<float>(v * peak / p);
}

}  // namespace soundgen
