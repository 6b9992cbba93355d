// The renderer on the GL device over SDL's offscreen driver: real pixels for pictures at their
// own size, alpha and additive blending, tint, rotation about a centre and the view transform;
// particles far out of the picture; the captured frame; the window icon; the windowed place
// kept across a full-screen round trip.
#include "engine/app/Application.h"
#include "engine/particles/Emitter.h"
#include "engine/render/Gfx.h"
#include "engine/render/Picture.h"
#include "engine/render/SpriteProperties.h"
#include "engine/render/TextureBank.h"
#include "engine/scene/Pck.h"
#include "engine/scene/PckSprite.h"
#include "platform/gfx/GfxDriver.h"
#include "platform/gfx/ImageCodec.h"
#include "platform/gfx/WindowPlacement.h"
#include "platform/win/Window.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

using namespace platform::gfx;

namespace {

HWND MakeWindow() { return test::MakeDeviceWindow("render test"); }

// The game's main window as far as the renderer sees it.
class MainWindowRig {
public:
    MainWindowRig() : app_(nullptr, nullptr, nullptr, nullptr, nullptr) { app_.window = MakeWindow(); }
    ~MainWindowRig() {
        if (app_.window) DestroyWindow(app_.window);
        CurrentApplication = nullptr;
    }
    HWND Window() const { return app_.window; }

private:
    Application app_;
};

// Channel-wise comparison with a tolerance for the blending's rounding.
::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance = 2) {
    for (int shift = 0; shift < 24; shift += 8) {
        int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
        if (a - e > tolerance || e - a > tolerance)
            return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not near "
                                                 << ::testing::PrintToString(expected) << " (channel at bit " << shift
                                                 << ")";
    }
    return ::testing::AssertionSuccess();
}

class GlRenderer : public ::testing::Test {
protected:
    void SetUp() override {
        SelectDriver(Driver::Gl);
        ClearFaults();
        Start();
    }
    void TearDown() override {
        Gfx_GetTextureBank()->ReleaseAll();
        Gfx_Shutdown();
        main.reset();
    }
    void Start() {
        main = std::make_unique<MainWindowRig>();
        ASSERT_NE(main->Window(), nullptr);
        ASSERT_TRUE(Gfx_Initialise()) << "no GL device on the offscreen driver";
    }
    // A texture of the bank with the given ARGB pixels.
    void Texture(const std::string& name, int w, int h, const std::vector<uint32_t>& px) {
        int tw = w, th = h;
        ASSERT_TRUE(Gfx_LoadTexture(name, &tw, &th, false, true));
        TextureEntry* e = Gfx_GetTextureBank()->FindEntry(name);
        D3DLOCKED_RECT r;
        ASSERT_EQ(e->texture->LockRect(0, &r, nullptr, 0), D3D_OK);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) static_cast<uint32_t*>(r.pBits)[y * (r.Pitch / 4) + x] = px[size_t(y) * w + x];
        e->texture->UnlockRect(0);
    }
    void Solid(const std::string& name, int w, int h, uint32_t color) {
        Texture(name, w, h, std::vector<uint32_t>(size_t(w) * h, color));
    }
    template <class F>
    void Frame(D3DCOLOR background, F draw) {
        ASSERT_TRUE(Gfx_ClearScreen(background));
        ASSERT_TRUE(Gfx_BeginScene());
        draw();
        Gfx_PresentScene();
        int w = 0, h = 0;
        ASSERT_TRUE(ReadBackBuffer(pixels, w, h));
        ASSERT_EQ(w, 800);
        ASSERT_EQ(h, 600);
    }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * 800 + x]; }

    test::TempFolder folder;
    test::MessageBoxCatcher boxes;
    std::unique_ptr<MainWindowRig> main;
    std::vector<uint32_t> pixels;
};

}  // namespace

TEST_F(GlRenderer, PictureFromAPackAtItsOwnSizeLandsPixelExact) {
    std::vector<uint32_t> src;
    for (int i = 0; i < 5 * 3; ++i)
        src.push_back(0xFF000000u | uint32_t(i * 17) << 16 | uint32_t(250 - i * 13) << 8 | uint32_t(i * 5));
    std::filesystem::create_directories(folder / "pic");
    ASSERT_TRUE(WritePng(folder / "pic/exact.png", src.data(), 5, 3));
    Pck::SetPicturesFolder("./pic/");
    Pck pack("exact", false, 1, 1);
    PckSprite sprite;
    sprite.SetPck(&pack, 0);
    sprite.SetPos(31, 17);
    Frame(0xFF000000u, [&] { sprite.Draw(Rect(0, 0, 799, 599)); });
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(At(31 + x, 17 + y), src[size_t(y) * 5 + x]) << x << "," << y;
    EXPECT_EQ(At(30, 17), 0xFF000000u);
    EXPECT_EQ(At(36, 17), 0xFF000000u);
    EXPECT_EQ(At(31, 16), 0xFF000000u);
    EXPECT_EQ(At(31, 20), 0xFF000000u);
}

