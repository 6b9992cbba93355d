// The particle system inside the renderer: start-up and reset failures with their box, the
// mesh around device resets, the logic tick's time, and particles drawn by the effect sprites
// of the sprite chain, layer range by layer range, between the other sprites. The last case
// draws real pixels on the GL device.
#include "engine/app/Application.h"
#include "engine/particles/Emitter.h"
#include "engine/particles/tkParticleSystem.h"
#include "engine/render/Gfx.h"
#include "engine/render/TextureBank.h"
#include "engine/scene/FXSprite.h"
#include "engine/scene/LogicTick.h"
#include "engine/scene/SpriteChain.h"
#include "NullDeviceRig.h"
#include "platform/crt/CrtRandom.h"
#include "platform/gfx/GfxDriver.h"
#include "platform/win/Window.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

using namespace platform::gfx;

namespace {

constexpr const char* PARTICLE_BOX = "Error in particle system. Please contact support to obtain more info.";

// One particle per emission, standing still at the emitter with a plain colour and a fixed
// size, living long enough for any test.
std::unique_ptr<Emitter> Still(int x, int y, int layer, bool dark, const ColorF& color, float size = 4.0f) {
    auto e = std::make_unique<Emitter>();
    e->PartRandomness = 0;
    e->PartLifeTime = 100.0f;
    e->EmitInterval = 1000.0f;
    e->Velocity = 0.0f;
    e->ScatterAngle[0] = 0.0f;
    e->SpinVariation = 0;
    e->SpinOverLife.Clear();
    e->SpinOverLife.AddKey(0.0f, 0.0f);
    e->SizeOverLife.Clear();
    e->SizeOverLife.AddKey(size, 0.0f);
    e->PartColor.Clear();
    e->PartColor.AddKey(color, 0.0f);
    e->IsUseDarkShading = dark;
    e->layer = layer;
    e->SetPosition(x, y);
    e->AttachToSystem(Gfx_GetParticleSystem());
    return e;
}

// A plain-coloured picture sprite: one untextured quad through the renderer's batch.
class QuadSprite : public Sprite {
public:
    QuadSprite(int layer, float x0, float y0, float x1, float y1, uint32_t color) {
        SetLayer(layer);
        quad_.texture = nullptr;
        quad_.v[0] = {x0, y0, 0.0f, color, 0.0f, 0.0f};
        quad_.v[1] = {x1, y0, 0.0f, color, 1.0f, 0.0f};
        quad_.v[2] = {x1, y1, 0.0f, color, 1.0f, 1.0f};
        quad_.v[3] = {x0, y1, 0.0f, color, 0.0f, 1.0f};
    }
    void Draw(Rect) override { Gfx_QueueQuad(quad_); }
    Rect GetBounds() override { return Rect(); }

private:
    SpriteQuad quad_;
};

void Frame() {
    Gfx_ClearScreen(0xFF000000u);
    ASSERT_TRUE(Gfx_BeginScene());
    SpriteChain::DrawAll(Rect(0, 0, 799, 599));
    Gfx_PresentScene();
}

class RendererParticles : public ::testing::Test {
protected:
    void SetUp() override {
        SelectDriver(Driver::Null);
        ClearFaults();
        ClearRecorded();
        SetD3DXMeshFailures({});
        crt::srand(1);
    }
    void TearDown() override {
        emitters.clear();
        SetD3DXMeshFailures({});
        ClearFaults();
        Gfx_GetTextureBank()->ReleaseAll();
        Gfx_Shutdown();
    }
    // The colours of the particle draws of the last frames, in draw order, with their pass.
    struct Draw {
        uint32_t color;
        bool additive;
        bool operator==(const Draw&) const = default;
        friend void PrintTo(const Draw& d, std::ostream* os) {
            *os << std::hex << d.color << (d.additive ? " additive" : " alpha");
        }
    };
    static std::vector<Draw> ParticleDraws() {
        std::vector<Draw> out;
        for (const DrawCall& d : Recorded().draws) {
            if (d.vertices.empty()) continue;
            out.push_back({d.vertices[0].color, d.destBlend == static_cast<DWORD>(D3DBLEND_ONE)});
        }
        return out;
    }
    test::TempFolder folder;
    test::MessageBoxCatcher boxes;
    std::vector<std::unique_ptr<Emitter>> emitters;
};

}  // namespace

