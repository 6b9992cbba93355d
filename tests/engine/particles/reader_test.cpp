/*
 * Feeds effect text to ReadEffectText and checks the emitters, the reports and the return value
 * that come back. The text is a run of tokens split at white space: Emitter starts a new record
 * with default values, and a keyword takes its operands from the tokens after it and fills that
 * record. The two kinds of error act differently: an unknown keyword is reported and skipped,
 * while a malformed operand ends the reading and keeps what was read so far. ReadEffectFile does
 * the same for a file, and both append to the vector they are given.
 */
#include "engine/particles/EffectFileReader.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Emitters = std::vector<std::unique_ptr<Emitter>>;

// Drops the return value, so a test that cares whether the text was read to its end has to call
// ReadEffectText itself. The name passed here is the one that shows up in the reports.
Emitters Read(const std::string& text, std::vector<std::string>* reports = nullptr) {
    Emitters out;
    ReadEffectText(text, "fx/test.fx", out, reports);
    return out;
}

std::vector<LifeKey> Keys(const LifeCurve& c) { return c.keys; }

}  // namespace

TEST(EffectReaderTest, TwoRecordsTheSecondFromTheDefaults) {
    // Line ends, tabs and runs of blanks separate tokens alike, and 4.5e1 is read as 45.
    const Emitters e = Read(
        "Emitter\n EmitInterval 0.5\tParticlesPerEmit 7 UseCycle 1 ScatterAngle 10 20 Force -3 4.5e1\n"
        "  BindToEmitter 1 ShiftX -4 ShiftY 9 IsUseDarkShading 1 ReColor 1\n"
        "Emitter Velocity 12");
    ASSERT_EQ(e.size(), 2u);
    EXPECT_FLOAT_EQ(e[0]->EmitInterval, 0.5f);
    EXPECT_EQ(e[0]->ParticlesPerEmit, 7);
    EXPECT_TRUE(e[0]->UseCycle);
    EXPECT_FLOAT_EQ(e[0]->ScatterAngle[0], 10.0f);
    EXPECT_FLOAT_EQ(e[0]->ScatterAngle[1], 20.0f);
    EXPECT_FLOAT_EQ(e[0]->Force[0], -3.0f);
    EXPECT_FLOAT_EQ(e[0]->Force[1], 45.0f);
    EXPECT_TRUE(e[0]->BindToEmitter);
    EXPECT_EQ(e[0]->ShiftX, -4);
    EXPECT_EQ(e[0]->ShiftY, 9);
    EXPECT_TRUE(e[0]->IsUseDarkShading);
    EXPECT_TRUE(e[0]->ReColor);
    // The first record does not mention Velocity, so it keeps the default of 300.
    EXPECT_FLOAT_EQ(e[0]->Velocity, 300.0f);

    const Emitter defaults;
    // The second record takes over nothing from the first: its interval is the default again, not
    // 0.5.
    EXPECT_FLOAT_EQ(e[1]->Velocity, 12.0f);
    EXPECT_FLOAT_EQ(e[1]->EmitInterval, defaults.EmitInterval);
    EXPECT_EQ(e[1]->ParticlesPerEmit, 1);
    EXPECT_FALSE(e[1]->UseCycle);
    EXPECT_FLOAT_EQ(e[1]->ScatterAngle[0], 60.0f);
    EXPECT_EQ(e[1]->SizeOverLife.keys.size(), 3u);
}

