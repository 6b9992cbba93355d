// The sound effects. Each is a few tones and noise bursts, peak-normalised and faded at both ends
// so it never clicks, and each family spreads over pitch or timbre so every action is told apart.

#include "SoundFile.h"

#include <algorithm>
#include <cstdio>

namespace soundgen {

namespace {

constexpr int R = SOUND_RATE;

// Peak-normalise, fade the ends and pad both with a few milliseconds of silence: the codec
// smears a sharp attack a little backwards in time, and the lead-in keeps that off the first
// sample.
Buffer Done(Buffer b, double peak) {
    Finish(b, R, peak);
    Buffer out(static_cast<size_t>(0.004 * R), 0.0f);
    out.insert(out.end(), b.begin(), b.end());
    out.resize(out.size() + static_cast<size_t>(0.03 * R), 0.0f);
    return out;
}

// A falling "zap": a buzzy tone diving in pitch with a breath of noise.
void Zap(Buffer& b, double start, double from, double to, double length, Wave wave, double amp, uint64_t seed) {
    Tone t;
    t.start = start;
    t.length = length;
    t.f0 = from;
    t.f1 = to;
    t.wave = wave;
    t.amp = amp;
    t.attack = 0.003;
    t.decay = 3.0 / length;
    t.release = length * 0.3;
    AddTone(b, R, t);
    Noise n;
    n.start = start;
    n.length = length * 0.5;
    n.c0 = from * 2;
    n.c1 = to;
    n.q = 2;
    n.amp = amp * 0.4;
    n.decay = 6.0 / length;
    n.seed = seed;
    AddNoise(b, R, n);
}

// The saw is added as it is, and a narrow noise band moves beside it at three times its pitch.
// Neither part sets a decay, so the level is shaped by the short attack and by a release over the
// last 40% of the length.
void Sweep(Buffer& b, double start, double from, double to, double length, double amp, uint64_t seed) {
    // A laser: a saw through a resonant band that follows the pitch.
    Tone t;
    t.start = start;
    t.length = length;
    t.f0 = from;
    t.f1 = to;
    t.wave = Wave::Saw;
    t.amp = amp;
    t.attack = 0.01;
    t.release = length * 0.4;
    t.vibratoHz = 30;
    t.vibratoDepth = 0.4;
    AddTone(b, R, t);
    Noise n;
    n.start = start;
    n.length = length;
    n.c0 = from * 3;
    n.c1 = to * 3;
    n.q = 6;
    n.amp = amp * 0.5;
    n.attack = 0.01;
    n.release = length * 0.4;
    n.seed = seed;
    AddNoise(b, R, n);
}

// A larger `depth` raises the boom: it scales the tone's two pitches and the noise's upper limit,
// while the noise still ends at 120. At 1.3 the tone falls from 143 to 45.5 Hz, at 0.8 from 88 to
// 28 Hz.
void Boom(Buffer& b, double start, double length, double depth, double amp, uint64_t seed) {
    Tone t;
    t.start = start;
    t.length = length;
    t.f0 = 110 * depth;
    t.f1 = 35 * depth;
    t.amp = amp;
    t.attack = 0.003;
    t.decay = 4.0 / length;
    t.release = length * 0.3;
    AddTone(b, R, t);
    Noise n;
    n.start = start;
    n.length = length;
    n.kind = 0;
    n.c0 = 1800 * depth;
    n.c1 = 120;
    n.amp = amp * 1.4;
    n.attack = 0.002;
    n.decay = 5.0 / length;
    n.release = length * 0.3;
    n.seed = seed;
    AddNoise(b, R, n);
}

void Crackle(Buffer& b, double start, double length, int pops, double centre, double amp, uint64_t seed) {
    Rng rng(seed);
    for (int i = 0; i < pops; ++i) {
        Noise n;
        // Pops start within the first three quarters, so the last one, up to 20 ms long, still
        // ends inside `length` if that is 0.08 s or more. The shortest length passed in here is
        // 0.16 s.
        n.start = start + rng.Range(0, length * 0.75);
        n.length = rng.Range(0.006, 0.02);
        // One draw sets both ends, so a pop keeps its pitch while the pops differ from each other.
        n.c0 = n.c1 = centre * rng.Range(0.7, 1.5);
        n.q = 1.5;
        n.amp = amp * rng.Range(0.5, 1.0);
        n.attack = 0.0008;
        n.release = n.length * 0.6;
        // With fewer than 131 pops in a burst, two neighbouring seeds share no pop seed.
        n.seed = seed * 131 + static_cast<uint64_t>(i);
        AddNoise(b, R, n);
    }
}

// Turns a step number into a frequency by splitting it into octave and scale degree. Step 7 is
// octave 1, degree 2, so 12 + 4 = 16 semitones above `base`. The step must not be negative, or the
// remainder would index in front of the table.
double Pentatonic(int step, double base) {
    static const int SEMITONES[5] = {0, 2, 4, 7, 9};
    const int octave = step / 5, degree = step % 5;
    return base * std::pow(2.0, (12.0 * octave + SEMITONES[degree]) / 12.0);
}

// Pads to two digits, so 1 becomes "01" and 10 stays "10". snprintf cuts a longer number to fit
// the array instead of writing past it.
std::string Two(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

Buffer ButtonPoint() {
    // The buffer starts empty and relies on the Add calls to make room, so the length of a sound
    // follows from its parts.
    Buffer b;
    Tone t{.length = 0.034, .f0 = 2600, .f1 = 2300, .amp = 0.5, .attack = 0.002, .decay = 80, .release = 0.01};
    AddTone(b, R, t);
    Noise n{.length = 0.012, .c0 = 5000, .c1 = 3000, .q = 1.2, .amp = 0.3, .attack = 0.001, .release = 0.006, .seed = 11};
    AddNoise(b, R, n);
    // Done brings the sum to this peak, so the amps above set just the balance between the parts.
    // Loudness against the other effects is chosen here: 0.3 for pointing, 0.7 for the click.
    return Done(b, 0.3);
}

Buffer ButtonClick() {
    Buffer b;
    Noise n{.length = 0.05, .c0 = 2200, .c1 = 1400, .q = 5, .amp = 1.0, .attack = 0.0008, .decay = 70, .release = 0.015, .seed = 12};
    AddNoise(b, R, n);
    Tone t{.length = 0.07, .f0 = 950, .f1 = 820, .wave = Wave::Triangle, .amp = 0.5, .attack = 0.001, .decay = 60, .release = 0.02};
    AddTone(b, R, t);
    return Done(b, 0.7);
}

Buffer KamenCannot() {
    Buffer b;
    // The low square falls while a 28 Hz tremolo chops it, which makes a rough buzz instead of a
    // clean note.
    Tone t{.length = 0.2, .f0 = 120, .f1 = 85, .wave = Wave::Square, .amp = 0.6, .attack = 0.004, .decay = 8, .release = 0.06,
           .tremoloHz = 28, .tremoloDepth = 0.5};
    AddTone(b, R, t);
    Noise n{.length = 0.05, .c0 = 500, .c1 = 200, .kind = 0, .amp = 0.6, .attack = 0.001, .decay = 40, .release = 0.02, .seed = 13};
    AddNoise(b, R, n);
    return Done(b, 0.6);
}

Buffer KamenSwap() {
    Buffer b;
    // Attack and release take 0.18 s of the 0.2 s, so the noise swells and sinks with hardly any
    // level part while its band rises.
    Noise n{.length = 0.2, .c0 = 400, .c1 = 2600, .q = 2.5, .amp = 1.0, .attack = 0.08, .release = 0.1, .seed = 14};
    AddNoise(b, R, n);
    return Done(b, 0.45);
}

Buffer KamenShift() {
    Buffer b;
    Noise n{.length = 0.12, .c0 = 700, .c1 = 350, .q = 1.0, .kind = 0, .amp = 1.0, .attack = 0.01, .release = 0.05, .seed = 15};
    AddNoise(b, R, n);
    Tone t{.length = 0.12, .f0 = 180, .f1 = 140, .wave = Wave::Triangle, .amp = 0.25, .attack = 0.01, .release = 0.05,
           .tremoloHz = 45, .tremoloDepth = 0.8};
    AddTone(b, R, t);
    return Done(b, 0.3);
}

Buffer ChcolorAuto() {
    Buffer b;
    // Steps of four semitones climb exactly one octave, from 880 to 1760 Hz. A bell that starts
    // 0.05 s later is also 0.05 s shorter, so the four bells end together at 0.3 s, along with the
    // shimmer.
    for (int i = 0; i < 4; ++i) AddBell(b, R, i * 0.05, 880 * std::pow(2.0, (i * 4) / 12.0), 0.4, 0.3 - i * 0.05);
    Tone shimmer{.length = 0.3, .f0 = 1200, .f1 = 2600, .amp = 0.15, .attack = 0.05, .release = 0.1, .vibratoHz = 14, .vibratoDepth = 0.5};
    AddTone(b, R, shimmer);
    return Done(b, 0.6);
}

// Takes 2 to 4 notes; more would read past STEPS. A longer row also starts higher: two notes play
// MIDI 76 and 80, three play 78, 82 and 85, four play 80, 84, 87 and 92.
Buffer InRow(int notes) {
    static const int STEPS[4] = {0, 4, 7, 12};
    Buffer b;
    const double spacing = 0.11;
    for (int i = 0; i < notes; ++i) {
        const double hz = MidiHz(76 + STEPS[i] + (notes - 2) * 2);
        const double length = i == notes - 1 ? 0.4 : 0.25;
        AddBell(b, R, i * spacing, hz, 0.5, length);
        Tone body{.start = i * spacing, .length = length, .f0 = hz / 2, .f1 = hz / 2, .wave = Wave::Triangle, .amp = 0.2,
                  .attack = 0.004, .decay = 6, .release = 0.05};
        AddTone(b, R, body);
    }
    // Sets the length to 0.2 s per note whatever the notes left. With two notes the last one would
    // ring until 0.51 s and is cut at 0.4 s; with four the notes end at 0.73 s, before the 0.8 s
    // mark. It has to come before Done, whose fade then covers the cut.
    b.resize(static_cast<size_t>((0.2 * notes) * R), 0.0f);
    return Done(b, 0.7);
}

// Numbers count from 1, and 0 would give a negative scale step. Number 1 stacks steps 0, 2 and 4,
// which are MIDI 67, 71 and 76; number 6 is the same chord an octave higher.
Buffer KamenGather(int number) {
    Buffer b;
    const double base = MidiHz(67);  // G4
    for (int k : {0, 2, 4}) {
        const double hz = Pentatonic(number - 1 + k, base);
        // The 8 ms per step spreads the three notes over 32 ms, like a quick strum.
        Tone t{.start = k * 0.008, .length = 0.25, .f0 = hz, .f1 = hz, .wave = Wave::Triangle, .amp = 0.35, .attack = 0.004,
               .decay = 7, .release = 0.08};
        AddTone(b, R, t);
    }
    // Five steps are one octave in this scale, so the bell doubles the chord's lowest note an
    // octave up.
    AddBell(b, R, 0, Pentatonic(number - 1 + 5, base), 0.25, 0.25);
    return Done(b, 0.6);
}

// Takes the buffer by value and hands it back, so a caller can start from an empty one or chain
// several coins. The second note is about a fourth higher (1976 to 2638 Hz) and starts 5 ms before
// the first ends, leaving no gap.
Buffer Coin(Buffer b, double start, double hz, double amp) {
    Tone a{.start = start, .length = 0.035, .f0 = hz, .f1 = hz, .wave = Wave::Square, .amp = amp, .attack = 0.001, .release = 0.01};
    AddTone(b, R, a);
    Tone c{.start = start + 0.03, .length = 0.07, .f0 = hz * 1.335, .f1 = hz * 1.335, .wave = Wave::Square, .amp = amp,
           .attack = 0.001, .decay = 25, .release = 0.03};
    AddTone(b, R, c);
    return b;
}

Buffer ScoreAdd() { return Done(Coin({}, 0, 1976, 0.4), 0.5); }

Buffer ScoreBonus() {
    Buffer b;
    // Coins rise in whole tones from 1319 to about 2350 Hz. The last one starts at 0.25 s, and the
    // closing bell, an octave above the first coin, enters at 0.3 s while it still sounds.
    for (int i = 0; i < 6; ++i) b = Coin(std::move(b), i * 0.05, 1319 * std::pow(2.0, i * 2 / 12.0), 0.35);
    AddBell(b, R, 0.3, 2637, 0.3, 0.1);
    return Done(b, 0.6);
}

Buffer PlateDestroy() {
    Buffer b;
    Crackle(b, 0, 0.16, 9, 3500, 1.0, 17);
    // The ratios 1, 1.5 and 2 make a clear ring under the crackle, and the 2% fall keeps it from
    // sounding fixed.
    for (double hz : {3100.0, 4650.0, 6200.0}) {
        Tone t{.length = 0.3, .f0 = hz, .f1 = hz * 0.98, .amp = 0.12, .attack = 0.002, .decay = 14, .release = 0.08};
        AddTone(b, R, t);
    }
    Noise hiss{.length = 0.3, .c0 = 6000, .c1 = 4000, .kind = 2, .amp = 0.25, .attack = 0.002, .decay = 12, .release = 0.08, .seed = 18};
    AddNoise(b, R, hiss);
    return Done(b, 0.6);
}

Buffer BallExplode(int style) {
    // One recipe climbing three semitones a style, low (01) to high (10); odd styles pop with a
    // woodier triangle, even ones with a rounder sine.
    Buffer b;
    // Styles 1, 5 and 9 are an octave apart at 220, 440 and 880 Hz, and style 10 reaches about
    // 1047 Hz. The length shrinks at the same time, from 0.292 to 0.22 s.
    const double hz = 220 * std::pow(2.0, (style - 1) * 3.0 / 12.0);
    const double length = 0.3 - style * 0.008;
    Tone pop{.length = length * 0.6, .f0 = hz * 2.2, .f1 = hz, .wave = style % 2 ? Wave::Triangle : Wave::Sine, .amp = 0.6,
             .attack = 0.001, .decay = 14, .release = 0.04};
    AddTone(b, R, pop);
    Noise burst{.length = length, .c0 = hz * 8, .c1 = hz * 2, .q = 1.6, .amp = 0.9, .attack = 0.001, .decay = 12,
                .release = 0.06, .seed = 100 + static_cast<uint64_t>(style)};
    AddNoise(b, R, burst);
    AddBell(b, R, 0.01, hz * 3, 0.15, length, 1.2);
    return Done(b, 0.65);
}

// Kinds 1 to 18 have cases of their own; 19 and 20, listed as r1 and r2, reach the default. The
// seed depends on the kind, so a kind gets the same noise at each run.
Buffer Bonus(int kind) {
    Buffer b;
    const uint64_t seed = 200 + static_cast<uint64_t>(kind);
    const double up = std::pow(2.0, (kind % 7) / 12.0);  // kinds that share a character differ in pitch
    switch (kind) {
        case 1: Zap(b, 0, 2800, 300, 0.32, Wave::Square, 0.5, seed); break;
        case 2: Zap(b, 0, 2000, 500, 0.3, Wave::Saw, 0.5, seed); break;
        case 7: Zap(b, 0, 3600, 900, 0.34, Wave::Triangle, 0.55, seed); break;
        case 3:
        case 9:
            Zap(b, 0, 2400 * up, 350 * up, 0.2, kind == 3 ? Wave::Square : Wave::Saw, 0.5, seed);
            // Starts 30 ms before the first zap ends, so the pair runs together as a double shot.
            // The seed offset of 50 gives it different noise.
            Zap(b, 0.17, 2800 * up, 400 * up, 0.2, kind == 3 ? Wave::Square : Wave::Saw, 0.5, seed + 50);
            break;
        case 4:
        case 10:
            Zap(b, 0, 2600 * up, 300 * up, 0.35, kind == 4 ? Wave::Square : Wave::Triangle, 0.4, seed);
            // A rising zap crosses the falling one, entering 0.05 s later for kind 4 and 0.1 s
            // later for kind 10.
            Zap(b, kind == 4 ? 0.05 : 0.1, 300 * up, 2600 * up, 0.3, Wave::Saw, 0.35, seed + 50);
            break;
        case 5:
        case 11:
        case 13:
        case 15: {
            // Integer arithmetic gives 3 shots for kind 5, 4 for 11 and 5 for both 13 and 15,
            // which `up` then separates by pitch: kind % 7 is 6 semitones for 13 and 1 for 15. A
            // shot lasts as long as the spacing, so they follow end to end.
            const int pews = 3 + (kind - 5) / 4 % 3;
            for (int i = 0; i < pews; ++i)
                Zap(b, i * 0.09, 1700 * up * (1 + 0.1 * i), 480 * up, 0.09, kind < 11 ? Wave::Square : Wave::Triangle, 0.45,
                    seed + static_cast<uint64_t>(i));
            break;
        }
        case 6: Boom(b, 0, 0.6, 1.0, 0.7, seed); break;
        case 17:
            Boom(b, 0, 0.6, 0.8, 0.7, seed);
            // The second boom comes 70 ms later and higher, so the blast is heard as two layers,
            // with the crackle over both.
            Boom(b, 0.07, 0.5, 1.3, 0.5, seed + 1);
            Crackle(b, 0.1, 0.45, 14, 2200, 0.4, seed + 2);
            break;
        case 8: {
            Tone whirl{.length = 0.5, .f0 = 500, .f1 = 1100, .wave = Wave::Triangle, .amp = 0.5, .attack = 0.04, .release = 0.15,
                       .vibratoHz = 16, .vibratoDepth = 4, .tremoloHz = 10, .tremoloDepth = 0.6};
            AddTone(b, R, whirl);
            Noise air{.length = 0.5, .c0 = 800, .c1 = 3000, .q = 3, .amp = 0.4, .attack = 0.05, .release = 0.15, .seed = seed};
            AddNoise(b, R, air);
            break;
        }
        case 12:
            for (int i = 0; i < 10; ++i) AddBell(b, R, i * 0.04, Pentatonic(i, MidiHz(79)), 0.3, 0.18, 1.6);
            break;
        case 14: Sweep(b, 0, 220, 1900, 0.5, 0.45, seed); break;
        case 16: Sweep(b, 0, 1600, 180, 0.5, 0.45, seed); break;
        case 18:
            Sweep(b, 0, 200, 1500, 0.3, 0.4, seed);
            // The downward sweep starts 50 ms before the upward one ends, joining the two in one
            // motion.
            Sweep(b, 0.25, 1700, 260, 0.3, 0.4, seed + 1);
            break;
        default:  // the table's two entries that fire nothing: a soft blip each
            Zap(b, 0, 900 + kind * 90, 600, 0.15, Wave::Sine, 0.4, seed);
            break;
    }
    return Done(b, 0.65);
}

// The sound for the same kind as in Bonus, with a separate seed range from 300. Here `up` counts
// modulo 9, so the pitch order within a family differs from the one there.
Buffer BonusLands(int kind) {
    Buffer b;
    const uint64_t seed = 300 + static_cast<uint64_t>(kind);
    const double up = std::pow(2.0, (kind % 9) / 12.0);
    switch (kind) {
        case 6:
        case 17: Boom(b, 0, kind == 6 ? 0.25 : 0.3, kind == 6 ? 1.2 : 0.9, 0.7, seed); break;
        case 5:
        case 11:
        case 13:
        // The pops number 11 for kinds 5 and 13 and 13 for kinds 11 and 15; the pitch factor tells
        // the two kinds of a pair apart.
        case 15: Crackle(b, 0, 0.22, 10 + kind % 4, 1800 * up, 0.9, seed); break;
        case 8: {
            Noise swirl{.length = 0.25, .c0 = 2500, .c1 = 500, .q = 4, .amp = 0.9, .attack = 0.003, .decay = 6, .release = 0.08, .seed = seed};
            AddNoise(b, R, swirl);
            break;
        }
        case 12:
            // Plays scale steps 9 down to 6, the top of the run that kind 12 climbs in Bonus, now
            // falling.
            for (int i = 0; i < 4; ++i) AddBell(b, R, i * 0.025, Pentatonic(9 - i, MidiHz(79)), 0.3, 0.15, 1.6);
            break;
        case 14:
        case 16:
        case 18: {
            // The start is 2500 * up, so it meets the fixed end for kind 18, whose factor is 1,
            // and lies above it for 14 and 16, at about 3337 and 3746.
            Noise sizzle{.length = 0.25, .c0 = 5000 * up / 2, .c1 = 2500, .kind = 2, .amp = 0.6, .attack = 0.002, .decay = 9,
                         .release = 0.08, .seed = seed};
            AddNoise(b, R, sizzle);
            Tone hit{.length = 0.2, .f0 = 700 * up, .f1 = 300 * up, .wave = Wave::Saw, .amp = 0.4, .attack = 0.002, .decay = 14, .release = 0.06};
            AddTone(b, R, hit);
            break;
        }
        default: {  // the zaps (1, 2, 3, 4, 7, 9, 10) and the silent kinds: a zap hit at its own pitch
            Noise crack{.length = 0.06, .c0 = 3000 * up, .c1 = 1500 * up, .q = 1.5, .amp = 0.8, .attack = 0.001, .decay = 30,
                        .release = 0.02, .seed = seed};
            AddNoise(b, R, crack);
            // Kinds 1 and 10 share a pitch, since both leave 1 modulo 9; the wave tells them
            // apart, square for odd and triangle for even.
            Tone body{.length = 0.18, .f0 = 600 * up, .f1 = 200 * up, .wave = kind % 2 ? Wave::Square : Wave::Triangle,
                      .amp = 0.5, .attack = 0.001, .decay = 16, .release = 0.05};
            AddTone(b, R, body);
            break;
        }
    }
    return Done(b, 0.6);
}

// Returns the tone without Done, so a caller can still add to it; BonusgameGo does so, and the
// caller has to finish the sound. The countdown uses 659.3, 784.0 and 987.8 Hz, and the go beep is
// an octave above the first.
Buffer Beep(double hz, double length, double amp) {
    Buffer b;
    Tone t{.length = length, .f0 = hz, .f1 = hz, .wave = Wave::Square, .amp = amp, .attack = 0.004, .release = 0.03};
    AddTone(b, R, t);
    return b;
}

Buffer BonusgameGo() {
    Buffer b = Beep(1318.5, 0.4, 0.3);
    for (double ratio : {1.0, 1.48, 2.03, 2.74}) {  // a gong's spread partials under the beep
        // Dividing by the ratio makes the higher partials quieter, from 0.2 down to about 0.073,
        // and the small fall in pitch lets them drift.
        Tone g{.length = 0.4, .f0 = 330 * ratio, .f1 = 328 * ratio, .amp = 0.2 / ratio, .attack = 0.003, .decay = 4, .release = 0.1};
        AddTone(b, R, g);
    }
    return Done(b, 0.65);
}

Buffer BonusgameFind() {
    Buffer b;
    AddBell(b, R, 0, 1568, 0.5, 0.25, 1.3);
    // A fifth above the first bell and 0.04 s later, but shorter by the same amount, so both end
    // at 0.25 s.
    AddBell(b, R, 0.04, 2349, 0.3, 0.21, 1.3);
    return Done(b, 0.6);
}

Buffer BonusgameLost() {
    Buffer b;
    Tone t{.length = 0.6, .f0 = 440, .f1 = 196, .wave = Wave::Saw, .amp = 0.5, .attack = 0.01, .release = 0.15, .tremoloHz = 3.3,
           .tremoloDepth = 0.7};
    AddTone(b, R, t);
    // The "wah": the same descent through a band-pass that opens and closes twice.
    Buffer wah(b.size(), 0.0f);
    Svf f;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / R;
        // The centre rises from 500 to 1900 Hz at 0.15 s and is back at 0.3 s, which gives two
        // openings in the 0.6 s tone. The tremolo of 3.3 Hz runs at nearly the same pace.
        const double c = 500 + 1400 * (0.5 - 0.5 * std::cos(2 * PI * t / 0.3));
        // The samples must pass in order through one filter, since its state carries over from
        // sample to sample. The output goes to a second buffer, and that one is finished.
        wah[i] = static_cast<float>(f.Process(b[i], c, 3, R).band * 2.0);
    }
    return Done(wah, 0.6);
}

Buffer StoreDrag() {
    Buffer b;
    // Rises in pitch, where the tone of StoreSet falls, so picking up and putting down are heard
    // as opposites.
    Tone t{.length = 0.1, .f0 = 320, .f1 = 950, .amp = 0.6, .attack = 0.002, .decay = 12, .release = 0.03};
    AddTone(b, R, t);
    return Done(b, 0.55);
}

Buffer StoreSet() {
    Buffer b;
    Tone t{.length = 0.15, .f0 = 170, .f1 = 85, .wave = Wave::Triangle, .amp = 0.7, .attack = 0.001, .decay = 16, .release = 0.04};
    AddTone(b, R, t);
    Noise n{.length = 0.04, .c0 = 1500, .c1 = 600, .kind = 0, .amp = 0.8, .attack = 0.0008, .decay = 50, .release = 0.015, .seed = 19};
    AddNoise(b, R, n);
    return Done(b, 0.65);
}

Buffer StoreClear() {
    Buffer b;
    // Noise alone, falling, with a soft 20 ms attack, so it reads as a sweep and not as a hit.
    Noise n{.length = 0.15, .c0 = 3200, .c1 = 450, .q = 2.2, .amp = 1.0, .attack = 0.02, .release = 0.08, .seed = 20};
    AddNoise(b, R, n);
    return Done(b, 0.45);
}

}  // namespace

std::vector<SoundFile> Effects() {
    std::vector<SoundFile> list = {
        {"button_point.ogg", ButtonPoint},
        {"button_click.ogg", ButtonClick},
        {"kamen_cannot.ogg", KamenCannot},
        {"kamen_swap.ogg", KamenSwap},
        {"kamen_shift.ogg", KamenShift},
        {"chcolor_auto.ogg", ChcolorAuto},
        {"score_add.ogg", ScoreAdd},
        {"score_bonus.ogg", ScoreBonus},
        {"plate_destroy.ogg", PlateDestroy},
        {"bonusgame_3.ogg", [] { return Done(Beep(659.3, 0.15, 0.4), 0.55); }},
        {"bonusgame_2.ogg", [] { return Done(Beep(784.0, 0.15, 0.4), 0.55); }},
        {"bonusgame_1.ogg", [] { return Done(Beep(987.8, 0.15, 0.4), 0.55); }},
        {"bonusgame_go.ogg", BonusgameGo},
        {"bonusgame_find.ogg", BonusgameFind},
        {"bonusgame_lost.ogg", BonusgameLost},
        {"store_drag.ogg", StoreDrag},
        {"store_set.ogg", StoreSet},
        {"store_clear.ogg", StoreClear},
    };
    // Integer division maps rows of 3, 5 and 7 to 2, 3 and 4 notes, the range InRow accepts. The
    // lambdas here and below capture the number by value because they are called after the loop
    // variable is gone.
    for (int n : {3, 5, 7}) list.push_back({"in_row_" + std::to_string(n) + ".ogg", [n] { return InRow(n / 2 + 1); }});
    for (int n = 1; n <= 10; ++n) list.push_back({"kamen_gather" + std::to_string(n) + ".ogg", [n] { return KamenGather(n); }});
    // These names are padded to two digits, as in ball_explode_01, while kamen_gather1 above is
    // not.
    for (int n = 1; n <= 10; ++n) list.push_back({"ball_explode_" + Two(n) + ".ogg", [n] { return BallExplode(n); }});
    for (int k = 1; k <= 18; ++k) {
        list.push_back({"bonus_" + Two(k) + ".ogg", [k] { return Bonus(k); }});
        list.push_back({"bonus_" + Two(k) + "_f.ogg", [k] { return BonusLands(k); }});
    }
    for (int k = 1; k <= 2; ++k) {
        // The two extra kinds are passed as 19 and 20, just past the numbered ones, so they take
        // the default branches and have seeds of their own.
        list.push_back({"bonus_r" + std::to_string(k) + ".ogg", [k] { return Bonus(18 + k); }});
        list.push_back({"bonus_r" + std::to_string(k) + "_f.ogg", [k] { return BonusLands(18 + k); }});
    }
    return list;
}

}  // namespace soundgen
