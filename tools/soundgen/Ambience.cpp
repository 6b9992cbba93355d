// The looped streams: a bed that never stops (filtered noise whose filter and level follow slow
// curves with a whole number of cycles per loop) and events placed away from the seam. The bed is
// filtered twice round the loop, so the filter's state at the end is the one it starts with and
// the last sample runs into the first with no seam. Every bed is at its quietest at the seam, so a
// stream also starts softly.

#include "SoundFile.h"

#include <algorithm>

namespace soundgen {

namespace {

constexpr int R = SOUND_RATE;

// 0 at the loop's start, 1 half-way through `cycles`: a slow swell that loops exactly.
double Swell(double phase, int cycles, double offset = 0) {
    // With a whole number of cycles the curve has the same value at phase 0 and at phase 1, so a
    // cutoff or gain built from it meets itself at the seam. The offset is counted in cycles:
    // Swell(p, 2, 0.1) starts at about 0.095 instead of 0 and comes back to that value at the
    // loop's end.
    return 0.5 - 0.5 * std::cos(2 * PI * (cycles * phase + offset));
}

// Both curves must be set, because calling an empty std::function throws. They are evaluated at
// phases from 0 up to, but not including, 1, and have to be periodic over that range for the loop
// to close.
struct Bed {
    int kind = 0;  // 0 low-pass, 1 band-pass, 2 high-pass
    double q = 0.7;
    std::function<double(double)> cutoff;  // by loop phase 0..1
    std::function<double(double)> gain;
    uint64_t seed = 1;
};

void AddBed(Buffer& out, const Bed& bed) {
    // The bed takes its length from the buffer, so the caller has to size it to the whole loop
    // first.
    const size_t n = out.size();
    // The noise is stored instead of being drawn inside the loop because both passes must filter
    // the same samples; the state carried over from the first pass fits the second only if the
    // input repeats.
    Buffer white(n);
    Rng rng(bed.seed);
    for (float& v : white) v = static_cast<float>(rng.Bipolar());
    Svf filter;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            const double phase = static_cast<double>(i) / static_cast<double>(n);
            const Svf::Out f = filter.Process(white[i], bed.cutoff(phase), bed.q, R);
            // The first pass just settles the filter, so this skip has to stay after the Process
            // call.
            if (pass == 0) continue;
            const double v = bed.kind == 0 ? f.low : bed.kind == 1 ? f.band : f.high;
            // Adding instead of assigning lets several beds share one buffer, as Forest and Sky
            // do.
            out[i] += static_cast<float>(v * bed.gain(phase));
        }
    }
}

// Event times spread over the loop, clear of the seam by `margin` and ending `tail` before it.
std::vector<double> Times(Rng& rng, int count, double seconds, double margin, double tail) {
    std::vector<double> times;
    // The usable time is cut into `count` equal slots, and an event starts between 10% and 90% of
    // its slot, so the times ascend with at least a fifth of a slot between them. For the rockets,
    // (15 - 0.8 - 2.4) / 5 gives slots of 2.36 s: the earliest start is 0.636 s, the latest 11.964
    // s.
    const double span = (seconds - 2 * margin - tail) / count;
    for (int i = 0; i < count; ++i) times.push_back(margin + span * (i + rng.Range(0.1, 0.9)));
    return times;
}

Buffer Finished(Buffer b, double seconds, double peak) {
    // The length is fixed before the level, so the peak is measured on the samples that are kept.
    // There is no fade here, since the two ends have to join.
    b.resize(static_cast<size_t>(seconds * R), 0.0f);  // events were placed to end before this
    Normalise(b, peak);
    return b;
}

// The decays are divided by the length, so a bang keeps its shape when stretched: the noise gets
// about 4.1 for 1.1 s and 3 for 1.5 s. The low tone stops at 60% of the noise's length.
void Bang(Buffer& b, double at, double amp, double length, uint64_t seed) {
    Noise n{.start = at, .length = length, .c0 = 900, .c1 = 120, .kind = 0, .amp = amp, .attack = 0.004, .decay = 4.5 / length,
            .release = length * 0.3, .seed = seed};
    AddNoise(b, R, n);
    Tone t{.start = at, .length = length * 0.6, .f0 = 70, .f1 = 40, .amp = amp * 0.5, .attack = 0.004, .decay = 6 / length,
           .release = length * 0.2};
    AddTone(b, R, t);
}