TEST(EffectReaderTest, DefaultsOfANewEmitter) {
    const Emitter e;
    EXPECT_FLOAT_EQ(e.EmitInterval, 0.01f);
    EXPECT_FLOAT_EQ(e.CycleInterval, 1.0f);
    EXPECT_EQ(e.EmitsPerCycle, 1);
    EXPECT_FLOAT_EQ(e.Radius, 100.0f);
    EXPECT_FLOAT_EQ(e.PartLifeTime, 5.0f);
    EXPECT_EQ(e.PartRandomness, 100);
    EXPECT_EQ(e.BurstSize, 1);
    EXPECT_FLOAT_EQ(e.BurstDelay, 0.01f);
    EXPECT_FLOAT_EQ(e.VelocityDir[1], 1.0f);
    EXPECT_EQ(e.SpinVariation, 100);
    EXPECT_TRUE(e.IsEnabled());
    LifeCurve size = e.SizeOverLife;
    EXPECT_FLOAT_EQ(size.Evaluate(0.0f), 0.2f);
    // Curve times are fractions of the life, 0 at birth and 1 at death, so this is the size half
    // way through.
    EXPECT_FLOAT_EQ(size.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(size.Evaluate(1.0f), 0.3f);
    LifeCurve mass = e.PartMass;
    EXPECT_FLOAT_EQ(mass.Evaluate(0.75f), 3.0f);
    ColorCurve color = e.PartColor;
    const ColorF mid = color.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(mid.g, 1.0f);
    EXPECT_FLOAT_EQ(mid.r, 0.0f);
}

TEST(EffectReaderTest, PartColorExample) {
    // The 2 after PartColor is the number of keys; a key is then red, green, blue, alpha and,
    // last, its time. The colour stays white while alpha goes from 1 to 0.
    const Emitters e = Read("Emitter Texture spark.png ParticlesPerEmit 5 PartColor 2 1 1 1 1 0 1 1 1 0 1");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0]->textureName, "spark.png");
    EXPECT_EQ(e[0]->ParticlesPerEmit, 5);
    ColorCurve c = e[0]->PartColor;
    ASSERT_EQ(c.keys.size(), 2u);
    const ColorF birth = c.Evaluate(0.0f);
    EXPECT_FLOAT_EQ(birth.r, 1.0f);
    EXPECT_FLOAT_EQ(birth.a, 1.0f);
    const ColorF death = c.Evaluate(1.0f);
    EXPECT_FLOAT_EQ(death.g, 1.0f);
    EXPECT_FLOAT_EQ(death.a, 0.0f);
}

TEST(EffectReaderTest, CurveCounts) {
    struct Case {
        const char* text;
        std::vector<LifeKey> keys;
    };
    // The text gives the value before the time, while LifeKey holds the time first: "3.0 1"
    // becomes {1, 3}. Reading a curve replaces its default keys, so a count of 0 or less leaves it
    // empty, and Velocity is then the next keyword rather than an operand.
    const std::vector<Case> cases = {
        {"Emitter SizeOverLife 2 1.0 0 3.0 1", {{0.0f, 1.0f}, {1.0f, 3.0f}}},
        {"Emitter SizeOverLife 1 4 0.5", {{0.5f, 4.0f}}},
        {"Emitter SizeOverLife 0 Velocity 5", {}},
        {"Emitter SizeOverLife -3 Velocity 5", {}},
        // A huge count takes the keys that are there and ends with the text.
        {"Emitter SizeOverLife 2000000000 1 0 2 1", {{0.0f, 1.0f}, {1.0f, 2.0f}}},
        // A pair cut in half is not a key.
        {"Emitter SizeOverLife 3 1 0 2", {{0.0f, 1.0f}}},
    };
    for (const Case& c : cases) {
        const Emitters e = Read(c.text);
        ASSERT_EQ(e.size(), 1u) << c.text;
        const std::vector<LifeKey> keys = Keys(e[0]->SizeOverLife);
        ASSERT_EQ(keys.size(), c.keys.size()) << c.text;
        for (size_t i = 0; i < keys.size(); ++i) {
            EXPECT_FLOAT_EQ(keys[i].time, c.keys[i].time) << c.text;
            EXPECT_FLOAT_EQ(keys[i].value, c.keys[i].value) << c.text;
        }
    }
    Emitters e = Read("Emitter SizeOverLife 2 1.0 0 3.0 1");
    // Values between two keys are interpolated: half way from 1 to 3 is 2.
    EXPECT_FLOAT_EQ(e[0]->SizeOverLife.Evaluate(0.5f), 2.0f);
    // The four values differ, so a keyword that fills the wrong curve shows up.
    e = Read("Emitter VelocityOverLife 1 2 0 MotionOverLife 1 3 0 SpinOverLife 1 4 0 PartMass 1 5 0");
    EXPECT_FLOAT_EQ(e[0]->VelocityOverLife.Evaluate(0.0f), 2.0f);
    EXPECT_FLOAT_EQ(e[0]->MotionOverLife.Evaluate(0.0f), 3.0f);
    EXPECT_FLOAT_EQ(e[0]->SpinOverLife.Evaluate(0.0f), 4.0f);
    EXPECT_FLOAT_EQ(e[0]->PartMass.Evaluate(0.0f), 5.0f);
}