TEST_F(RendererParticles, MeshFailuresAtStartUpEndItWithTheParticleBox) {
    struct Case {
        const char* name;
        D3DXMeshFailures failures;
    };
    const Case cases[] = {
        {"mesh", {.create = true}},
        {"index lock", {.lockIndexBuffer = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.boxes.clear();
        SetD3DXMeshFailures(c.failures);
        EXPECT_FALSE(Gfx_Initialise());
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{PARTICLE_BOX});
        for (const auto& b : boxes.boxes) EXPECT_EQ(b.caption, "Error");
        EXPECT_EQ(Gfx_GetParticleSystem(), nullptr);
        Gfx_Shutdown();
    }
    // A vertex lock is not needed at start-up.
    boxes.boxes.clear();
    SetD3DXMeshFailures({.lockVertexBuffer = true});
    EXPECT_TRUE(Gfx_Initialise());
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(RendererParticles, EffectSpritesDrawTheirLayerRangesBetweenTheOtherSprites) {
    ASSERT_TRUE(Gfx_Initialise());
    std::filesystem::create_directories(folder / "pic/particles");
    const std::vector<uint32_t> white(4, 0xFFFFFFFFu);
    ASSERT_TRUE(WritePng(folder / "pic/particles/spark.png", white.data(), 2, 2));
    const int spark = Gfx_GetTextureBank()->GetParticleTextureId("fx/spark.png");
    ASSERT_NE(Gfx_GetTextureBank()->GetTextureById(spark), nullptr);

    // Colours name the emitters: red channel = particle layer / 10 (500 saturates).
    auto colour = [](int layer) { return ColorF{static_cast<float>(layer) / 2550.0f, 0.0f, 0.0f, 1.0f}; };
    auto packed = [](int layer) { return 0xFF000000u | static_cast<uint32_t>(layer / 10) << 16; };
    emitters.push_back(Still(10, 10, 50, true, colour(50)));
    emitters.push_back(Still(20, 10, 50, false, colour(50)));
    emitters.back()->textureId = spark;
    emitters.push_back(Still(30, 10, 100, false, colour(100)));
    emitters.push_back(Still(40, 10, 200, true, colour(200)));
    emitters.push_back(Still(50, 10, 300, false, colour(300)));
    emitters.push_back(Still(60, 10, 301, false, colour(301)));
    emitters.push_back(Still(70, 10, -1, false, colour(0)));

    FXSprite low;
    low.SetLayer(100);
    FXSprite high;
    high.SetLayer(300);
    QuadSprite between(200, 0, 0, 8, 8, 0xFF00FF00u);

    // Before the first update the effect sprites draw nothing.
    Frame();
    ASSERT_EQ(Recorded().draws.size(), 1u);
    ClearRecorded();

    Gfx_UpdateParticles(0.03f);
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        ClearRecorded();
        Frame();
        // Each sprite: its layers' additive records, then the dark ones; the picture between
        // them; the particles of layer 301 and -1 stay undrawn.
        const std::vector<Draw> expected{
            {packed(50), true},  {packed(100), true},  {packed(50), false},
            {0xFF00FF00u, false}, {packed(300), true}, {packed(200), false},
        };
        EXPECT_EQ(ParticleDraws(), expected);
        const auto& draws = Recorded().draws;
        ASSERT_EQ(draws.size(), expected.size());
        EXPECT_EQ(draws[0].texture, Gfx_GetTextureBank()->GetTextureById(spark));
        EXPECT_EQ(draws[1].texture, nullptr);
        for (const DrawCall& d : draws) {
            EXPECT_EQ(d.fvf, 0x142u);
            EXPECT_EQ(d.srcBlend, static_cast<DWORD>(D3DBLEND_SRCALPHA));
        }
        // One quad per particle here; the picture comes back on the renderer's own buffers.
        EXPECT_EQ(draws[0].primitiveCount, 2u);
        EXPECT_EQ(draws[3].numVertices, 4u);
        EXPECT_EQ(draws[3].destBlend, static_cast<DWORD>(D3DBLEND_INVSRCALPHA));
    }

    // An invisible effect sprite draws nothing; the next one above takes its layers.
    low.SetVisible(false);
    ClearRecorded();
    Frame();
    const std::vector<Draw> withoutLow{
        {0xFF00FF00u, false}, {packed(50), true},   {packed(100), true},
        {packed(300), true},  {packed(50), false}, {packed(200), false},
    };
    EXPECT_EQ(ParticleDraws(), withoutLow);
}

TEST_F(RendererParticles, ClearAllParticlesDrawsNothingUntilTheNextStep) {
    ASSERT_TRUE(Gfx_Initialise());
    emitters.push_back(Still(10, 10, 5, false, {1, 1, 1, 1}));
    FXSprite sprite;
    sprite.SetLayer(10);
    Gfx_UpdateParticles(0.03f);
    Frame();
    EXPECT_EQ(Recorded().draws.size(), 1u);

    Gfx_ClearAllParticles();
    Gfx_UpdateParticles(0.015f);
    ClearRecorded();
    Frame();
    EXPECT_TRUE(Recorded().draws.empty());
    EXPECT_EQ(Gfx_GetParticleSystem()->GetLiveTotal(), 0);

    // The emitter emits again at the next step.
    Gfx_UpdateParticles(0.015f);
    ClearRecorded();
    Frame();
    EXPECT_EQ(Recorded().draws.size(), 1u);
    EXPECT_EQ(Gfx_GetParticleSystem()->GetLiveTotal(), 1);
}

TEST_F(RendererParticles, ResetsReleaseAndRestoreTheMeshAndParticlesSurvive) {
    ASSERT_TRUE(Gfx_Initialise());
    tkParticleSystem* system = Gfx_GetParticleSystem();
    emitters.push_back(Still(10, 10, 5, false, {1, 1, 1, 1}));
    FXSprite sprite;
    sprite.SetLayer(10);
    Gfx_UpdateParticles(0.03f);
    ASSERT_EQ(system->GetLiveTotal(), 1);

    auto indicesFilled = [&] {
        const std::vector<uint16_t> indices = NullDeviceRig::ReadIndices(system->GetMesh());
        return indices.size() == 18000u && indices[6 * 2999 + 5] == 4 * 2999 + 2 && indices[1] == 1;
    };

    Gfx_ResetDisplay();
    ASSERT_TRUE(system->HasMesh());
    EXPECT_TRUE(indicesFilled());
    EXPECT_TRUE(boxes.boxes.empty());
    Gfx_UpdateParticles(0.0f);
    ClearRecorded();
    Frame();
    EXPECT_EQ(Recorded().draws.size(), 1u);

    // The mesh cannot be made again: one box, and nothing drawn while it is missing.
    SetD3DXMeshFailures({.create = true});
    Gfx_ResetDisplay();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{PARTICLE_BOX});
    EXPECT_FALSE(system->HasMesh());
    Gfx_UpdateParticles(0.03f);
    ClearRecorded();
    Frame();
    EXPECT_TRUE(Recorded().draws.empty());

    // Indices that cannot be written: the same box, no mesh left to draw from.
    boxes.boxes.clear();
    SetD3DXMeshFailures({.lockIndexBuffer = true});
    Gfx_ResetDisplay();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{PARTICLE_BOX});
    EXPECT_FALSE(system->HasMesh());

    SetD3DXMeshFailures({});
    Gfx_ResetDisplay();
    ASSERT_TRUE(system->HasMesh());
    EXPECT_TRUE(indicesFilled());
    EXPECT_EQ(system->GetLiveTotal(), 1);

    // A reset the device itself fails reports only the device's box; the mesh comes back at
    // the first update after a frame has restored the device.
    boxes.boxes.clear();
    Faults().reset = true;
    Gfx_ResetDisplay();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Direct3D Device Restore FAIL! Unknown Error."});
    EXPECT_FALSE(system->HasMesh());
    Faults().reset = false;
    Gfx_ClearScreen(0);
    ASSERT_TRUE(Gfx_BeginScene());
    Gfx_PresentScene();
    Gfx_UpdateParticles(0.0f);
    ASSERT_TRUE(system->HasMesh());
    EXPECT_TRUE(indicesFilled());
    EXPECT_EQ(boxes.boxes.size(), 1u);
    ClearRecorded();
    Frame();
    EXPECT_EQ(Recorded().draws.size(), 1u);
}