TEST_F(GlRenderer, AlphaAdditiveAndTint) {
    Solid("half", 4, 4, 0x80FF0000u);
    Solid("white", 4, 4, 0xFFFFFFFFu);
    Solid("dim", 4, 4, 0xFF804020u);
    Solid("clear", 4, 4, 0x00FFFFFFu);
    SpriteProperties tint;
    tint.r = 255, tint.g = 128, tint.b = 0;
    SpriteProperties faded;
    faded.a = 64;
    Frame(0xFF0000FFu, [&] {
        Gfx_DrawPicture(10, 10, "half", 0, 0, 4, 4, nullptr);    // alpha blending over blue
        Gfx_DrawPicture(20, 10, "white", 0, 0, 4, 4, &tint);     // tint multiplies
        Gfx_DrawPicture(30, 10, "white", 0, 0, 4, 4, &faded);    // the properties' alpha
        Gfx_DrawPicture(40, 10, "clear", 0, 0, 4, 4, nullptr);   // alpha 0 is never written
        // Additive: the destination is kept and the source added (times its alpha).
        SpriteQuad q;
        q.texture = Gfx_GetTextureBank()->FindEntry("dim")->texture.Get();
        q.blend = 0;
        const float x0 = 50, y0 = 10, x1 = 54, y1 = 14;
        q.v[0] = {x0, y0, 0.5f, 0xFFFFFFFFu, 0, 0};
        q.v[1] = {x1, y0, 0.5f, 0xFFFFFFFFu, 1, 0};
        q.v[2] = {x1, y1, 0.5f, 0xFFFFFFFFu, 1, 1};
        q.v[3] = {x0, y1, 0.5f, 0xFFFFFFFFu, 0, 1};
        Gfx_QueueQuad(q);
        // Colour add (0x1): texture + diffuse, then alpha blended.
        q.blend = GfxBlend::COLOR_ADD | GfxBlend::ALPHA_BLEND;
        for (auto& v : q.v) {
            v.x += 10;
            v.color = 0xFF102030u;
        }
        Gfx_QueueQuad(q);
    });
    EXPECT_TRUE(Near(At(11, 11), 0xFF8000FFu - 0x00000080u));  // (128, 0, 127)
    EXPECT_TRUE(Near(At(21, 11), 0xFFFF8000u));
    EXPECT_TRUE(Near(At(31, 11), 0xFF4040FFu));                 // a quarter of white over blue
    EXPECT_EQ(At(41, 11), 0xFF0000FFu);
    EXPECT_TRUE(Near(At(51, 11), 0xFF8040FFu));                 // (128, 64, 32 + 255 clamped)
    EXPECT_TRUE(Near(At(61, 11), 0xFF906050u));                 // (0x80 + 0x10, 0x40 + 0x20, 0x20 + 0x30)
    EXPECT_EQ(At(9, 9), 0xFF0000FFu);
}

TEST_F(GlRenderer, RotationTurnsAboutTheGivenCentre) {
    // 20 x 10: left half red, right half green; a quarter turn about its centre (10, 5).
    std::vector<uint32_t> px(200);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) px[size_t(y) * 20 + x] = x < 10 ? 0xFFFF0000u : 0xFF00FF00u;
    Texture("halves", 20, 10, px);
    SpriteProperties turn;
    turn.angle = std::numbers::pi_v<float> / 2;
    turn.centerX = 10;
    turn.centerY = 5;
    Frame(0xFF000000u, [&] { Gfx_DrawPicture(100, 100, "halves", 0, 0, 20, 10, &turn); });
    // The picture now stands upright over x 105..114, y 95..114, its right half on top.
    EXPECT_EQ(At(110, 97), 0xFF00FF00u);
    EXPECT_EQ(At(110, 112), 0xFFFF0000u);
    EXPECT_EQ(At(105, 95), 0xFF00FF00u);
    EXPECT_EQ(At(114, 114), 0xFFFF0000u);
    EXPECT_EQ(At(104, 100), 0xFF000000u);
    EXPECT_EQ(At(115, 100), 0xFF000000u);
    EXPECT_EQ(At(110, 94), 0xFF000000u);
    EXPECT_EQ(At(110, 115), 0xFF000000u);
    EXPECT_EQ(At(100, 100), 0xFF000000u);  // where the unturned corner was
}

