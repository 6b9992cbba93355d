/*
 * Turns a module in memory into an XM file image by appending to one string from front to back:
 * header, patterns, then each instrument followed by its sample data. Nothing is patched
 * afterwards, so every size must be known before the bytes it covers. Patterns are packed into a
 * temporary string for that reason, while the fixed blocks carry constant sizes that have to match
 * the writes after them.
 */
#include "XmModule.h"

#include <algorithm>

namespace soundgen {

namespace {

void U8(std::string& out, uint32_t v) { out.push_back(static_cast<char>(v & 0xff)); }
// Low byte first, whatever the byte order of the machine.
void U16(std::string& out, uint32_t v) {
    U8(out, v);
    U8(out, v >> 8);
}
void U32(std::string& out, uint32_t v) {
    U16(out, v & 0xffff);
    U16(out, v >> 16);
}
void Text(std::string& out, const std::string& text, size_t width) {
    std::string t = text.substr(0, width);
    t.resize(width, '\0');
    out += t;
}

// Cells go row by row, channel by channel. An empty cell costs one byte, 0x80, and a full one six;
// the packed size must fit the 16-bit field written by Serialise.
std::string PackPattern(const XmPattern& pattern) {
    std::string data;
    for (const auto& row : pattern.cells)
        for (const XmCell& c : row) {
            // A leading byte with its top bit set says which of the five fields follow.
            uint8_t mask = 0x80;
            if (c.note) mask |= 0x01;
            if (c.instrument) mask |= 0x02;
            if (c.volume) mask |= 0x04;
            if (c.effect) mask |= 0x08;
            if (c.param) mask |= 0x10;
            U8(data, mask);
            if (c.note) U8(data, c.note);
            if (c.instrument) U8(data, c.instrument);
            if (c.volume) U8(data, c.volume);
            if (c.effect) U8(data, c.effect);
            if (c.param) U8(data, c.param);
        }
    return data;
}

}  // namespace

std::string XmModule::Serialise() const {
    std::string out = "Extended Module: ";
    Text(out, name, 20);
    U8(out, 0x1a);
    Text(out, "soundgen", 20);
    U16(out, 0x0104);
    U32(out, 20 + 256);  // the header from this field on
    U16(out, static_cast<uint32_t>(orders.size()));
    U16(out, 0);  // restart position
    U16(out, XM_CHANNELS);
    U16(out, static_cast<uint32_t>(patterns.size()));
    U16(out, static_cast<uint32_t>(instruments.size()));
    U16(out, 1);  // linear frequency table
    U16(out, static_cast<uint32_t>(speed));
    U16(out, static_cast<uint32_t>(bpm));
    for (size_t i = 0; i < 256; ++i) U8(out, i < orders.size() ? orders[i] : 0);

    for (const XmPattern& pattern : patterns) {
        const std::string data = PackPattern(pattern);
        // Pattern header length, counting itself: 4 + 1 + 2 + 2 bytes.
        U32(out, 9);
        U8(out, 0);
        U16(out, static_cast<uint32_t>(pattern.Rows()));
        U16(out, static_cast<uint32_t>(data.size()));
        out += data;
    }

    for (const XmInstrument& ins : instruments) {
        U32(out, 263);
        Text(out, ins.name, 22);
        U8(out, 0);
        U16(out, 1);   // one sample
        U32(out, 40);  // sample header size
        for (int i = 0; i < 96; ++i) U8(out, 0);
        for (size_t i = 0; i < 12; ++i) {
            // All 12 slots are written to keep the block's size fixed; unused ones are zero and
            // points past the twelfth are dropped.
            const XmEnvelopePoint p = i < ins.envelope.size() ? ins.envelope[i] : XmEnvelopePoint{0, 0};
            U16(out, p.tick);
            U16(out, p.value);
        }
        for (int i = 0; i < 12; ++i) U32(out, 0);  // no panning envelope
        U8(out, static_cast<uint32_t>(std::min<size_t>(ins.envelope.size(), 12)));
        U8(out, 0);
        U8(out, static_cast<uint32_t>(std::max(ins.sustainPoint, 0)));
        U8(out, 0);
        U8(out, 0);
        U8(out, 0);
        U8(out, 0);
        U8(out, 0);
        // Bit 0 turns the envelope on and bit 1 its sustain point. A sustainPoint of -1 is stored
        // as 0 above, so only this bit tells it from a real point 0.
        U8(out, (ins.envelope.empty() ? 0 : 1) | (ins.sustainPoint >= 0 ? 2 : 0));
        U8(out, 0);
        U8(out, ins.vibratoType);
        U8(out, ins.vibratoSweep);
        U8(out, ins.vibratoDepth);
        U8(out, ins.vibratoRate);
        U16(out, ins.fadeout);
        for (int i = 0; i < 22; ++i) U8(out, 0);  // reserved, to the 263 bytes

        // Length and loop fields count bytes, hence the doubling: 1000 samples give 2000.
        U32(out, static_cast<uint32_t>(ins.sample.size() * 2));
        U32(out, ins.loop ? ins.loopStart * 2 : 0);
        U32(out, ins.loop ? ins.loopLength * 2 : 0);
        U8(out, ins.volume);
        U8(out, static_cast<uint8_t>(ins.finetune));
        U8(out, 0x10 | (ins.loop ? 1 : 0));  // 16-bit, forward loop
        U8(out, ins.panning);
        U8(out, static_cast<uint8_t>(ins.relativeNote));
        U8(out, 0);
        Text(out, ins.name, 22);

        int16_t previous = 0;
        for (int16_t s : ins.sample) {
            // Each sample is stored as its difference from the one before: 100, 300, 250 become
            // 100, 200, -50. Large jumps wrap at 16 bits, and a reader adding with the same wrap
            // recovers them. The running value restarts at 0 for each instrument.
            U16(out, static_cast<uint16_t>(static_cast<int16_t>(s - previous)));
            previous = s;
        }
    }
    return out;
}

}  // namespace soundgen
