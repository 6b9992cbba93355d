// The effect sprite on the null device: loading from the effect library or afresh from the
// effect folder, its layer, position, scale, spin and switch passed on to its emitters, and
// the emitters leaving the particle system with it while their particles fly on.
#include "engine/app/Engine.h"
#include "engine/app/Settings.h"
#include "engine/particles/EffectLibrary.h"
#include "engine/particles/tkParticleSystem.h"
#include "engine/render/Gfx.h"
#include "engine/scene/FXSprite.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SpriteChain.h"
#include "platform/gfx/GfxDriver.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace platform::gfx;

namespace {

class EffectSprite : public ::testing::Test {
protected:
    void SetUp() override {
        SelectDriver(Driver::Null);
        ClearFaults();
        // Kept because one test selects its own ini file; TearDown puts the old name back.
        savedIniFile = CurrentIniFile;
        ASSERT_TRUE(Gfx_Initialise());
        std::filesystem::create_directories(folder / "fx");
        // SpinOverLife is a key count followed by value and time pairs: 2 keys, 0.5 at time 0 and
        // 1.5 at time 1. Both files have to exist before LoadEffectLibrary runs, since the library
        // keeps what it read then.
        folder.Write("fx/sparks.fx", "Emitter Velocity 10 SpinOverLife 2 0.5 0 1.5 1 Emitter Velocity 20");
        folder.Write("fx/glow.fx", "Emitter Radius 5");
        EffectLibrary::Instance().Clear();
        LoadEffectLibrary();
        system = Gfx_GetParticleSystem();
        ASSERT_NE(system, nullptr);
    }
    void TearDown() override {
        EffectLibrary::Instance().Clear();
        Gfx_Shutdown();
        CurrentIniFile = savedIniFile;
    }
    // Advances the particle system by 30 ms, enough for the sparks emitters to have live
    // particles.
    void Step() { Gfx_UpdateParticles(0.03f); }
    test::TempFolder folder;
    test::MessageBoxCatcher boxes;
    tkParticleSystem* system = nullptr;
    std::string savedIniFile;
};

}  // namespace

TEST_F(EffectSprite, LoadCopiesTheTemplatesAttachedAtTheSpritesLayerAndPosition) {
    FXSprite sprite;
    // The position is set before loading, so the emitters have to pick it up from the sprite
    // during Load.
    sprite.SetPos(120, 80);
    sprite.Load("sparks.fx");
    EXPECT_EQ(sprite.GetLayer(), LAYER_TOP);
    ASSERT_EQ(sprite.Emitters().size(), 2u);
    const EffectTemplates& templates = *EffectLibrary::Instance().Find("sparks.fx");
    for (size_t i = 0; i < 2; ++i) {
        const Emitter& e = *sprite.Emitters()[i];
        // The sprite's emitters are copies in template order. Sharing the template objects would
        // let one sprite's changes reach every later load.
        EXPECT_NE(&e, templates[i].get());
        EXPECT_EQ(e.GetSystem(), system);
        EXPECT_EQ(e.layer, LAYER_TOP);
        EXPECT_EQ(e.x, 120);
        EXPECT_EQ(e.y, 80);
    }
    EXPECT_FLOAT_EQ(sprite.Emitters()[1]->Velocity, 20.0f);
    EXPECT_EQ(system->GetEmitters().size(), 2u);
    // The templates themselves are never attached.
    EXPECT_EQ(templates[0]->GetSystem(), nullptr);

    // A second load adds a second set; an unknown name adds nothing.
    sprite.Load("sparks.fx");
    // The totals below are 2 + 2 + 0 = 4, both in the sprite and in the particle system.
    sprite.Load("missing.fx");
    EXPECT_EQ(sprite.Emitters().size(), 4u);
    EXPECT_EQ(system->GetEmitters().size(), 4u);
}

TEST_F(EffectSprite, ASpriteWithALayerKeepsIt) {
    FXSprite sprite;
    // A layer chosen before Load wins over LAYER_TOP, and later layer changes still reach emitters
    // already loaded.
    sprite.SetLayer(300);
    sprite.Load("glow.fx");
    EXPECT_EQ(sprite.GetLayer(), 300);
    ASSERT_EQ(sprite.Emitters().size(), 1u);
    EXPECT_EQ(sprite.Emitters()[0]->layer, 300);
    sprite.SetLayer(450);
    EXPECT_EQ(sprite.Emitters()[0]->layer, 450);
}