TEST_F(RendererParticles, TheLogicTickStepsEverySecondTickAt68TicksASecond) {
    test::ManualClock clock;
    ASSERT_TRUE(Gfx_Initialise());
    tkParticleSystem* system = Gfx_GetParticleSystem();
    SetTicksPerSecond(68);
    LastTickTime = 0;
    EXPECT_FALSE(TickActors());
    std::vector<float> times;
    for (int i = 0; i < 6; ++i) {
        clock.Advance(15);
        ASSERT_TRUE(TickActors());
        times.push_back(system->GetSystemTime());
    }
    const std::vector<float> expected{0.0f, 0.03f, 0.03f, 0.06f, 0.06f, 0.09f};
    ASSERT_EQ(times.size(), expected.size());
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], expected[i], 1e-5) << i;
    Gfx_Shutdown();
    // Without a particle system the tick runs on alone.
    clock.Advance(15);
    EXPECT_TRUE(TickActors());
    SetTicksPerSecond(0);
}

// Real pixels on the GL device: an additive and an alpha-blended particle, each drawn by its
// effect sprite, between pictures of the layers around them.
class GlParticles : public ::testing::Test {
protected:
    void SetUp() override {
        SelectDriver(Driver::Gl);
        ClearFaults();
        app = std::make_unique<Application>(nullptr, nullptr, nullptr, nullptr, nullptr);
        WNDCLASSA wc{};
        wc.lpfnWndProc = +[](HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); };
        wc.lpszClassName = "particle pixels";
        RegisterClassA(&wc);
        app->window = CreateWindowExA(0, "particle pixels", "particle pixels", WS_CAPTION, 0, 0, 800, 600, nullptr,
                                      nullptr, nullptr, nullptr);
        ASSERT_NE(app->window, nullptr);
        ASSERT_TRUE(Gfx_Initialise()) << "no GL renderer on the offscreen driver";
    }
    void TearDown() override {
        emitters.clear();
        Gfx_Shutdown();
        if (app && app->window) DestroyWindow(app->window);
        CurrentApplication = nullptr;
        SelectDriver(Driver::Null);
    }
    uint32_t Pixel(int x, int y) {
        std::vector<uint32_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(ReadBackBuffer(px, w, h));
        if (px.empty()) return 0;
        return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] & 0xFFFFFFu;
    }
    test::TempFolder folder;
    test::MessageBoxCatcher boxes;
    std::unique_ptr<Application> app;
    std::vector<std::unique_ptr<Emitter>> emitters;
};