TEST_F(GlRenderer, ViewTransformScalesAboutItsPointAndShifts) {
    Solid("dot", 4, 4, 0xFFFFFFFFu);
    Gfx_SetViewTransform(400, 300, 10, 20, 0, 2, 2);
    Frame(0xFF000000u, [&] { Gfx_DrawPicture(400, 300, "dot", 0, 0, 4, 4, nullptr); });
    EXPECT_EQ(At(410, 320), 0xFFFFFFFFu);
    EXPECT_EQ(At(417, 327), 0xFFFFFFFFu);
    EXPECT_EQ(At(418, 320), 0xFF000000u);
    EXPECT_EQ(At(409, 320), 0xFF000000u);
    EXPECT_EQ(At(410, 328), 0xFF000000u);
    EXPECT_EQ(At(400, 300), 0xFF000000u);
    // vscale 0: the plain view, whatever the rest says.
    Gfx_SetViewTransform(1, 2, 3, 4, 5, 6, 0);
    Frame(0xFF000000u, [&] { Gfx_DrawPicture(400, 300, "dot", 0, 0, 4, 4, nullptr); });
    EXPECT_EQ(At(400, 300), 0xFFFFFFFFu);
    EXPECT_EQ(At(403, 303), 0xFFFFFFFFu);
    EXPECT_EQ(At(404, 303), 0xFF000000u);
}

TEST_F(GlRenderer, TheNamedFrameIsCapturedToPng) {
    // The device reads the capture settings when it is made.
    Gfx_Shutdown();
    main.reset();
    const std::string file = folder / "frame.png";
    setenv("ZELL_CAPTURE_PNG", file.c_str(), 1);
    setenv("ZELL_CAPTURE_FRAME", "2", 1);
    Start();
    unsetenv("ZELL_CAPTURE_PNG");
    unsetenv("ZELL_CAPTURE_FRAME");
    Solid("dot", 2, 2, 0xFFFFFF00u);
    Frame(0xFF102030u, [] {});
    EXPECT_FALSE(std::filesystem::exists(file));
    Frame(0xFF405060u, [] { Gfx_DrawPicture(7, 3, "dot", 0, 0, 2, 2, nullptr); });
    Frame(0xFF708090u, [] {});
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << "no capture written";
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DecodedImage image;
    ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), image));
    ASSERT_EQ(image.width, 800u);
    ASSERT_EQ(image.height, 600u);
    EXPECT_EQ(image.pixels[0] & 0xFFFFFFu, 0x405060u);
    EXPECT_EQ(image.pixels[3 * 800 + 7] & 0xFFFFFFu, 0xFFFF00u);
    EXPECT_EQ(image.pixels[5 * 800 + 9] & 0xFFFFFFu, 0x405060u);
}

TEST_F(GlRenderer, WindowIconComesFromTheBundledPictureWhenThereIsOne) {
    EXPECT_TRUE(boxes.boxes.empty());  // no pic/icon.png here: no icon, no message
    EXPECT_FALSE(SetWindowIconFromFile(main->Window(), "pic/icon.png"));
    std::filesystem::create_directories(folder / "pic");
    std::vector<uint32_t> icon(32 * 32, 0xFF20A040u);
    ASSERT_TRUE(WritePng(folder / "pic/icon.png", icon.data(), 32, 32));
    EXPECT_TRUE(SetWindowIconFromFile(main->Window(), "pic/icon.png"));
    folder.Write("pic/icon.png", "not a picture");
    EXPECT_FALSE(SetWindowIconFromFile(main->Window(), "pic/icon.png"));
    Gfx_Shutdown();
    main.reset();
    Start();  // a broken icon does not stop the start either
    EXPECT_TRUE(boxes.boxes.empty());
}