TEST_F(EffectSprite, PositionScaleSpinAndSwitchReachEveryEmitter) {
    FXSprite sprite;
    sprite.SetPos(10, 20);
    sprite.Load("sparks.fx");
    // SetPos always passes the position on, also when the sprite stays where it is.
    sprite.Emitters()[0]->SetPosition(0, 0);
    // The emitter was moved to (0, 0) behind the sprite's back; a SetPos that returned early on an
    // unchanged position would leave it there.
    sprite.SetPos(10, 20);
    EXPECT_EQ(sprite.Emitters()[0]->x, 10);
    EXPECT_EQ(sprite.Emitters()[0]->y, 20);
    // Float moves move the sprite alone.
    sprite.SetPosF(300.0f, 200.0f);
    EXPECT_EQ(sprite.Emitters()[1]->x, 10);

    sprite.SetScale(2.0f, 0.5f);
    for (const auto& e : sprite.Emitters()) {
        EXPECT_FLOAT_EQ(e->scaleX, 2.0f);
        EXPECT_FLOAT_EQ(e->scaleY, 0.5f);
    }

    // SetSpin replaces the whole curve with two keys of the same value at times 0 and 1, so the
    // spin stays at 3 over a particle's entire life.
    sprite.SetSpin(3);
    const LifeCurve& spin = sprite.Emitters()[0]->SpinOverLife;
    ASSERT_EQ(spin.keys.size(), 2u);
    EXPECT_FLOAT_EQ(spin.keys[0].value, 3.0f);
    EXPECT_FLOAT_EQ(spin.keys[0].time, 0.0f);
    EXPECT_FLOAT_EQ(spin.keys[1].value, 3.0f);
    EXPECT_FLOAT_EQ(spin.keys[1].time, 1.0f);
    // The library's template is not touched.
    EXPECT_FLOAT_EQ((*EffectLibrary::Instance().Find("sparks.fx"))[0]->SpinOverLife.keys[0].value, 0.5f);

    // A step with running emitters comes first, so that lastEmissionTime can move on before the
    // switch is turned off and on. Enabling has to set it back to 0.
    Step();
    EXPECT_GT(system->GetLiveTotal(), 0);
    sprite.SetEnabled(false);
    for (const auto& e : sprite.Emitters()) EXPECT_FALSE(e->IsEnabled());
    sprite.SetEnabled(true);
    for (const auto& e : sprite.Emitters()) {
        EXPECT_TRUE(e->IsEnabled());
        EXPECT_EQ(e->lastEmissionTime, 0.0f);
    }
}

TEST_F(EffectSprite, ClearAndDestructionDetachTheEmittersWhileTheirParticlesLive) {
    {
        FXSprite sprite;
        sprite.Load("sparks.fx");
        Step();
        const int live = system->GetLiveTotal();
        ASSERT_GT(live, 0);
        sprite.Clear();
        EXPECT_TRUE(sprite.Emitters().empty());
        EXPECT_TRUE(system->GetEmitters().empty());
        Step();
        // The count must be exactly equal: the detached emitters add no particles, and the short
        // step ends none.
        EXPECT_EQ(system->GetLiveTotal(), live);
        for (int i = 0; i < tkParticleSystem::POOL_SIZE; ++i)
            if (system->GetParticle(i).IsAlive()) {
                // The particles outlive their emitter, so a pointer kept here would lead to a
                // destroyed object.
                EXPECT_EQ(system->GetParticle(i).emitter, nullptr);
            }
        // Gives the destructor emitters to detach, because Clear has already emptied the sprite.
        sprite.Load("glow.fx");
    }
    EXPECT_TRUE(system->GetEmitters().empty());
}

TEST_F(EffectSprite, LiveUpdateReadsTheFileAfresh) {
    folder.Write("zell_game.ini", "[Debug]\npsLiveUpdate=1\n");
    ASSERT_TRUE(SelectIniFile((folder / "zell_game.ini").c_str(), false));
    StartEngine();
    // Undoes the live update setting at the end of the scope, also when an ASSERT leaves the test
    // early. Starting the engine again with an emptied ini file makes it read the settings without
    // the flag. It is declared before the sprite, so the sprite is destroyed first.
    struct Off {
        test::TempFolder& folder;
        ~Off() {
            folder.Write("zell_game.ini", "");
            StartEngine();
            StopEngine();
        }
    } off{folder};
    // Rewritten after SetUp loaded the library: the stored template still has two emitters, the
    // file now has one. Getting one emitter with Velocity 99 shows that the file was read.
    folder.Write("fx/sparks.fx", "Emitter Velocity 99");
    folder.Write("fx/fresh.fx", "Emitter Emitter Emitter");
    FXSprite sprite;
    sprite.Load("sparks.fx");
    ASSERT_EQ(sprite.Emitters().size(), 1u);
    EXPECT_FLOAT_EQ(sprite.Emitters()[0]->Velocity, 99.0f);
    sprite.Load("fresh.fx");
    // One emitter from sparks.fx plus three from fresh.fx.
    EXPECT_EQ(sprite.Emitters().size(), 4u);
    EXPECT_EQ(system->GetEmitters().size(), 4u);
    // The library keeps what it read at loading time.
    EXPECT_EQ(EffectLibrary::Instance().Find("sparks.fx")->size(), 2u);
    EXPECT_EQ(EffectLibrary::Instance().Find("fresh.fx"), nullptr);
}

TEST_F(EffectSprite, WarmUpMakesAndDestroysEveryEffectOnce) {
    // Compared with a count taken beforehand, so sprites that exist already do not matter.
    const int spritesBefore = SpriteChain::Count();
    WarmUpEffects();
    EXPECT_EQ(SpriteChain::Count(), spritesBefore);
    EXPECT_TRUE(system->GetEmitters().empty());
    // If warming up had left an emitter attached or particles alive, this step would show them in
    // the live total.
    Step();
    EXPECT_EQ(system->GetLiveTotal(), 0);
    EXPECT_EQ(EffectLibrary::Instance().Entries().size(), 2u);
}