TEST_F(GlParticles, AdditiveAndAlphaParticlesInterleaveWithSpritesByLayer) {
    // A grey ground; an additive red particle of layer 100 (drawn by the effect sprite of
    // layer 100) and a half-transparent dark-shaded green one of layer 250 (drawn by the
    // effect sprite of layer 300); blue boxes of layer 200 over the left half of each square:
    // above the first particle, beneath the second.
    QuadSprite ground(10, 0, 0, 800, 600, 0xFF404040u);
    emitters.push_back(Still(100, 100, 100, false, {0.5f, 0.0f, 0.0f, 1.0f}, 20.0f));
    emitters.push_back(Still(300, 100, 250, true, {0.0f, 1.0f, 0.0f, 0.5f}, 20.0f));
    FXSprite low;
    low.SetLayer(100);
    QuadSprite cover(200, 60, 60, 100, 140, 0xFF0000FFu);
    QuadSprite coverHigh(200, 260, 60, 300, 140, 0xFF0000FFu);
    FXSprite high;
    high.SetLayer(300);

    Gfx_UpdateParticles(0.03f);
    Frame();
    const uint32_t additive = Pixel(110, 100);
    const uint32_t coveredAdditive = Pixel(90, 100);
    const uint32_t alpha = Pixel(310, 100);
    const uint32_t alphaOverCover = Pixel(290, 100);
    const uint32_t ground0 = Pixel(500, 400);

    auto near = [](uint32_t pixel, uint32_t expected) {
        for (int shift : {0, 8, 16}) {
            const int a = static_cast<int>((pixel >> shift) & 0xFF);
            const int b = static_cast<int>((expected >> shift) & 0xFF);
            if (a - b > 2 || b - a > 2) return false;
        }
        return true;
    };
    EXPECT_PRED2(near, ground0, 0x404040u);
    // Additive: ground + (0.5, 0, 0) with no texture (sampled as white).
    EXPECT_PRED2(near, additive, 0xC04040u) << std::hex << additive;
    // The blue box of layer 200 lies over the layer-100 particle...
    EXPECT_PRED2(near, coveredAdditive, 0x0000FFu) << std::hex << coveredAdditive;
    // ... and under the layer-250 one, blended half and half.
    EXPECT_PRED2(near, alphaOverCover, 0x008080u) << std::hex << alphaOverCover;
    EXPECT_PRED2(near, alpha, 0x20A020u) << std::hex << alpha;
}