void Crackles(Buffer& b, double at, double length, int count, double amp, uint64_t seed) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // A grain may start right at the end of `length`, so the crackle can run up to 12 ms past
        // it; callers need that much room in their tail.
        Noise n{.start = at + rng.Range(0, length), .length = rng.Range(0.004, 0.012), .c0 = rng.Range(2000, 5000)};
        n.c1 = n.c0;
        n.q = 1.2;
        n.amp = amp * rng.Range(0.3, 1.0);
        n.attack = 0.0007;
        n.release = n.length * 0.6;
        // The multiplier keeps the grains of neighbouring seeds apart: 420 and 421 start 977
        // apart, far more than the 40 grains of a burst.
        n.seed = seed * 977 + static_cast<uint64_t>(i);
        AddNoise(b, R, n);
    }
}

Buffer Fireworks() {
    const double S = 15;
    Buffer b = Silence(R, S);
    AddBed(b, {.kind = 0, .cutoff = [](double) { return 500.0; }, .gain = [](double p) { return 0.2 * (0.4 + 0.6 * Swell(p, 3)); }, .seed = 401});
    Rng rng(402);
    int k = 0;
    // The tail of 2.4 s covers the longest rocket: up to 1.0 s of rise and then a 1.1 s bang, 2.1
    // s in all. The crackles end sooner, at about 2.01 s.
    for (double at : Times(rng, 5, S, 0.4, 2.4)) {
        // A rocket whistles up, bursts and crackles as it falls.
        const double rise = rng.Range(0.6, 1.0);
        Tone whistle{.start = at, .length = rise, .f0 = rng.Range(700, 1000), .f1 = rng.Range(2200, 3000), .amp = 0.07,
                     .attack = 0.05, .release = 0.05, .vibratoHz = 9, .vibratoDepth = 0.3};
        AddTone(b, R, whistle);
        Bang(b, at + rise, rng.Range(0.5, 0.8), 1.1, 410 + static_cast<uint64_t>(k));
        Crackles(b, at + rise + 0.1, 0.9, 40, 0.25, 420 + static_cast<uint64_t>(k));
        ++k;
    }
    // The counter runs on from the five rockets, so these quieter bangs use seeds 435 to 437 and
    // do not repeat the noise of the earlier ones.
    for (double at : Times(rng, 3, S, 0.6, 1.6)) Bang(b, at, 0.25, 1.5, 430 + static_cast<uint64_t>(k++));
    return Finished(std::move(b), S, 0.4);
}

Buffer Meadow() {
    const double S = 12;
    Buffer b = Silence(R, S);
    // The cutoff's offset of 0.1 cycle makes the wind brighten before it swells: with two cycles
    // in 12 s, the cutoff first peaks at 2.4 s and the gain at 3.0 s.
    AddBed(b, {.kind = 0, .cutoff = [](double p) { return 450 + 400 * Swell(p, 2, 0.1); },
               .gain = [](double p) { return 0.12 * (0.35 + 0.65 * Swell(p, 2)); }, .seed = 501});
    Rng rng(502);
    for (double at : Times(rng, 7, S, 0.4, 0.6)) {
        const int chirps = rng.Int(2, 5);
        const double base = rng.Range(2600, 3800);
        const bool down = rng.Uniform() < 0.5;
        // Chirps start 0.1 s apart and last at most 0.08 s, so they stay separate. Five of them
        // end within 0.48 s, inside the 0.6 s tail.
        for (int c = 0; c < chirps; ++c) {
            const double length = rng.Range(0.04, 0.08);
            Tone t{.start = at + c * 0.1, .length = length, .f0 = down ? base * 1.4 : base, .f1 = down ? base : base * 1.4,
                   .amp = rng.Range(0.06, 0.1), .attack = 0.008, .release = length * 0.5, .vibratoHz = 40, .vibratoDepth = 0.6};
            AddTone(b, R, t);
        }
    }
    return Finished(std::move(b), S, 0.3);
}

