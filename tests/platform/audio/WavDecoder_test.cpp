/*
 * Builds small RIFF/WAVE and Ogg files in memory and checks what the decoders return for them,
 * from exact sample values to refusals. Fmt makes the body of a format chunk, Chunk puts an id and
 * a size before a body, and Riff puts the file header before the chunks, so a test can bend any
 * one of these layers. The bytes then go through PcmDecoder::Open and DecodeAll by way of Decode,
 * or through OpenBytes where a test needs to call Read and Rewind itself.
 */
#include "platform/audio/PcmDecoder.h"
#include "platform/audio/WavDecoder.h"
#include "AudioFixtures.h"

#include <gtest/gtest.h>

using namespace platform::audio;
using test::audio::PutU16;
using test::audio::PutU32;
using test::audio::WavBytes;

namespace {

// The source gets a pointer and a size, and each caller here keeps the string alive for as long as
// it uses the decoder.
std::unique_ptr<PcmDecoder> OpenBytes(const std::string& bytes) {
    return PcmDecoder::Open(ByteSource::FromMemory(bytes.data(), bytes.size()));
}

// False covers both a file that does not open and one that opens but fails while being read; the
// tests do not tell the two apart.
bool Decode(const std::string& bytes, PcmData& out) {
    auto decoder = OpenBytes(bytes);
    return decoder && DecodeAll(*decoder, out, 1 << 20);
}

// A RIFF/WAVE header followed by the given chunks.
std::string Riff(const std::string& chunks, uint32_t riffSize = 0) {
    std::string out = "RIFF";
    // The RIFF size counts the WAVE tag and the chunks but not the eight bytes of tag and size
    // before them, so a file with no chunks says 4.
    PutU32(out, riffSize ? riffSize : static_cast<uint32_t>(4 + chunks.size()));
    out += "WAVE";
    return out + chunks;
}

// A declared value of 0xffffffff means "use the real body size"; any other value is written as it
// is, so a header can lie about its body. No pad byte is added, so a caller with an odd-sized body
// must append one itself.
std::string Chunk(const char* id, const std::string& body, uint32_t declared = 0xffffffffu) {
    std::string out = id;
    PutU32(out, declared == 0xffffffffu ? static_cast<uint32_t>(body.size()) : declared);
    return out + body;
}

// The 16-byte body of a format chunk. The byte rate and the frame size are derived from the other
// fields: 1 channel, 8000 Hz and 16 bits give 16000 bytes a second and 2 bytes a frame.
std::string Fmt(int tag, int channels, int rate, int bits) {
    std::string f;
    PutU16(f, static_cast<uint32_t>(tag));
    PutU16(f, static_cast<uint32_t>(channels));
    PutU32(f, static_cast<uint32_t>(rate));
    PutU32(f, static_cast<uint32_t>(rate * channels * bits / 8));
    PutU16(f, static_cast<uint32_t>(channels * bits / 8));
    PutU16(f, static_cast<uint32_t>(bits));
    return f;
}

}  // namespace

