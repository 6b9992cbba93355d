/*
 * Builds a complete XM module in memory: it synthesises eight instrument samples and composes
 * patterns from a table of musical sections. MakeMusic fills the instruments, then walks the table
 * and gives a Writer each section in turn; the Writer appends that section's patterns to the
 * module and writes pad, bass, arpeggio, lead, drums and finally the tempo and jump effects into
 * them. Order i plays pattern i, so the table has to stay in order and a section's first order
 * must equal the number of patterns before it. Random choices come from seeded generators, so a
 * seed decides its tune.
 */
#include "Music.h"

#include "Synth.h"

#include <algorithm>
#include <cstdint>

namespace soundgen {

namespace {

// Tonal samples hold one cycle in PERIOD samples at TONAL_RATE, so C-4 (with the relative note
// below) sounds at TONAL_RATE / PERIOD, about middle C; drums play at C-4 at DRUM_RATE.
constexpr int TONAL_RATE = 16726;  // 8363 Hz x 2: relative note +12
// The relative note in Drum must move with this rate: 24 semitones are two octaves, which is the
// factor of 4. Raising one alone would change the pitch of the drums.
constexpr int DRUM_RATE = 33452;   // x 4: relative note +24
// 16726 / 64 is about 261.3 Hz. A looped tonal sample has to span a whole number of these periods,
// or the loop would click: the bass uses 4, the flute 64 and the pad 256.
constexpr int PERIOD = 64;

// The values are the positions, counted from 1, at which Instruments() adds the samples, so both
// must change together. Zero stays free to mean no instrument.
enum Instrument : uint8_t { PAD = 1, BELL, PLUCK, BASS, FLUTE, KICK, SNARE, HAT };

// The pad channels must stay consecutive, because WritePad counts up from PAD_A. The waltz and
// echo arpeggios borrow pad channels, and HATS also carries the tempo, break and jump effects.
enum Channel { LEAD = 0, ARP = 1, PAD_A = 2, PAD_B = 3, PAD_C = 4, BASS_CH = 5, DRUM = 6, HATS = 7 };

// Scales so that the loudest sample lands on `peak`: at 0.9 that is 29490 of 32767. A silent
// buffer is divided by 1 instead of by its zero peak, and the clamp keeps the cast within 16 bits.
std::vector<int16_t> ToPcm(const Buffer& b, double peak = 0.9) {
    const double p = Peak(b);
    std::vector<int16_t> out(b.size());
    for (size_t i = 0; i < b.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(b[i] / (p > 0 ? p : 1.0) * peak, -1.0, 1.0) * 32767.0));
    return out;
}

// A one-shot sample fades in and out over a few samples so it never clicks.
void Edges(Buffer& b, size_t in, size_t out) {
    for (size_t i = 0; i < b.size() && i < in; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < b.size() && i < out; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// Relative note 12 is one octave and belongs to TONAL_RATE being twice 8363 Hz.
XmInstrument Tonal(const char* name, uint8_t panning) {
    XmInstrument ins;
    ins.name = name;
    ins.relativeNote = 12;
    ins.panning = panning;
    return ins;
}

XmInstrument Drum(const char* name, uint8_t panning) {
    XmInstrument ins;
    ins.name = name;
    ins.relativeNote = 24;
    ins.panning = panning;
    // Held until key-off, then a quick fade: a cut never clicks.
    ins.envelope = {{0, 64}, {1, 64}, {4, 0}};
    // This is an index into the envelope, counted from 0: the note holds at the point {1, 64}
    // until key-off and then falls to 0 within three ticks.
    ins.sustainPoint = 1;
    ins.fadeout = 4095;
    return ins;
}

// The order of the blocks fixes the instrument numbers. They also share one generator, so adding
// or removing a draw in one block changes the noise in the blocks after it.
std::vector<XmInstrument> Instruments() {
    std::vector<XmInstrument> list;
    Rng rng(77);

    {  // Soft pad: three slightly detuned stacks of harmonics, a whole number of cycles per loop.
        constexpr size_t N = 16384;  // 256 cycles of PERIOD
        Buffer b(N, 0.0f);
        for (int detune : {0, 1, -1})
            for (int k = 1; k <= 9; ++k) {
                // The detuned stacks run 255 and 257 cycles where the main one runs 256, so each
                // still closes at the loop's end. The loop lasts about 0.98 s at C-4, so the
                // fundamentals beat about once a second, which gives the pad its slow movement.
                const double cycles = k * (256 + detune);
                const double amp = std::pow(k, -1.6) * (detune ? 0.7 : 1.0);
                // Drawn once per partial, outside the sample loop: the partials start at scattered
                // phases, so their peaks do not pile up at one point, and each stays a continuous
                // sine.
                const double phase = rng.Uniform();
                for (size_t i = 0; i < N; ++i) b[i] += static_cast<float>(amp * std::sin(2 * PI * (cycles * i / N + phase)));
            }
        XmInstrument ins = Tonal("pad", 128);
        ins.sample = ToPcm(b, 0.8);
        ins.loop = true;
        ins.loopLength = N;
        // The pad swells over 12 ticks, two rows at speed 6, holds there, and takes 28 more ticks
        // to fade after key-off.
        ins.envelope = {{0, 0}, {12, 64}, {40, 0}};
        ins.sustainPoint = 1;
        ins.fadeout = 1024;
        list.push_back(std::move(ins));
    }
    {  // Music-box bell: decaying partials, not looped.
        const size_t n = static_cast<size_t>(0.9 * TONAL_RATE);
        Buffer b(n, 0.0f);
        // Each row is a frequency ratio, a level and a decay per second. Higher partials die
        // sooner, and the ratios 3.9 and 5.4 are not whole, which gives the metallic colour. As
        // the sample does not loop, they need not fit a whole number of cycles.
        const double partials[][3] = {{1, 1.0, 3.5}, {2, 0.3, 6}, {3.9, 0.18, 10}, {5.4, 0.08, 16}};
        for (const auto& p : partials)
            for (size_t i = 0; i < n; ++i) {
                const double t = static_cast<double>(i) / TONAL_RATE;
                b[i] += static_cast<float>(p[1] * std::exp(-p[2] * t) * std::sin(2 * PI * p[0] * i / PERIOD));
            }
        // After 0.9 s the fundamental is still at about 4% of its start, so the longer fade-out is
        // needed to reach zero.
        Edges(b, 8, 400);
        XmInstrument ins = Tonal("bell", 150);
        ins.sample = ToPcm(b);
        ins.envelope = {{0, 64}, {2, 64}, {10, 0}};
        ins.sustainPoint = 1;
        ins.fadeout = 2048;
        list.push_back(std::move(ins));
    }
    {  // Plucked string: Karplus-Strong with a symmetric three-tap average, so the loop delay
       // is exactly PERIOD samples and the pitch matches the other instruments.
        const size_t n = static_cast<size_t>(0.7 * TONAL_RATE);
        Buffer b(n, 0.0f);
        OnePole soften;
        // Fills the first 65 samples with softened noise, the pluck itself. The average below
        // reaches back PERIOD + 1 samples, so it needs that many before it can start.
        for (size_t i = 0; i < PERIOD + 1; ++i) b[i] = static_cast<float>(soften.Process(rng.Bipolar(), 3000, TONAL_RATE));
        // The samples must be made in ascending order, since each is built from three earlier
        // ones. The weights add up to 1 and the factor 0.996 drains a little on each trip round
        // the delay, while the averaging takes the high partials away faster.
        for (size_t i = PERIOD + 1; i < n; ++i)
            b[i] = static_cast<float>(0.996 * (0.25 * b[i - PERIOD + 1] + 0.5 * b[i - PERIOD] + 0.25 * b[i - PERIOD - 1]));
        Edges(b, 16, 600);
        XmInstrument ins = Tonal("pluck", 100);
        ins.sample = ToPcm(b);
        ins.envelope = {{0, 64}, {2, 64}, {8, 0}};
        ins.sustainPoint = 1;
        ins.fadeout = 2048;
        list.push_back(std::move(ins));
    }
    {  // Round bass: one cycle looped, shaped by the envelope.
        // Holds 256 samples, four whole cycles, so the end runs into the start.
        Buffer b(PERIOD * 4, 0.0f);
        for (size_t i = 0; i < b.size(); ++i) {
            const double x = 2 * PI * static_cast<double>(i) / PERIOD;
            b[i] = static_cast<float>(std::sin(x) + 0.35 * std::sin(2 * x) + 0.12 * std::sin(3 * x));
        }
        XmInstrument ins = Tonal("bass", 128);
        ins.sample = ToPcm(b);
        ins.loop = true;
        ins.loopLength = static_cast<uint32_t>(b.size());
        // The sustain index 3 is the point {30, 34}: a held note drops from 64 through 48 to 34
        // and stays there, then reaches 0 six ticks after key-off.
        ins.envelope = {{0, 0}, {1, 64}, {8, 48}, {30, 34}, {36, 0}};
        ins.sustainPoint = 3;
        ins.fadeout = 2048;
        list.push_back(std::move(ins));
    }
    {  // Flute: a near-sine with a breath of noise that repeats with the loop; vibrato from the
       // instrument.
        constexpr size_t N = 4096;
        Buffer b(N, 0.0f);
        Buffer breath(N);
        for (float& v : breath) v = static_cast<float>(rng.Bipolar());
        Svf filter;
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < N; ++i) {
                // As with the ambience beds, the same noise goes through the filter twice and just
                // the second pass is kept, so the breath has no seam at the loop. The filter must
                // run in both passes.
                const double f = filter.Process(breath[i], 2500, 0.8, TONAL_RATE).band;
                if (pass) b[i] = static_cast<float>(f * 0.05);
            }
        for (size_t i = 0; i < N; ++i) {
            const double x = 2 * PI * static_cast<double>(i) / PERIOD;
            b[i] += static_cast<float>(std::sin(x) + 0.18 * std::sin(2 * x) + 0.06 * std::sin(3 * x));
        }
        XmInstrument ins = Tonal("flute", 128);
        ins.sample = ToPcm(b, 0.8);
        ins.loop = true;
        ins.loopLength = N;
        ins.envelope = {{0, 0}, {4, 64}, {12, 0}};
        ins.sustainPoint = 1;
        ins.fadeout = 2048;
        ins.vibratoSweep = 40;
        ins.vibratoDepth = 3;
        ins.vibratoRate = 10;
        list.push_back(std::move(ins));
    }
    {  // Kick: a sine diving from 150 Hz.
        const size_t n = static_cast<size_t>(0.3 * DRUM_RATE);
        Buffer b(n, 0.0f);
        double phase = 0;
        for (size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / DRUM_RATE;
            // The phase is summed from the momentary frequency, which starts at 155 Hz and is near
            // 52 Hz after 0.1 s. Multiplying the changing frequency by the time instead would give
            // a different, wrong pitch curve.
            phase += (45 + 110 * std::exp(-t * 28)) / DRUM_RATE;
            b[i] = static_cast<float>(std::exp(-t * 9) * std::sin(2 * PI * phase));
        }
        Edges(b, 16, 800);
        XmInstrument ins = Drum("kick", 128);
        ins.sample = ToPcm(b);
        list.push_back(std::move(ins));
    }
    {  // Snare: band of noise over a short tone.
        const size_t n = static_cast<size_t>(0.22 * DRUM_RATE);
        Buffer b(n, 0.0f);
        Svf filter;
        for (size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / DRUM_RATE;
            const double noise = filter.Process(rng.Bipolar(), 3500, 0.6, DRUM_RATE).band;
            // The tone is multiplied by the decay twice, so it falls as exp(-40t) against
            // exp(-20t) for the noise. After 0.05 s the noise envelope is at 37% and the tone's at
            // 14%, which leaves a short knock under a longer rattle.
            b[i] = static_cast<float>(std::exp(-t * 20) * (noise * 1.3 + 0.5 * std::sin(2 * PI * 185 * t) * std::exp(-t * 20)));
        }
        Edges(b, 16, 800);
        XmInstrument ins = Drum("snare", 120);
        ins.sample = ToPcm(b, 0.8);
        list.push_back(std::move(ins));
    }
    {  // Hat: high noise, short.
        const size_t n = static_cast<size_t>(0.07 * DRUM_RATE);
        Buffer b(n, 0.0f);
        Svf filter;
        for (size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / DRUM_RATE;
            // The decay leaves about 1.5% at the end of the 0.07 s, and Edges takes that to zero.
            b[i] = static_cast<float>(std::exp(-t * 60) * filter.Process(rng.Bipolar(), 8000, 0.7, DRUM_RATE).high);
        }
        Edges(b, 8, 300);
        XmInstrument ins = Drum("hat", 160);
        ins.sample = ToPcm(b, 0.7);
        list.push_back(std::move(ins));
    }
    return list;
}

// ---- Composition -------------------------------------------------------------------------

enum Arp { ARP_NONE, ARP_EIGHTHS, ARP_SIXTEENTHS, ARP_WALTZ, ARP_QUARTERS, ARP_ECHO, ARP_STACCATO };
// BASS_SIX_EIGHT and BASS_WALTZ use fixed rows of a 12-row bar, and BASS_WALKING fills one step
// for each four rows.
enum Bass { BASS_NONE, BASS_ROOT_FIFTH, BASS_WALKING, BASS_SIX_EIGHT, BASS_WALTZ, BASS_PEDAL };
// The choice between light, full and hats counts for 16-row bars. A 12-row bar gets its own fixed
// beat for any value but DRUMS_NONE.
enum Drums { DRUMS_NONE, DRUMS_LIGHT, DRUMS_FULL, DRUMS_HATS };

struct FixedNote {
    int row;  // from the section's start
    int midi;
    int rows;  // held for
};

// Describes one piece of music; Writer turns it into patterns. The bars of a pattern must fit its
// 64 rows: 4 bars of 16 fill it, 5 bars of 12 use 60.
struct Section {
    int firstOrder;
    int patterns;
    int bpm;
    int rowsPerBar;
    int bars;  // per pattern
    bool compound = false;  // 6/8: beats of six rows
    int root = 60;          // the tonic, MIDI
    bool minor = false;
    // Must not be empty, since the bar number is taken modulo its size. A list shorter than the
    // section repeats.
    std::vector<int> chords;  // scale degree of each bar's chord, 0-based
    uint8_t lead = 0;         // instrument, 0 none
    int density = 1;          // 0 sparse .. 2 busy
    bool pentatonic = false;
    Arp arp = ARP_NONE;
    uint8_t arpInstrument = PLUCK;
    bool pad = true;
    Bass bass = BASS_NONE;
    Drums drums = DRUMS_NONE;
    // Counted in patterns from the section's own start, not in orders.
    int drumsFrom = 0;  // the first pattern with drums
    int jumpTo = -1;    // the order the last pattern jumps to; -1: its own first order
    uint64_t seed = 1;
    std::vector<FixedNote> fixedLead;  // a written melody instead of a generated one
};

// Semitones of the seven degrees above the tonic, indexed by Degree.
constexpr int SCALE_MAJOR[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int SCALE_MINOR[7] = {0, 2, 3, 5, 7, 8, 10};

// Gives the semitones from the tonic for a degree in any octave. In major, degree 9 is octave 1,
// degree 2, so 12 + 4 = 16. The second formula rounds down for negative degrees: -1 becomes octave
// -1, degree 6, so -12 + 11 = -1, and the table index stays within 0 to 6.
int Degree(const Section& s, int degree) {
    const int* scale = s.minor ? SCALE_MINOR : SCALE_MAJOR;
    const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    return 12 * octave + scale[degree - octave * 7];
}

// In the XM volume column 0x10 to 0x50 mean volume 0 to 64, so 44 is written as 0x3C.
uint8_t Vol(int v) { return static_cast<uint8_t>(0x10 + std::clamp(v, 0, 64)); }
// MIDI 60 becomes 49, which is C-4 in XM. The clamp keeps a note out of 0, which marks an empty
// cell here; a pitch outside the range is pinned to the nearest end.
uint8_t XmNote(int midi) { return static_cast<uint8_t>(std::clamp(midi - 11, 1, 96)); }

// Writes one section. The methods count rows from the section's start across its patterns, and
// Cell finds the pattern. It keeps references to the section and the pattern list, so both must
// outlive it.
class Writer {
public:
    Writer(const Section& s, std::vector<XmPattern>& patterns) : s_(s), patterns_(patterns), rng_(s.seed) {
        rowsPerPattern_ = s.rowsPerBar * s.bars;
        // The patterns get 64 rows even when the bars need fewer; WriteControl makes the player
        // leave before the unused rows.
        for (int p = 0; p < s.patterns; ++p) patterns_.emplace_back(64);
        // Taken after the appending, so it is the index of this section's first pattern in the
        // shared list.
        first_ = static_cast<int>(patterns_.size()) - s.patterns;
    }

    int TotalRows() const { return rowsPerPattern_ * s_.patterns; }
    int TotalBars() const { return s_.bars * s_.patterns; }

    // With 64 rows per pattern, row 70 is row 6 of the section's second pattern. The row is not
    // checked here, so callers have to stay below TotalRows().
    XmCell& Cell(int row, int channel) {
        return patterns_[static_cast<size_t>(first_ + row / rowsPerPattern_)].At(row % rowsPerPattern_, channel);
    }
    // Rows outside the section are dropped, so a writer may run over the end. A later note
    // replaces an earlier one or a key-off in the same cell, while the cell's effect is left
    // alone.
    void Note(int row, int channel, int midi, uint8_t instrument, int volume) {
        if (row < 0 || row >= TotalRows()) return;
        XmCell& c = Cell(row, channel);
        c.note = XmNote(midi);
        c.instrument = instrument;
        c.volume = Vol(volume);
    }
    void KeyOff(int row, int channel) {
        if (row < 0 || row >= TotalRows()) return;
        XmCell& c = Cell(row, channel);
        // A key-off gives way to a note already there. In an empty cell it replaces everything,
        // effects too, so it has to be written before an effect is put in that cell.
        if (!c.note) c = XmCell{XM_KEY_OFF};
    }
    // A row past the end counts as taken, so an echo that would fall there is not written.
    bool Free(int row, int channel) { return row < TotalRows() && Cell(row, channel).note == 0; }

    // Stacks every other degree of the scale into a triad. For degree 4 in major that gives 7, 11
    // and 14 semitones above the tonic. Asking for the bar after the last is fine, because the
    // list wraps.
    std::vector<int> Chord(int bar) const {
        const int d = s_.chords[static_cast<size_t>(bar) % s_.chords.size()];
        return {Degree(s_, d), Degree(s_, d + 2), Degree(s_, d + 4)};
    }

    // The order matters. The pad comes before the arpeggio, so an echo can see which cells are
    // taken, and the control effects come last, once it is known which channels start with a note.
    // A written melody takes precedence over a generated one.
    void Write() {
        WritePad();
        WriteBass();
        WriteArp();
        if (!s_.fixedLead.empty())
            WriteFixedLead();
        else if (s_.lead)
            WriteLead();
        WriteDrums();
        WriteControl();
    }

private:
    int BeatRows() const { return s_.compound ? 6 : 4; }

    void WritePad() {
        if (!s_.pad) return;
        const bool single = s_.arp == ARP_ECHO;  // the echoes take two of the pad's channels
        int previous = -1;
        for (int bar = 0; bar < TotalBars(); ++bar) {
            const int degree = s_.chords[static_cast<size_t>(bar) % s_.chords.size()];
            // A repeated chord rings on instead of being struck again, except at the start of a
            // pattern, so each pattern opens with its own pad notes. With chords 0, 0, 5, 4 the
            // second bar writes nothing.
            if (degree == previous && bar % s_.bars != 0) continue;
            previous = degree;
            const std::vector<int> chord = Chord(bar);
            const int row = bar * s_.rowsPerBar;
            if (single) {
                // One louder note stands in for the chord, which leaves PAD_A and PAD_B to the
                // echoes.
                Note(row, PAD_C, s_.root - 12 + chord[0], PAD, 26);
                continue;
            }
            for (int k = 0; k < 3; ++k) {
                int midi = s_.root - 12 + chord[static_cast<size_t>(k)];
                while (midi > s_.root + 7) midi -= 12;
                Note(row, PAD_A + k, midi, PAD, 17);
            }
        }
    }

    // Places a chord tone two octaves below the tonic and folds it down until it is at most 9
    // semitones above that. The fifth of degree 4 in major is 14 semitones up, so it drops to 2.
    int BassNote(int bar, int chordIndex) const {
        int semis = Chord(bar)[static_cast<size_t>(chordIndex)];
        int midi = s_.root - 24 + semis;
        while (midi > s_.root - 24 + 9) midi -= 12;
        return midi;
    }

    void WriteBass() {
        const int bpr = s_.rowsPerBar;
        for (int bar = 0; bar < TotalBars(); ++bar) {
            const int row = bar * bpr;
            switch (s_.bass) {
                case BASS_NONE: break;
                case BASS_ROOT_FIFTH:
                    Note(row, BASS_CH, BassNote(bar, 0), BASS, 44);
                    Note(row + bpr / 2, BASS_CH, BassNote(bar, 2), BASS, 40);
                    break;
                case BASS_WALKING: {
                    const int next = BassNote(bar + 1, 0);
                    // The fourth step is a semitone from the next bar's root, on the side nearer
                    // the fifth. In E minor with degree 5 going to degree 3, the bar plays 48, 40,
                    // 43 and 44, and the next starts on 45. In the last bar the chord list wraps,
                    // so the line leads back to the loop's start.
                    const int steps[4] = {BassNote(bar, 0), BassNote(bar, 1), BassNote(bar, 2), next + (next > BassNote(bar, 2) ? -1 : 1)};
                    for (int b = 0; b < bpr / 4; ++b) {
                        Note(row + b * 4, BASS_CH, steps[b % 4], BASS, 42);
                        // Released on the beat's fourth row, so the steps are detached.
                        KeyOff(row + b * 4 + 3, BASS_CH);
                    }
                    break;
                }
                case BASS_SIX_EIGHT:
                    Note(row, BASS_CH, BassNote(bar, 0), BASS, 44);
                    KeyOff(row + 4, BASS_CH);
                    Note(row + 6, BASS_CH, BassNote(bar, 2), BASS, 38);
                    KeyOff(row + 10, BASS_CH);
                    break;
                case BASS_WALTZ:
                    Note(row, BASS_CH, BassNote(bar, 0), BASS, 44);
                    // The bass sounds for the first beat alone; the arpeggio answers on rows 4 and
                    // 8.
                    KeyOff(row + 3, BASS_CH);
                    break;
                case BASS_PEDAL: Note(row, BASS_CH, BassNote(bar, 0), BASS, 36); break;
            }
        }
    }

    void WriteArp() {
        const int bpr = s_.rowsPerBar;
        const uint8_t ins = s_.arpInstrument;
        for (int bar = 0; bar < TotalBars(); ++bar) {
            const std::vector<int> c = Chord(bar);
            const int base = s_.root - 12;
            const int row = bar * bpr;
            switch (s_.arp) {
                case ARP_NONE: break;
                case ARP_EIGHTHS: {
                    // The figure restarts with each bar. A 12-row bar holds its six notes exactly,
                    // and a 16-row bar goes on with the first two again.
                    const int up[6] = {c[0], c[1], c[2], c[0] + 12, c[2], c[1]};
                    for (int i = 0; i * 2 < bpr; ++i) Note(row + i * 2, ARP, base + 12 + up[i % 6], ins, i % 2 ? 20 : 26);
                    break;
                }
                case ARP_SIXTEENTHS: {
                    const int wave[8] = {c[0], c[1], c[2], c[0] + 12, c[1] + 12, c[0] + 12, c[2], c[1]};
                    for (int i = 0; i < bpr; ++i) Note(row + i, ARP, base + 12 + wave[i % 8], ins, i % 4 ? 18 : 26);
                    break;
                }
                case ARP_WALTZ:
                    for (int beat = 1; beat < 3; ++beat) {
                        Note(row + beat * 4, ARP, base + 12 + c[1], ins, 22);
                        // The second voice uses a pad channel, so a waltz section has to keep its
                        // pad off or these notes would cut into it.
                        Note(row + beat * 4, PAD_A, base + 12 + c[2], ins, 20);
                    }
                    break;
                case ARP_QUARTERS: {
                    const int order[4] = {c[0], c[2], c[1], c[2]};
                    for (int b = 0; b * 4 < bpr; ++b) Note(row + b * 4, ARP, base + 12 + order[b % 4], ins, 28);
                    break;
                }
                case ARP_STACCATO:
                    for (int b = 0; b * 4 < bpr; ++b) {
                        // Played on the third row of the beat and released one row later, so the
                        // notes fall between the beats.
                        Note(row + b * 4 + 2, ARP, base + 12 + c[static_cast<size_t>(b % 3)], ins, 26);
                        KeyOff(row + b * 4 + 3, ARP);
                    }
                    break;
                case ARP_ECHO:
                    for (int b = 0; b * 4 < bpr; ++b) {
                        // About 45% of the beats get a note, picked freely from the scale instead
                        // of from the chord.
                        if (rng_.Uniform() > 0.45) continue;
                        const int midi = s_.root + Degree(s_, rng_.Int(0, 9));
                        const int r = row + b * 4 + (rng_.Uniform() < 0.3 ? 2 : 0);
                        Note(r, ARP, midi, ins, 34);
                        // The repeats follow after 3 and 6 rows at about half the level each time,
                        // 34, 16 and 8. The check keeps them from overwriting an earlier echo, and
                        // one that would pass the section's end is dropped.
                        if (Free(r + 3, PAD_A)) Note(r + 3, PAD_A, midi, ins, 16);
                        if (Free(r + 6, PAD_B)) Note(r + 6, PAD_B, midi, ins, 8);
                    }
                    break;
            }
        }
    }

    // A melody walking the scale, landing on a chord tone at each bar, its rhythm repeated two
    // bars later so the tune has a shape, and resolving to the tonic on the section's last bar.
    void WriteLead() {
        const int beat = BeatRows();
        const int beats = s_.rowsPerBar / beat;
        // The flute and pad samples loop, so their notes need an explicit end; bell and pluck run
        // out by themselves.
        const bool held = s_.lead == FLUTE || s_.lead == PAD;
        std::vector<std::vector<int>> rhythms;
        int degree = 7;  // the tonic an octave above the root
        std::vector<int> onsets;
        for (int bar = 0; bar < TotalBars(); ++bar) {
            std::vector<int> rhythm;
            const bool last = bar == TotalBars() - 1;
            if (last) {
                rhythm = {0};
            } else if (bar % 4 >= 2 && bar >= 2) {
                rhythm = rhythms[static_cast<size_t>(bar - 2)];
            } else {
                for (int b = 0; b < beats; ++b) {
                    const double r = rng_.Uniform();
                    const int at = b * beat;
                    const double rest = s_.density == 0 ? 0.35 : s_.density == 1 ? 0.15 : 0.05;
                    const double two = s_.density == 0 ? 0.15 : s_.density == 1 ? 0.4 : 0.6;
                    // One draw decides the whole beat. At density 1, below 0.15 is a rest, up to
                    // 0.6 one note, and above that two. The first beat is exempt from rests, so a
                    // bar has at least one note and its row 0 can take a chord tone.
                    if (r < rest && b > 0) continue;
                    rhythm.push_back(at);
                    if (r > 1.0 - two) rhythm.push_back(at + (s_.compound ? 4 : 2));
                    if (s_.compound && s_.density == 2 && r > 0.8) rhythm.push_back(at + 2);
                }
                // The compound branch adds row +4 before row +2, so the onsets have to be put in
                // order; unique also needs them sorted.
                std::sort(rhythm.begin(), rhythm.end());
                rhythm.erase(std::unique(rhythm.begin(), rhythm.end()), rhythm.end());
            }
            rhythms.push_back(rhythm);

            const int chordDegree = s_.chords[static_cast<size_t>(bar) % s_.chords.size()];
            for (size_t i = 0; i < rhythm.size(); ++i) {
                if (i == 0) {
                    // Nearest chord tone (degrees chordDegree, +2, +4 in any octave).
                    int best = degree, bestDistance = 99;
                    for (int d = 4; d <= 12; ++d) {
                        // The extra + 7 keeps the remainder positive when d lies below the chord's
                        // degree. From degree 8 over chord 3, the candidates 5, 7, 10 and 12 are
                        // 3, 1, 2 and 4 away, so the tune moves to 7. On a tie the lower one wins,
                        // because a later one must be strictly closer.
                        const int rel = ((d - chordDegree) % 7 + 7) % 7;
                        if (rel != 0 && rel != 2 && rel != 4) continue;
                        if (std::abs(d - degree) < bestDistance) {
                            bestDistance = std::abs(d - degree);
                            best = d;
                        }
                    }
                    degree = last ? 7 : best;
                } else {
                    // The steps add up to zero, so the tune has no built-in drift up or down, and
                    // the clamp below keeps it within degrees 4 to 12.
                    static const int STEPS[7] = {-2, -1, -1, 1, 1, 2, 0};
                    int step = STEPS[rng_.Int(0, 6)];
                    degree = std::clamp(degree + step, 4, 12);
                    // Leaves out the fourth and seventh of the scale by moving one further the
                    // same way: degree 10 reached from below becomes 11. The chord tone at a bar's
                    // start is not filtered.
                    if (s_.pentatonic && (degree % 7 == 3 || degree % 7 == 6)) degree += step >= 0 ? 1 : -1;
                }
                const int row = bar * s_.rowsPerBar + rhythm[i];
                Note(row, LEAD, s_.root + Degree(s_, degree), s_.lead, 44);
                onsets.push_back(row);
            }
        }
        // Has to wait until the onsets are complete, since the length of a note depends on the
        // next one, which may be in another bar.
        if (held) EndHeldNotes(onsets, LEAD, beat * 2);
    }

    void WriteFixedLead() {
        for (const FixedNote& n : s_.fixedLead) {
            Note(n.row, LEAD, n.midi, s_.lead, 46);
            // When the next note starts on this row it overwrites the key-off, so touching notes
            // join without a gap. The pitches here are absolute MIDI numbers and ignore the
            // section's root.
            KeyOff(n.row + n.rows, LEAD);
        }
    }

    // A held instrument sounds until told otherwise: end each note after `longest` rows when the
    // next one is further away.
    void EndHeldNotes(const std::vector<int>& onsets, int channel, int longest) {
        for (size_t i = 0; i < onsets.size(); ++i) {
            const int next = i + 1 < onsets.size() ? onsets[i + 1] : TotalRows();
            // With a limit of 8 rows, onsets at 0 and 12 put a key-off at row 8, while onsets at 0
            // and 8 need none. The last note is measured against the section's end.
            if (next - onsets[i] > longest) KeyOff(onsets[i] + longest, channel);
        }
    }

    void WriteDrums() {
        if (s_.drums == DRUMS_NONE) return;
        const int bpr = s_.rowsPerBar;
        for (int bar = s_.drumsFrom * s_.bars; bar < TotalBars(); ++bar) {
            const int row = bar * bpr;
            // The patterns below place hits by 16-row bars, as far as row 12, so 12-row bars are
            // handled first: two beats of six rows if compound, three of four if not.
            if (bpr == 12) {
                Note(row, DRUM, 60, KICK, 40);
                if (s_.compound) {
                    Note(row + 6, DRUM, 60, SNARE, 30);
                    for (int r = 0; r < 12; r += 2) Note(row + r, HATS, 60, HAT, r % 6 ? 12 : 18);
                } else {
                    Note(row + 4, HATS, 60, HAT, 16);
                    Note(row + 8, HATS, 60, HAT, 16);
                }
                continue;
            }
            switch (s_.drums) {
                case DRUMS_LIGHT:
                    Note(row, DRUM, 60, KICK, 40);
                    Note(row + bpr / 2, DRUM, 60, SNARE, 26);
                    break;
                case DRUMS_FULL:
                    Note(row, DRUM, 60, KICK, 46);
                    Note(row + 4, DRUM, 60, SNARE, 32);
                    Note(row + 8, DRUM, 60, KICK, 44);
                    if (bar % 2) Note(row + 10, DRUM, 60, KICK, 36);
                    Note(row + 12, DRUM, 60, SNARE, 32);
                    // The hats are louder between the beats, at 20 against 13, where no kick or
                    // snare covers them.
                    for (int r = 0; r < bpr; r += 2) Note(row + r, HATS, 60, HAT, r % 4 ? 20 : 13);
                    break;
                case DRUMS_HATS:
                    for (int r = 0; r < bpr; r += 4) Note(row + r, HATS, 60, HAT, r % 8 ? 16 : 11);
                    break;
                case DRUMS_NONE: break;
            }
        }
    }

    // Puts the player's instructions into the HATS column beside any hat notes. The key-offs must
    // come first, because a key-off clears the whole cell and would wipe out the tempo set at row
    // 0.
    void WriteControl() {
        // Every channel without a note at the start is released, so nothing from the screen
        // before rings on into this one.
        for (int ch = 0; ch < XM_CHANNELS; ++ch) KeyOff(0, ch);
        for (int p = 0; p < s_.patterns; ++p) {
            XmPattern& pattern = patterns_[static_cast<size_t>(first_ + p)];
            // The tempo is set on every pattern: a jump to any order finds it there.
            pattern.At(0, HATS).effect = 0x0F;
            // Effect 0x0F reads a value below 32 as ticks per row and a higher one as the tempo,
            // so a section's bpm must lie between 32 and 255.
            pattern.At(0, HATS).param = static_cast<uint8_t>(s_.bpm);
            XmCell& end = pattern.At(rowsPerPattern_ - 1, HATS);
            if (p + 1 < s_.patterns) {
                // A full pattern of 64 rows runs on by itself; a shorter one needs a break on its
                // last used row, or the unused rows would play as a pause.
                if (rowsPerPattern_ < pattern.Rows()) {
                    end.effect = 0x0D;  // on to the next order
                    end.param = 0;
                }
            } else {
                end.effect = 0x0B;
                // Without a target of its own the section loops to its first order. The lost sting
                // uses this to end in the silent order 6, and the two fanfares to go on to order
                // 8.
                end.param = static_cast<uint8_t>(s_.jumpTo >= 0 ? s_.jumpTo : s_.firstOrder);
            }
        }
    }

    const Section& s_;
    std::vector<XmPattern>& patterns_;
    // The echoes and the generated lead draw from this in the order Write calls them, so a changed
    // draw in one alters what follows.
    Rng rng_;
    int rowsPerPattern_;
    int first_;
};

// Each entry starts where the one before ends, at firstOrder plus patterns, except that order 6 is
// left out for the silence MakeMusic inserts. Adding a pattern in the middle means renumbering the
// later entries and any jump to them.
std::vector<Section> Sections() {
    std::vector<Section> list;
    auto add = [&](Section s) { list.push_back(std::move(s)); };
    // Intro, title and loading: gentle and wondering.
    add({.firstOrder = 0, .patterns = 2, .bpm = 88, .rowsPerBar = 16, .bars = 4, .root = 62, .chords = {0, 5, 3, 4, 0, 5, 1, 4},
         .lead = BELL, .density = 1, .bass = BASS_PEDAL, .seed = 100});
    // Main menu: the cheerful main theme.
    add({.firstOrder = 2, .patterns = 2, .bpm = 112, .rowsPerBar = 16, .bars = 4, .root = 60, .chords = {0, 4, 5, 3, 0, 4, 3, 4},
         .lead = FLUTE, .density = 2, .arp = ARP_EIGHTHS, .bass = BASS_ROOT_FIFTH, .drums = DRUMS_FULL, .seed = 200});
    // Bonus store: a tinkly waltz.
    add({.firstOrder = 4, .patterns = 1, .bpm = 100, .rowsPerBar = 12, .bars = 5, .root = 67, .chords = {0, 3, 4, 4, 0},
         .lead = BELL, .density = 1, .arp = ARP_WALTZ, .pad = false, .bass = BASS_WALTZ, .drums = DRUMS_LIGHT, .seed = 400});
    // Lost: a sad falling sting, then silence.
    add({.firstOrder = 5, .patterns = 1, .bpm = 84, .rowsPerBar = 16, .bars = 2, .root = 57, .minor = true, .chords = {3, 0},
         .lead = FLUTE, .bass = BASS_PEDAL, .jumpTo = 6, .seed = 500,
         .fixedLead = {{0, 76, 4}, {4, 74, 4}, {8, 72, 4}, {12, 71, 4}, {16, 69, 13}}});
    // Level won: a bright fanfare into the calm loop.
    add({.firstOrder = 7, .patterns = 1, .bpm = 120, .rowsPerBar = 16, .bars = 2, .root = 60, .chords = {0, 4},
         .lead = FLUTE, .bass = BASS_ROOT_FIFTH, .drums = DRUMS_LIGHT, .jumpTo = 8, .seed = 700,
         .fixedLead = {{0, 67, 2}, {2, 72, 2}, {4, 76, 2}, {6, 79, 2}, {8, 84, 7}, {16, 81, 3}, {20, 83, 3}, {24, 84, 6}}});
    // Under the statistics screen and the fireworks: calm and warm.
    add({.firstOrder = 8, .patterns = 1, .bpm = 80, .rowsPerBar = 16, .bars = 4, .root = 60, .chords = {0, 5, 3, 4},
         .lead = BELL, .density = 0, .arp = ARP_EIGHTHS, .bass = BASS_PEDAL, .seed = 800});
    // Episode won: the longer fanfare, then the calm loop.
    add({.firstOrder = 9, .patterns = 2, .bpm = 116, .rowsPerBar = 16, .bars = 2, .root = 60, .chords = {0, 3, 4, 0},
         .lead = FLUTE, .arp = ARP_EIGHTHS, .bass = BASS_ROOT_FIFTH, .drums = DRUMS_FULL, .jumpTo = 8, .seed = 900,
         .fixedLead = {{0, 67, 2}, {2, 72, 2}, {4, 76, 2}, {6, 79, 2}, {8, 76, 4}, {12, 79, 4}, {16, 84, 7}, {24, 83, 4},
                       {28, 81, 4}, {32, 77, 4}, {36, 81, 4}, {40, 84, 4}, {44, 86, 4}, {48, 88, 13}}});
    // The game won: the grand finale.
    add({.firstOrder = 11, .patterns = 2, .bpm = 120, .rowsPerBar = 16, .bars = 4, .root = 65, .chords = {0, 3, 4, 0, 5, 3, 4, 0},
         .lead = FLUTE, .density = 2, .arp = ARP_EIGHTHS, .bass = BASS_ROOT_FIFTH, .drums = DRUMS_FULL, .seed = 1100});
    // Comic pages: narrative, the magpie's mischief, and hope.
    add({.firstOrder = 13, .patterns = 1, .bpm = 84, .rowsPerBar = 16, .bars = 4, .root = 62, .chords = {0, 3, 0, 4},
         .lead = FLUTE, .density = 1, .arp = ARP_QUARTERS, .bass = BASS_PEDAL, .seed = 1300});
    add({.firstOrder = 14, .patterns = 1, .bpm = 104, .rowsPerBar = 16, .bars = 4, .root = 64, .minor = true, .chords = {0, 5, 3, 4},
         .lead = BELL, .density = 1, .arp = ARP_STACCATO, .bass = BASS_WALKING, .drums = DRUMS_HATS, .seed = 1400});
    // The progression ends on degree 5, whose triad contains the tonic, so the lead's closing
    // tonic fits the last bar.
    add({.firstOrder = 15, .patterns = 1, .bpm = 92, .rowsPerBar = 16, .bars = 4, .root = 65, .chords = {3, 4, 0, 5},
         .lead = FLUTE, .density = 1, .arp = ARP_EIGHTHS, .bass = BASS_ROOT_FIFTH, .seed = 1500});
    // The seven episodes.
    add({.firstOrder = 16, .patterns = 2, .bpm = 108, .rowsPerBar = 16, .bars = 4, .root = 67, .chords = {0, 3, 0, 4, 0, 3, 4, 0},
         .lead = FLUTE, .density = 2, .pentatonic = true, .arp = ARP_QUARTERS, .bass = BASS_ROOT_FIFTH, .drums = DRUMS_LIGHT, .seed = 1600});
    add({.firstOrder = 18, .patterns = 2, .bpm = 100, .rowsPerBar = 16, .bars = 4, .root = 62, .minor = true,
         .chords = {0, 3, 0, 4, 5, 3, 4, 0}, .lead = PLUCK, .density = 2, .arp = ARP_EIGHTHS, .pad = false, .bass = BASS_WALKING,
         .drums = DRUMS_HATS, .seed = 1800});
    add({.firstOrder = 20, .patterns = 2, .bpm = 96, .rowsPerBar = 16, .bars = 4, .root = 64, .chords = {0, 5, 3, 4, 0, 5, 1, 4},
         .lead = FLUTE, .density = 0, .arp = ARP_SIXTEENTHS, .bass = BASS_PEDAL, .seed = 2000});
    // Ten chords for ten bars of twelve rows. A beat here is six rows, so at 132 it passes 88
    // times a minute.
    add({.firstOrder = 22, .patterns = 2, .bpm = 132, .rowsPerBar = 12, .bars = 5, .compound = true, .root = 67,
         .chords = {0, 4, 0, 4, 0, 3, 4, 0, 4, 0}, .lead = FLUTE, .density = 2, .arp = ARP_EIGHTHS, .pad = false,
         .bass = BASS_SIX_EIGHT, .drums = DRUMS_LIGHT, .seed = 2200});
    add({.firstOrder = 24, .patterns = 2, .bpm = 72, .rowsPerBar = 16, .bars = 4, .root = 57, .minor = true,
         .chords = {0, 5, 3, 4, 0, 3, 5, 4}, .lead = BELL, .density = 0, .bass = BASS_PEDAL, .seed = 2400});
    // Has no lead: the scattered echo notes take the place of the melody, over a single pad voice.
    add({.firstOrder = 26, .patterns = 2, .bpm = 76, .rowsPerBar = 16, .bars = 4, .root = 62, .minor = true,
         .chords = {0, 0, 5, 4, 0, 3, 4, 0}, .arp = ARP_ECHO, .arpInstrument = BELL, .bass = BASS_PEDAL, .seed = 2600});
    // Drums wait for the second pattern, and since the section loops to its first order, they drop
    // out again on each round.
    add({.firstOrder = 28, .patterns = 2, .bpm = 116, .rowsPerBar = 16, .bars = 4, .root = 65, .chords = {0, 4, 5, 3, 0, 4, 3, 4},
         .lead = FLUTE, .density = 1, .arp = ARP_EIGHTHS, .arpInstrument = BELL, .bass = BASS_ROOT_FIFTH, .drums = DRUMS_FULL,
         .drumsFrom = 1, .seed = 2800});
    return list;
}

}  // namespace

XmModule MakeMusic() {
    XmModule module;
    module.name = "tun_zell";
    // Six ticks per row make four rows last one beat at the given bpm: at 120 a row takes 0.125 s.
    module.speed = 6;
    module.bpm = 88;
    module.instruments = Instruments();

    std::vector<Section> sections = Sections();
    for (const Section& s : sections) {
        // The silent pattern goes in exactly when six patterns exist, so that it becomes number 6
        // and the section after it starts at 7.
        if (s.firstOrder == 6 + 1 && module.patterns.size() == 6) {
            // Order 6: sixteen rows of silence that loop, where the lost sting ends.
            XmPattern silence(16);
            for (int ch = 0; ch < XM_CHANNELS; ++ch) silence.At(0, ch).note = XM_KEY_OFF;
            silence.At(15, HATS).effect = 0x0B;
            // Jumps to its own order, so the silence lasts until the player is sent elsewhere.
            silence.At(15, HATS).param = 6;
            module.patterns.push_back(std::move(silence));
        }
        // The constructor appends the section's patterns and Write fills them, so the sections
        // must be handled in table order.
        Writer(s, module.patterns).Write();
    }
    // One pattern per order, in order.
    for (size_t i = 0; i < module.patterns.size(); ++i) module.orders.push_back(static_cast<uint8_t>(i));
    return module;
}

}  // namespace soundgen