Buffer Forest() {
    const double S = 14;
    Buffer b = Silence(R, S);
    // The weights add up to 1, so the gain cannot pass 0.1. The swells with an offset are not zero
    // at the seam; multiplying them by Swell(p, 1), which is, brings the gain down to 0.03 there.
    auto rustle = [](double p) {
        return 0.1 * (0.3 + 0.35 * Swell(p, 3) + 0.2 * Swell(p, 7, 0.3) * Swell(p, 1) + 0.15 * Swell(p, 11, 0.6) * Swell(p, 1));
    };
    AddBed(b, {.kind = 1, .q = 0.8, .cutoff = [](double p) { return 2200 + 800 * Swell(p, 5); }, .gain = rustle, .seed = 601});
    AddBed(b, {.kind = 0, .cutoff = [](double) { return 300.0; }, .gain = [](double p) { return 0.06 * (0.4 + 0.6 * Swell(p, 2)); }, .seed = 602});
    Rng rng(603);
    int k = 0;
    for (double at : Times(rng, 3, S, 0.5, 0.8)) {
        const int knocks = rng.Int(8, 13);
        const double pitch = rng.Range(500, 750);
        // Seventeen knocks a second, each 4% of the first one's level weaker than the one before.
        // A thirteenth would start at 0.706 s and end at about 0.731 s, within the 0.8 s tail.
        for (int i = 0; i < knocks; ++i) {
            const double t0 = at + i / 17.0;
            const double amp = 0.12 * (1.0 - 0.04 * i);
            Noise n{.start = t0, .length = 0.012, .c0 = 1400, .c1 = 1100, .q = 2, .amp = amp * 2, .attack = 0.0007,
                    .release = 0.006, .seed = 610 + static_cast<uint64_t>(k++)};
            AddNoise(b, R, n);
            Tone t{.start = t0, .length = 0.025, .f0 = pitch, .f1 = pitch * 0.9, .wave = Wave::Triangle, .amp = amp,
                   .attack = 0.0007, .decay = 90, .release = 0.01};
            AddTone(b, R, t);
        }
    }
    return Finished(std::move(b), S, 0.3);
}

Buffer Pond() {
    const double S = 13;
    Buffer b = Silence(R, S);
    AddBed(b, {.kind = 0, .cutoff = [](double p) { return 350 + 350 * Swell(p, 6); },
               .gain = [](double p) { return 0.14 * (0.25 + 0.75 * Swell(p, 6)); }, .seed = 701});
    Rng rng(702);
    for (double at : Times(rng, 24, S, 0.3, 0.1)) {  // little glugs of lapping water
        Tone t{.start = at, .length = 0.035, .f0 = rng.Range(280, 420), .f1 = rng.Range(600, 900), .amp = rng.Range(0.02, 0.05),
               .attack = 0.004, .release = 0.015};
        AddTone(b, R, t);
    }
    for (double at : Times(rng, 5, S, 0.5, 0.9)) {  // frogs
        const int croaks = rng.Int(1, 3);
        const double pitch = rng.Range(110, 170);
        // Even three croaks end at 0.82 s, inside the tail of 0.9 s.
        for (int c = 0; c < croaks; ++c) {
            Tone t{.start = at + c * 0.3, .length = 0.22, .f0 = pitch, .f1 = pitch * 0.92, .wave = Wave::Saw, .amp = 0.1,
                   .attack = 0.02, .release = 0.06, .tremoloHz = 26, .tremoloDepth = 0.9};
            AddTone(b, R, t);
        }
    }
    return Finished(std::move(b), S, 0.3);
}

Buffer Hills() {
    const double S = 16;
    Buffer b = Silence(R, S);
    // The slower swell makes the three gusts uneven: its factor is 0.9 at the crest of the first
    // and third and 0.6 at the middle one.
    AddBed(b, {.kind = 1, .q = 1.4, .cutoff = [](double p) { return 300 + 900 * Swell(p, 3, 0.05); },
               .gain = [](double p) { return 0.16 * (0.2 + 0.8 * Swell(p, 3) * (0.6 + 0.4 * Swell(p, 2))); }, .seed = 801});
    Rng rng(802);
    for (double at : Times(rng, 4, S, 0.5, 2.6)) {  // bells from a far-off village
        const double hz = rng.Uniform() < 0.5 ? 659.3 : 880.0;
        AddBell(b, R, at, hz, 0.04, 2.5, 0.6);
        // The second stroke sounds a fourth lower and ends 2.45 s after the first began, so both
        // fit the 2.6 s tail.
        AddBell(b, R, at + 0.45, hz * 0.75, 0.03, 2.0, 0.6);
    }
    return Finished(std::move(b), S, 0.3);
}