TEST(WavDecoder, ReadsEveryPcmAndFloatLayout) {
    const std::vector<float> values = {0.5f, -0.25f, 0.0f, 0.75f, -1.0f, 0.125f};
    struct Case {
        int bits;
        bool isFloat;
        int channels;
        float tolerance;
    };
    // The tolerance follows the step of each layout: 8 bits have steps of 1/128 and may be two
    // steps off, 16 bits have steps of about 0.00003, and floats must come back unchanged.
    const Case cases[] = {{8, false, 1, 1.0f / 64}, {16, false, 1, 1e-4f}, {16, false, 2, 1e-4f},
                          {24, false, 1, 1e-6f},    {32, false, 2, 1e-6f}, {32, true, 1, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, float " << c.isFloat << ", " << c.channels << " ch");
        PcmData pcm;
        ASSERT_TRUE(Decode(WavBytes(values, c.channels, 22050, c.bits, c.isFloat), pcm));
        EXPECT_EQ(pcm.channels, c.channels);
        EXPECT_EQ(pcm.rate, 22050);
        // Samples are interleaved, so the count is six for both channel counts: six mono frames or
        // three stereo ones.
        ASSERT_EQ(pcm.samples.size(), values.size());
        for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(pcm.samples[i], values[i], c.tolerance) << i;
    }
}

TEST(WavDecoder, SkipsUnknownChunksAndOddPadding) {
    std::string data;
    PutU16(data, 16384);  // 0.5
    // Going through uint16_t keeps just the low 16 bits, 0xC000; a direct cast to 32 bits would
    // carry the sign into the upper half.
    PutU16(data, static_cast<uint32_t>(static_cast<uint16_t>(-16384)));
    // The LIST body has three bytes, so a zero pads it to an even length without being counted in
    // its size. A reader that forgot the pad would look for the next chunk id one byte too early.
    std::string bytes = Riff(Chunk("LIST", "abc") + std::string(1, '\0') + Chunk("fmt ", Fmt(1, 1, 8000, 16)) +
                             Chunk("data", data));
    PcmData pcm;
    ASSERT_TRUE(Decode(bytes, pcm));
    ASSERT_EQ(pcm.Frames(), 2u);
    EXPECT_FLOAT_EQ(pcm.samples[0], 0.5f);
    EXPECT_FLOAT_EQ(pcm.samples[1], -0.5f);
}

TEST(WavDecoder, ExtensibleFormatAndMoreThanTwoChannels) {
    std::string fmt = Fmt(0xFFFE, 4, 48000, 16);
    // 22 counts what follows this field: 2 + 4 + 2 + 14 bytes.
    PutU16(fmt, 22);              // extension size
    PutU16(fmt, 16);              // valid bits
    PutU32(fmt, 0x33);            // channel mask
    PutU16(fmt, 1);               // sub-format: PCM
    fmt += std::string(14, 'x');  // rest of the GUID
    std::string data;
    // Four 16-bit samples are a single frame of four channels.
    for (int v : {1000, 2000, 3000, 4000}) PutU16(data, static_cast<uint32_t>(v));
    PcmData pcm;
    ASSERT_TRUE(Decode(Riff(Chunk("fmt ", fmt) + Chunk("data", data)), pcm));
    EXPECT_EQ(pcm.channels, 2);  // the first two of four
    ASSERT_EQ(pcm.samples.size(), 2u);
    EXPECT_NEAR(pcm.samples[0], 1000 / 32768.0f, 1e-6);
    EXPECT_NEAR(pcm.samples[1], 2000 / 32768.0f, 1e-6);
}

TEST(WavDecoder, RefusesOrShortensBrokenFiles) {
    const std::string fmt16 = Chunk("fmt ", Fmt(1, 1, 8000, 16));
    // Eight bytes at two bytes a frame.
    const std::string fourFrames = std::string(8, '\x10');
    struct Case {
        const char* what;
        std::string bytes;
        bool opens;
        size_t frames;
    };
    // Errors in the format or the chunk order refuse the file, while a data chunk that claims too
    // much or ends inside a frame is cut to the whole frames present: nine bytes at two a frame
    // give 4. An empty data chunk still opens.
    const Case cases[] = {
        {"empty", "", false, 0},
        {"only the RIFF tag", "RIFF", false, 0},
        {"not WAVE", "RIFF\x04\0\0\0AVI ", false, 0},
        {"no chunks", Riff(""), false, 0},
        {"data before fmt", Riff(Chunk("data", fourFrames) + fmt16), false, 0},
        {"fmt too short", Riff(Chunk("fmt ", std::string(10, '\0')) + Chunk("data", fourFrames)), false, 0},
        {"zero channels", Riff(Chunk("fmt ", Fmt(1, 0, 8000, 16)) + Chunk("data", fourFrames)), false, 0},
        {"12-bit samples", Riff(Chunk("fmt ", Fmt(1, 1, 8000, 12)) + Chunk("data", fourFrames)), false, 0},
        {"compressed format", Riff(Chunk("fmt ", Fmt(2, 1, 8000, 16)) + Chunk("data", fourFrames)), false, 0},
        {"rate 0", Riff(Chunk("fmt ", Fmt(1, 1, 0, 16)) + Chunk("data", fourFrames)), false, 0},
        {"chunk size past the end", Riff(Chunk("LIST", "ab", 0xfffffff0u) + fmt16 + Chunk("data", fourFrames)),
         false, 0},
        {"data size larger than the file", Riff(fmt16 + Chunk("data", fourFrames, 0x7fffffffu)), true, 4},
        {"data size 0xFFFFFFFF", Riff(fmt16 + Chunk("data", fourFrames, 0xfffffffeu)), true, 4},
        {"odd byte at the end", Riff(fmt16 + Chunk("data", fourFrames + "\x01")), true, 4},
        {"empty data", Riff(fmt16 + Chunk("data", "")), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PcmData pcm;
        bool opened = Decode(c.bytes, pcm);
        EXPECT_EQ(opened, c.opens);
        // The frame count means something only for a file that opened; the 0 in the refused rows
        // is a filler.
        if (opened) {
            EXPECT_EQ(pcm.Frames(), c.frames);
        }
    }
}

TEST(WavDecoder, FloatNoiseIsCleanedAndRewindRepeats) {
    // Values outside -1 to 1 are expected back clamped: 2 as 1 and -3 as -1. The NaN written over
    // the third must come back as 0.
    std::vector<float> values = {2.0f, -3.0f, 0.25f};
    std::string bytes = WavBytes(values, 1, 8000, 32, true);
    // Overwrite the last sample with a NaN.
    const uint32_t nan = 0x7fc00000u;
    std::memcpy(bytes.data() + bytes.size() - 4, &nan, 4);
    auto decoder = OpenBytes(bytes);
    ASSERT_TRUE(decoder);
    float out[3];
    ASSERT_EQ(decoder->Read(out, 3), 3u);
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_EQ(out[1], -1.0f);
    EXPECT_EQ(out[2], 0.0f);
    // The end shows as a count of 0, and Rewind must work from there.
    EXPECT_EQ(decoder->Read(out, 3), 0u);
    ASSERT_TRUE(decoder->Rewind());
    EXPECT_EQ(decoder->Read(out, 3), 3u);
    EXPECT_EQ(out[0], 1.0f);
}

// Decode passes no file name, so the bytes alone must pick the decoder.
TEST(PcmDecoder, TellsFormatsByContentNotName) {
    const std::vector<float> tone = test::audio::Sine(440, 22050, 4000, 0.5f);
    PcmData wav, ogg;
    ASSERT_TRUE(Decode(WavBytes(tone, 1, 22050), wav));
    ASSERT_TRUE(Decode(test::audio::OggBytes(tone, 22050), ogg));
    EXPECT_EQ(ogg.rate, 22050);
    EXPECT_EQ(ogg.Frames(), tone.size());
    PcmData none;
    EXPECT_FALSE(Decode("ID3\x03garbage", none));
    // An Ogg page header with nothing valid after it.
    EXPECT_FALSE(Decode(std::string("OggS") + std::string(200, '\x5a'), none));
    // The start is genuine Ogg, but 60 bytes cannot hold the whole stream.
    std::string truncated = test::audio::OggBytes(tone, 22050).substr(0, 60);
    EXPECT_FALSE(Decode(truncated, none));
}