TEST(EffectReaderTest, UnknownKeywordsAreReportedOneTokenAtATime) {
    std::vector<std::string> reports;
    const Emitters e = Read("Emitter Velocity 5 Sparkle 1 2 Radius 7", &reports);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_FLOAT_EQ(e[0]->Radius, 7.0f);
    // The reader can't know how many operands Sparkle has, so 1 and 2 are taken for keywords and
    // reported too. The laststring is the token last read as a keyword, not the last operand:
    // Velocity, not 5.
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "Sprite: error while reading emmiter fx/test.fx, string: Sparkle, laststring:Velocity",
                           "Sprite: error while reading emmiter fx/test.fx, string: 1, laststring:Sparkle",
                           "Sprite: error while reading emmiter fx/test.fx, string: 2, laststring:1",
                       }));
    // Keywords match exactly.
    reports.clear();
    Read("Emitter velocity 5", &reports);
    // One report is for velocity in lower case, the other for its operand 5.
    EXPECT_EQ(reports.size(), 2u);
}

TEST(EffectReaderTest, MalformedOperandsEndTheReading) {
    struct Case {
        const char* text;
        size_t emitters;
        float velocity;  // of the first emitter
    };
    // The trailing Emitter tells the outcomes apart: a second emitter means that the reading went
    // on. nan, inf and 0x10 are refused although the C library's strtof takes them, 1.5 is no
    // integer, 99999999999 does not fit 32 bits, and 1e39 is beyond the range of a float.
    const std::vector<Case> cases = {
        {"Emitter Velocity fast Emitter", 1, 300.0f},
        {"Emitter Velocity 1.5x Emitter", 1, 300.0f},
        {"Emitter Velocity 7 UseCycle 2 Emitter", 1, 7.0f},
        {"Emitter Velocity 7 BurstSize 1.5 Emitter", 1, 7.0f},
        {"Emitter Velocity 7 BurstSize 99999999999 Emitter", 1, 7.0f},
        {"Emitter Velocity nan Emitter", 1, 300.0f},
        {"Emitter Velocity inf Emitter", 1, 300.0f},
        {"Emitter Velocity 1e39 Emitter", 1, 300.0f},
        {"Emitter Velocity 0x10 Emitter", 1, 300.0f},
        {"Emitter Velocity .5 Emitter", 2, 0.5f},
        {"Emitter Velocity +2. Emitter", 2, 2.0f},
        {"Emitter Velocity -1E+1 Emitter", 2, -10.0f},
        {"Emitter Velocity", 1, 300.0f},
    };
    for (const Case& c : cases) {
        Emitters e;
        // The result is false when an operand is malformed or, as in the last case, not there.
        const bool whole = ReadEffectText(c.text, "fx/test.fx", e);
        ASSERT_EQ(e.size(), c.emitters) << c.text;
        EXPECT_FLOAT_EQ(e[0]->Velocity, c.velocity) << c.text;
        // Every case ends with "Emitter" unless the reading stopped early.
        EXPECT_EQ(whole, c.emitters == 2) << c.text;
    }
    // A two-float keyword whose second operand is bad leaves both values.
    const Emitters e = Read("Emitter VelocityDir 3 x");
    EXPECT_FLOAT_EQ(e[0]->VelocityDir[0], 0.0f);
    EXPECT_FLOAT_EQ(e[0]->VelocityDir[1], 1.0f);
}