// Effect files are outside input: a particle thrown 1e30 pixels away, or grown to 1e30 pixels
// across, is drawn and forgotten like any other. The frame after it drops the particle and
// moves a small box; the redraw of only what changed must leave nothing of the particle
// behind, and its place must be worked out without numbers out of range.
TEST_F(GlRenderer, ParticlesFarAwayOrHugeAreRedrawnLikeAnyOther) {
    const uint32_t ground = 0xFF404040u, box = 0xFF0000FFu, lit = 0xFFFF4040u;
    struct Case {
        const char* name;
        int type;  // emitter type: 0 a point, 2 a circle of the radius
        float radius, size;
        uint32_t first;  // the first frame all over; 0: unchecked (a driver may drop a triangle that large)
    };
    const Case cases[] = {
        {"thrown 1e30 away", 2, 1e30f, 4.0f, ground},
        {"thrown 1e30 away the other way", 2, -1e30f, 4.0f, ground},
        {"grown 1e30 across", 0, 0.0f, 1e30f, 0},
        {"grown 1e8 across", 0, 0.0f, 1e8f, lit},
    };
    auto plain = [](float x0, float y0, float x1, float y1, uint32_t color) {
        SpriteQuad q;
        q.texture = nullptr;
        q.v[0] = {x0, y0, 0.5f, color, 0, 0};
        q.v[1] = {x1, y0, 0.5f, color, 1, 0};
        q.v[2] = {x1, y1, 0.5f, color, 1, 1};
        q.v[3] = {x0, y1, 0.5f, color, 0, 1};
        Gfx_QueueQuad(q);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto emitter = std::make_unique<Emitter>();
        Emitter& e = *emitter;
        e.PartRandomness = 0;
        e.PartLifeTime = 100.0f;
        e.EmitInterval = 1000.0f;
        e.Velocity = 0.0f;
        e.SpinVariation = 0;
        e.SpinOverLife.Clear();
        e.SpinOverLife.AddKey(0.0f, 0.0f);
        e.SizeOverLife.Clear();
        e.SizeOverLife.AddKey(c.size, 0.0f);
        e.PartColor.Clear();
        e.PartColor.AddKey({1.0f, 0.0f, 0.0f, 1.0f}, 0.0f);
        e.EmitterType = c.type;
        e.Radius = c.radius;
        e.layer = 100;
        e.SetPosition(400, 300);
        e.AttachToSystem(Gfx_GetParticleSystem());
        Gfx_UpdateParticles(0.03f);
        for (int frame = 0; frame < 3; ++frame) {
            if (frame == 1) {
                emitter.reset();
                Gfx_ClearAllParticles();
                Gfx_UpdateParticles(0.03f);
            }
            Frame(0xFF000000u, [&] {
                plain(0, 0, 800, 600, ground);
                plain(10.0f + 10.0f * frame, 10, 18.0f + 10.0f * frame, 18, box);
                EXPECT_TRUE(Gfx_DrawParticleLayer(100));
            });
            if (frame == 0 && !c.first) continue;
            // Additive red over the grey ground while the particle lives and covers it.
            const uint32_t expected = frame == 0 ? c.first : ground;
            for (auto [x, y] : {std::pair{400, 300}, std::pair{700, 500}, std::pair{5, 590}})
                EXPECT_EQ(At(x, y), expected) << "frame " << frame << " at " << x << ", " << y;
            if (frame > 0) EXPECT_EQ(At(14 + 10 * frame, 14), box) << "frame " << frame;
        }
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

// The null device with a real window: leaving full screen brings the window back to where it
// was moved to, with its 800 x 600 client area.
TEST(FullScreenRoundTrip, RestoresTheWindowedPlace) {
    test::TempFolder folder;
    test::MessageBoxCatcher boxes;
    SelectDriver(Driver::Null);
    ClearFaults();
    MainWindowRig main;
    ASSERT_NE(main.Window(), nullptr);
    ASSERT_TRUE(Gfx_Initialise());
    RECT placed;
    ASSERT_TRUE(GetWindowRect(main.Window(), &placed));
    const int w = placed.right - placed.left, h = placed.bottom - placed.top;
    SetWindowPos(main.Window(), nullptr, 37, 41, w, h, 0);
    Gfx_SetFullscreen(true);
    EXPECT_TRUE(Gfx_IsFullscreen());
    EXPECT_EQ(Recorded().lastParameters.Windowed, 0);
    Gfx_SetFullscreen(false);
    EXPECT_EQ(Recorded().lastParameters.Windowed, 1);
    RECT back;
    ASSERT_TRUE(GetWindowRect(main.Window(), &back));
    EXPECT_EQ(back.left, 37);
    EXPECT_EQ(back.top, 41);
    EXPECT_EQ(back.right - back.left, w);
    EXPECT_EQ(back.bottom - back.top, h);
    EXPECT_EQ(Gfx_GetWindowedRect().left, 37);
    EXPECT_TRUE(boxes.boxes.empty());
    Gfx_Shutdown();
}