Buffer Night() {
    const double S = 14;
    Buffer b = Silence(R, S);
    AddBed(b, {.kind = 0, .cutoff = [](double) { return 250.0; }, .gain = [](double p) { return 0.04 * (0.5 + 0.5 * Swell(p, 2)); }, .seed = 901});
    // Two crickets whose periods divide the loop, so their rhythm carries on across the seam.
    struct Cricket {
        double hz, period, offset, amp;
    };
    for (const Cricket& c : {Cricket{4400, 0.5, 0.22, 0.05}, Cricket{4900, 0.7, 0.11, 0.035}}) {
        // The 14 s loop holds 28 periods of 0.5 s or 20 of 0.7 s. The first cricket's last chirp
        // is at 13.72 s and the next would fall at 14.22 s, which is its 0.22 s offset in the next
        // round. The 0.12 s leaves room for three pulses, which take 0.076 s.
        for (double at = c.offset; at + 0.12 < S; at += c.period)
            for (int p = 0; p < 3; ++p) {
                Tone t{.start = at + p * 0.03, .length = 0.016, .f0 = c.hz, .f1 = c.hz, .amp = c.amp, .attack = 0.003, .release = 0.008};
                AddTone(b, R, t);
            }
    }
    for (double at : {3.5, 9.8}) {  // an owl: hoo ... hoo-oo
        Tone a{.start = at, .length = 0.35, .f0 = 390, .f1 = 360, .amp = 0.12, .attack = 0.05, .release = 0.12};
        AddTone(b, R, a);
        Tone c{.start = at + 0.8, .length = 0.7, .f0 = 380, .f1 = 340, .amp = 0.12, .attack = 0.06, .release = 0.25, .vibratoHz = 5,
               .vibratoDepth = 0.3};
        AddTone(b, R, c);
    }
    return Finished(std::move(b), S, 0.28);
}

Buffer Cave() {
    const double S = 15;
    Buffer b = Silence(R, S);
    AddBed(b, {.kind = 0, .cutoff = [](double p) { return 80 + 40 * Swell(p, 2); },
               .gain = [](double p) { return 0.5 * (0.4 + 0.6 * Swell(p, 3)); }, .seed = 1001});
    Rng rng(1002);
    for (double at : Times(rng, 8, S, 0.4, 0.6)) {
        const double hz = rng.Range(800, 1300);
        // Pairs of delay in seconds and level. The last echo ends 0.52 s after the drip, so the
        // 0.6 s tail holds it.
        const double echoes[][2] = {{0, 1.0}, {0.13, 0.45}, {0.29, 0.25}, {0.47, 0.12}};
        for (const auto& e : echoes) {
            Tone t{.start = at + e[0], .length = 0.05, .f0 = hz, .f1 = hz * 2.2, .amp = 0.14 * e[1], .attack = 0.001, .decay = 50,
                   .release = 0.02};
            AddTone(b, R, t);
        }
    }
    return Finished(std::move(b), S, 0.3);
}

Buffer Sky() {
    const double S = 13;
    Buffer b = Silence(R, S);
    AddBed(b, {.kind = 2, .cutoff = [](double p) { return 2500 + 1500 * Swell(p, 2); },
               .gain = [](double p) { return 0.06 * (0.3 + 0.7 * Swell(p, 2)); }, .seed = 1101});
    AddBed(b, {.kind = 1, .q = 1.2, .cutoff = [](double p) { return 600 + 500 * Swell(p, 3, 0.2); },
               .gain = [](double p) { return 0.1 * (0.3 + 0.7 * Swell(p, 3)); }, .seed = 1102});
    Rng rng(1103);
    // The notes are a pentatonic scale on C, so chimes that ring over each other still agree;
    // slots of about 1.18 s and rings of 1.5 s make that common.
    static const double CHIMES[] = {1046.5, 1174.7, 1318.5, 1568.0, 1760.0, 2093.0};
    for (double at : Times(rng, 9, S, 0.4, 1.6)) AddBell(b, R, at, CHIMES[rng.Int(0, 5)], rng.Range(0.03, 0.06), 1.5, 0.8);
    return Finished(std::move(b), S, 0.28);
}

}  // namespace

// The list stores the generators without calling them, so building it renders no sound.
std::vector<SoundFile> Ambiences() {
    return {
        {"fireworks.ogg", Fireworks, 0.2f}, {"amb_meadow.ogg", Meadow, 0.2f}, {"amb_forest.ogg", Forest, 0.2f},
        {"amb_pond.ogg", Pond, 0.2f},       {"amb_hills.ogg", Hills, 0.2f},   {"amb_night.ogg", Night, 0.2f},
        {"amb_cave.ogg", Cave, 0.2f},       {"amb_sky.ogg", Sky, 0.2f},
    };
}

}  // namespace soundgen