TEST(EffectReaderTest, KeywordsBeforeTheFirstEmitterAreSkippedWithTheirOperands) {
    std::vector<std::string> reports;
    // The operands have to be consumed as well, with the count 2 of SizeOverLife covering the four
    // numbers after it; left over, they would be reported as unknown keywords.
    const Emitters e = Read("Velocity 5 SizeOverLife 2 1 0 2 1 Texture a.png Emitter Radius 3", &reports);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_FLOAT_EQ(e[0]->Velocity, 300.0f);
    EXPECT_FLOAT_EQ(e[0]->Radius, 3.0f);
    EXPECT_EQ(e[0]->SizeOverLife.keys.size(), 3u);
    EXPECT_TRUE(e[0]->textureName.empty());
    EXPECT_TRUE(reports.empty());
}

TEST(EffectReaderTest, TextureNameKeepsThePartAfterTheLastSeparator) {
    // Both kinds of slash separate, and the last one of either kind decides: in the mixed path the
    // name begins after the forward slash.
    for (const char* text : {"Emitter Texture spark.png", "Emitter Texture pic/particles/spark.png",
                             "Emitter Texture pic\\particles\\spark.png", "Emitter Texture a\\b/spark.png"}) {
        const Emitters e = Read(text);
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0]->textureName, "spark.png") << text;
    }
}

TEST(EffectReaderTest, LongTokensAreReportedCutToTheMessageLength) {
    std::vector<std::string> reports;
    const std::string huge(100000, 'x');
    // The cut applies to the report; the token itself is skipped whole, so Radius after it is
    // still read.
    const Emitters e = Read("Emitter " + huge + " " + huge + " Radius 2", &reports);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_FLOAT_EQ(e[0]->Radius, 2.0f);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].size(), 1023u);
}

TEST(EffectReaderTest, ReadsFilesAndAppends) {
    test::TempFolder folder;
    folder.Write("a.fx", "Emitter Velocity 1\r\nEmitter Velocity 2\r\n");
    Emitters out;
    // This emitter stands at index 0, so the file's two records land at 1 and 2.
    out.push_back(std::make_unique<Emitter>());
    ReadEffectFile(folder / "a.fx", out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_FLOAT_EQ(out[2]->Velocity, 2.0f);
    ReadEffectFile(folder / "missing.fx", out);
    // A missing file adds nothing and leaves the earlier entries alone.
    EXPECT_EQ(out.size(), 3u);
}

// The effect files of the data set: each one reads to its end with no unknown keyword and
// gives at least one emitter with a texture.
TEST(EffectReaderTest, TheDataSetsEffectFilesReadCleanly) {
    const std::filesystem::path folder = std::filesystem::path(ZELL_SOURCE_DIR) / "data" / "fx";
    std::vector<std::filesystem::path> files;
    // directory_iterator throws on a folder that does not exist, hence the check first; without
    // effect files the test is skipped, not failed.
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".fx") files.push_back(entry.path());
    if (files.empty()) GTEST_SKIP() << "no effect files in " << folder;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        // Binary mode keeps the line ends as they stand in the file, so the reader meets its real
        // bytes.
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Emitters e;
        std::vector<std::string> reports;
        EXPECT_TRUE(ReadEffectText(text.str(), file.string(), e, &reports, false));
        // Comparing with an empty vector, rather than asking for empty(), makes a failure print
        // the reports.
        EXPECT_EQ(reports, std::vector<std::string>{});
        ASSERT_FALSE(e.empty());
        for (const auto& emitter : e) EXPECT_FALSE(emitter->textureName.empty());
    }
}
