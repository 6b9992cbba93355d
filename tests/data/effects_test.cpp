// The effect files: the set the game asks for, each read by the engine's own reader without a
// report, with a texture, a size and a colour, and every texture present in the program folder.

#include "DataFiles.h"
#include "TestSupport.h"
#include "engine/particles/EffectFileReader.h"
#include "engine/particles/EffectLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace data {
namespace {

std::string Numbered(const std::string& prefix, int n, const std::string& suffix) {
    return prefix + std::to_string(n) + suffix;
}

// Every effect name the game loads, plus the flight effects of the kinds that never fly
// (written for hand-edited tables).
std::set<std::string> ExpectedEffects() {
    std::set<std::string> names;
    for (int n = 0; n <= 9; ++n) {
        names.insert(Numbered("fx_match3_", n, ".fx"));
        names.insert(Numbered("fx_bonusgame_", n, ".fx"));
    }
    for (int k = 1; k <= 18; ++k) {
        names.insert(Numbered("fx_bonusmark_", k, ".fx"));
        for (const char* part : {"_central.fx", "_final.fx", "_other.fx", "_flying.fx"})
            names.insert(Numbered("bonus_", k, part));
    }
    for (int n = 1; n <= 3; ++n) names.insert(Numbered("fx_plate_explode_", n, ".fx"));
    for (const char* name :
         {"fx_BonusFlyer.fx", "fx_smokedeel.fx", "star.fx", "fx_gamewin.fx", "fx_gamelose.fx", "fx_wait1.fx",
          "fx_placebonushere.fx", "fx_drops.fx", "flicker_01_big.fx", "svecha_gold.fx", "svecha_left_gold.fx",
          "svecha_left_grin.fx", "svecha_right_gold.fx", "salut_blue.fx", "salut_gold.fx", "salut_red.fx",
          "salut_svecha.fx", "salut_svecha_left.fx", "salut_svecha_right.fx", "salut_sinii.fx", "salut_01.fx",
          "salut_02.fx", "salut_cazual_01.fx", "salut_cazual_02.fx", "fx_lvl_meadow.fx", "fx_lvl_forest.fx",
          "fx_lvl_pond.fx", "fx_lvl_hills.fx", "fx_lvl_night.fx", "fx_lvl_cave.fx", "fx_lvl_sky.fx"})
        names.insert(name);
    return names;
}

const std::set<std::string> PARTICLE_TEXTURES = {
    "spark.png", "star4.png", "glow.png", "ring.png", "smoke.png", "shard.png", "chip.png",
    "streak.png", "drop.png", "petal.png", "bubble.png", "flake.png", "confetti.png"};

// Effects placed at a ball picture's top-left and scaled with it.
bool IsPerBall(const std::string& name) {
    for (const char* prefix : {"fx_match3_", "fx_bonusgame_", "fx_bonusmark_", "bonus_", "fx_plate_explode_"})
        if (name.starts_with(prefix)) return true;
    return name == "fx_BonusFlyer.fx";
}

// The reader's default colour curve: red, then green, then blue.
bool IsDefaultColour(const ColorCurve& c) {
    const auto& k = c.keys;
    return k.size() == 3 && k[0].r == 1 && k[0].g == 0 && k[1].g == 1 && k[1].r == 0 && k[2].b == 1 && k[2].g == 0;
}

int CountEmitterTokens(const std::string& text) {
    std::istringstream in(text);
    std::string token;
    int n = 0;
    while (in >> token) n += token == "Emitter";
    return n;
}

struct ReadEffect {
    std::vector<std::unique_ptr<Emitter>> emitters;
    std::vector<std::string> reports;
    int emitterTokens = 0;
};

ReadEffect Read(const std::string& name) {
    ReadEffect r;
    const std::string text = ReadWhole(SourceData("fx/" + name));
    r.emitterTokens = CountEmitterTokens(text);
    ReadEffectText(text, name, r.emitters, &r.reports);
    return r;
}

TEST(EffectFiles, TheFolderHoldsExactlyTheEffectsOfTheGame) {
    const std::vector<std::string> files = EffectFileNames();
    const std::set<std::string> present(files.begin(), files.end());
    const std::set<std::string> expected = ExpectedEffects();
    EXPECT_EQ(expected.size(), 144u);
    for (const std::string& name : expected) EXPECT_TRUE(present.count(name)) << "missing " << name;
    // The folder is flat and wholly loaded: a stray file costs loading time and pool space.
    for (const std::string& name : present) EXPECT_TRUE(expected.count(name)) << "not asked for: " << name;
}

TEST(EffectFiles, EveryEmitterReadsWholeWithItsLook) {
    for (const std::string& name : EffectFileNames()) {
        SCOPED_TRACE(name);
        const ReadEffect r = Read(name);
        for (const std::string& report : r.reports) ADD_FAILURE() << report;
        ASSERT_GE(r.emitters.size(), 1u);
        EXPECT_EQ(static_cast<int>(r.emitters.size()), r.emitterTokens);
        for (size_t i = 0; i < r.emitters.size(); ++i) {
            SCOPED_TRACE("emitter " + std::to_string(i));
            const Emitter& e = *r.emitters[i];
            EXPECT_TRUE(PARTICLE_TEXTURES.count(e.textureName)) << "texture " << e.textureName;
            // Every emitter ends with its mass: a single key there shows the reading did not stop early.
            EXPECT_EQ(e.PartMass.keys.size(), 1u);
            // The default size (0.2..0.5) is below a pixel; the default colour runs red-green-blue.
            ASSERT_FALSE(e.SizeOverLife.keys.empty());
            float biggest = 0;
            for (const LifeKey& k : e.SizeOverLife.keys) biggest = std::max(biggest, k.value);
            EXPECT_GE(biggest, 1.0f);
            ASSERT_FALSE(e.PartColor.keys.empty());
            EXPECT_FALSE(IsDefaultColour(e.PartColor));
            float alpha = 0;
            for (const ColorKey& k : e.PartColor.keys) {
                for (float v : {k.r, k.g, k.b, k.a}) EXPECT_TRUE(v >= 0 && v <= 1) << v;
                alpha = std::max(alpha, k.a);
            }
            EXPECT_GT(alpha, 0.0f);
            // A 5 s life with randomness 100 varies between 0 and 10 s.
            EXPECT_GT(e.PartLifeTime, 0.0f);
            EXPECT_LE(e.PartLifeTime, 15.0f);
            EXPECT_LE(e.PartRandomness, 50);
            // Placed at the ball picture's top-left: the particles must start on the ball (its
            // centre is at 32, 32; a bomb's fuse sits at its top right).
            if (IsPerBall(name)) {
                EXPECT_TRUE(e.ShiftX >= 8 && e.ShiftX <= 56) << e.ShiftX;
                EXPECT_TRUE(e.ShiftY >= 8 && e.ShiftY <= 56) << e.ShiftY;
            }
            // A one-shot burst switches itself off after its first step; a cycle without
            // SingleEmit would repeat it every second.
            if (e.UseCycle) {
                EXPECT_TRUE(e.SingleEmit);
            }
        }
    }
}

TEST(EffectFiles, TheLibraryLoadsThemFromTheConfiguredFolder) {
    test::TempFolder folder;
    std::filesystem::copy(SourceData("fx"), folder / "fx");
    std::filesystem::copy_file(SourceData("zell_game.ini"), folder / "zell_game.ini");
    const std::string saved = CurrentIniFile;
    ASSERT_TRUE(SelectIniFile("./zell_game.ini", false));
    EffectLibrary::Instance().Clear();
    LoadEffectLibrary();
    const auto& entries = EffectLibrary::Instance().Entries();
    EXPECT_EQ(entries.size(), ExpectedEffects().size());
    for (const std::string& name : ExpectedEffects()) {
        const EffectTemplates* t = EffectLibrary::Instance().Find(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_FALSE(t->empty()) << name;
    }
    EffectLibrary::Instance().Clear();
    CurrentIniFile = saved;
}

TEST(EffectFiles, EveryTextureIsInTheProgramFolder) {
    const std::string particles = ProgramFolder("pic/particles");
    if (!std::filesystem::is_directory(particles))
        GTEST_SKIP() << "no generated particle textures in " << particles << " (build the gamedata target)";
    std::set<std::string> used;
    for (const std::string& name : EffectFileNames())
        for (const auto& e : Read(name).emitters) used.insert(e->textureName);
    EXPECT_EQ(used, PARTICLE_TEXTURES);
    for (const std::string& texture : used)
        EXPECT_TRUE(std::filesystem::is_regular_file(particles + "/" + texture)) << texture;
}

}  // namespace
}  // namespace data
