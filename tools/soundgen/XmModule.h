#pragma once
// A FastTracker 2 module in memory and its file image (XM 1.04, linear frequencies, 16-bit
// delta-coded samples), which libopenmpt reads whatever the file is called.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

inline constexpr int XM_CHANNELS = 8;
inline constexpr uint8_t XM_KEY_OFF = 97;

struct XmCell {
    uint8_t note = 0;        // 1..96 (1 = C-0), XM_KEY_OFF, 0 none
    uint8_t instrument = 0;  // 1-based, 0 none
    uint8_t volume = 0;      // the volume column: 0x10 + 0..64 sets the volume, 0 none
    uint8_t effect = 0;
    uint8_t param = 0;
    bool Empty() const { return !note && !instrument && !volume && !effect && !param; }
};

struct XmPattern {
    explicit XmPattern(int rows) : cells(static_cast<size_t>(rows)) {}
    int Rows() const { return static_cast<int>(cells.size()); }
    XmCell& At(int row, int channel) { return cells[static_cast<size_t>(row)][static_cast<size_t>(channel)]; }
    std::vector<std::array<XmCell, XM_CHANNELS>> cells;
};

struct XmEnvelopePoint {
    uint16_t tick, value;  // value 0..64
};

struct XmInstrument {
    std::string name;
    std::vector<int16_t> sample;
    bool loop = false;
    uint32_t loopStart = 0, loopLength = 0;  // in samples
    uint8_t volume = 64;
    uint8_t panning = 128;
    int8_t relativeNote = 0;
    int8_t finetune = 0;
    std::vector<XmEnvelopePoint> envelope;  // the volume envelope (at most 12 points)
    int sustainPoint = -1;
    uint16_t fadeout = 0;
    uint8_t vibratoType = 0, vibratoSweep = 0, vibratoDepth = 0, vibratoRate = 0;
};

struct XmModule {
    std::string name;
    int speed = 6;
    int bpm = 125;
    std::vector<uint8_t> orders;
    std::vector<XmPattern> patterns;
    std::vector<XmInstrument> instruments;

    std::string Serialise() const;
};

}  // namespace soundgen
