// The texture bank and the picture blitter on the recording null device: loading once,
// particle ids, blank textures, guarded copies and measures, and the quads of Gfx_DrawPicture.
#include "TestSupport.h"
#include "engine/render/Gfx.h"
#include "engine/render/Picture.h"
#include "engine/render/SpriteProperties.h"
#include "engine/render/TextureBank.h"
#include "platform/gfx/GfxDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

using namespace platform::gfx;

namespace {

class Bank : public ::testing::Test {
protected:
    void SetUp() override {
        SelectDriver(Driver::Null);
        ClearFaults();
        ASSERT_TRUE(Gfx_Initialise());
        std::filesystem::create_directories(folder / "pic/particles");
    }
    void TearDown() override {
        bank()->ReleaseAll();
        Gfx_Shutdown();
    }
    static CTextureBank* bank() { return Gfx_GetTextureBank(); }
    void Png(const std::string& file, int w, int h, const std::vector<uint32_t>& px) {
        ASSERT_TRUE(WritePng(folder / file, px.data(), w, h));
    }
    static std::vector<uint32_t> Pixels(const std::string& name) {
        std::vector<uint32_t> out;
        TextureEntry* e = Gfx_GetTextureBank()->FindEntry(name);
        D3DLOCKED_RECT r{};
        if (!e || FAILED(e->texture->LockRect(0, &r, nullptr, D3DLOCK_READONLY))) return out;
        for (int y = 0; y < e->surfaceHeight; ++y)
            for (int x = 0; x < e->surfaceWidth; ++x)
                out.push_back(static_cast<const uint32_t*>(r.pBits)[y * (r.Pitch / 4) + x]);
        e->texture->UnlockRect(0);
        return out;
    }
    // The vertices of one frame's draws.
    template <class F>
    std::vector<Vertex> Frame(F draw) {
        ClearRecorded();
        Gfx_ClearScreen(0);
        EXPECT_TRUE(Gfx_BeginScene());
        draw();
        Gfx_PresentScene();
        std::vector<Vertex> v;
        for (const DrawCall& d : Recorded().draws) v.insert(v.end(), d.vertices.begin(), d.vertices.end());
        return v;
    }
    test::TempFolder folder;
    test::MessageBoxCatcher boxes;
};

}  // namespace

TEST_F(Bank, LoadsEachNameOnceAndKeysOpaqueBlackOnRequest) {
    Png("pic/a.png", 3, 2, {0xFF000000u, 0xFF102030u, 0x80FFFFFFu, 0xFF000000u, 0u, 0xFFFFFFFFu});
    int w = -1, h = -1;
    ASSERT_TRUE(Gfx_LoadTexture("pic/a.png", &w, &h, true, false));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    TextureEntry* e = bank()->FindEntry("pic/a.png");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->surfaceWidth, 3);  // no power-of-two rounding
    EXPECT_EQ(Pixels("pic/a.png"),
              (std::vector<uint32_t>{0u, 0xFF102030u, 0x80FFFFFFu, 0u, 0u, 0xFFFFFFFFu}));
    // A second load: success, sizes 0, the same texture, the file is not read again.
    std::filesystem::remove(folder / "pic/a.png");
    ASSERT_TRUE(Gfx_LoadTexture("pic/a.png", &w, &h, false, false));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(bank()->FindEntry("pic/a.png"), e);
    EXPECT_FALSE(Gfx_LoadTexture("pic/missing.png", &w, &h, false, false));
    EXPECT_EQ(bank()->FindEntry("pic/missing.png"), nullptr);

    Gfx_ReleaseTexture("pic/a.png");
    EXPECT_EQ(bank()->FindEntry("pic/a.png"), nullptr);
    EXPECT_EQ(bank()->Head(), nullptr);
}

TEST_F(Bank, BlankTexturesStartFullyTransparent) {
    int w = 5, h = 4;
    ASSERT_TRUE(Gfx_LoadTexture("blank", &w, &h, false, true));
    TextureEntry* e = bank()->FindEntry("blank");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->imageWidth, 5);
    EXPECT_EQ(e->surfaceHeight, 4);
    EXPECT_EQ(Pixels("blank"), std::vector<uint32_t>(20, 0u));
    w = 0;
    EXPECT_FALSE(Gfx_LoadTexture("empty", &w, &h, false, true));
}

TEST_F(Bank, ParticleTexturesComeFromTheirFolderWhateverPathTheEffectNames) {
    Png("pic/particles/spark.png", 2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu));
    int a = bank()->GetParticleTextureId("some/folder/spark.png");
    int b = bank()->GetParticleTextureId("spark.png");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_NE(bank()->GetTextureById(1), nullptr);
    EXPECT_NE(bank()->FindEntry("./pic/particles/spark.png"), nullptr);
    // A missing file still takes an id, which yields no texture.
    EXPECT_EQ(bank()->GetParticleTextureId("nothing.png"), 2);
    EXPECT_EQ(bank()->GetTextureById(2), nullptr);
    EXPECT_EQ(bank()->GetTextureById(7), nullptr);
    // Releasing the texture leaves the id, without a texture.
    Gfx_ReleaseTexture("./pic/particles/spark.png");
    EXPECT_EQ(bank()->GetTextureById(1), nullptr);
    bank()->ReleaseAll();
    EXPECT_EQ(bank()->GetParticleTextureId("spark.png"), 1);  // ids start over
}

TEST_F(Bank, CopiesSkipTransparentPixelsAndRefuseRectanglesOutsideEitherSurface) {
    Png("pic/src.png", 2, 2, {0xFF0000FFu, 0u, 0x01000000u, 0xFFFF0000u});
    int w = 3, h = 3;
    ASSERT_TRUE(Gfx_LoadTexture("pic/src.png", &w, &h, false, false));
    w = 3, h = 3;
    ASSERT_TRUE(Gfx_LoadTexture("dst", &w, &h, false, true));
    ASSERT_TRUE(Gfx_CopyTextureRect("dst", "pic/src.png", 1, 1, 0, 0, 2, 2));
    EXPECT_EQ(Pixels("dst"), (std::vector<uint32_t>{0, 0, 0, 0, 0xFF0000FFu, 0, 0, 0x01000000u, 0xFFFF0000u}));
    // Rows and columns past the destination's edge are cut off.
    ASSERT_TRUE(Gfx_CopyTextureRect("dst", "pic/src.png", 2, 2, 0, 0, 2, 2));
    EXPECT_EQ(Pixels("dst")[8], 0xFF0000FFu);

    const std::vector<uint32_t> before = Pixels("dst");
    struct Case {
        int dx, dy, sx, sy, w, h;
    };
    const Case refused[] = {
        {4, 0, 0, 0, 1, 1},   {0, 4, 0, 0, 1, 1},  {0, 0, 1, 0, 2, 1}, {0, 0, 0, 1, 1, 2},
        {-1, 0, 0, 0, 1, 1},  {0, -1, 0, 0, 1, 1}, {0, 0, -1, 0, 1, 1}, {0, 0, 0, -1, 1, 1},
        {0, 0, 0, 0, -1, 1},  {0, 0, 0, 0, 1, -2},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(Gfx_CopyTextureRect("dst", "pic/src.png", c.dx, c.dy, c.sx, c.sy, c.w, c.h))
            << c.dx << " " << c.dy << " " << c.sx << " " << c.sy << " " << c.w << " " << c.h;
    EXPECT_EQ(Pixels("dst"), before);
    EXPECT_FALSE(Gfx_CopyTextureRect("dst", "unknown", 0, 0, 0, 0, 1, 1));
    // A zero size fails before looking at the textures at all.
    EXPECT_FALSE(Gfx_CopyTextureRect("nothing", "either", 0, 0, 0, 0, 0, 5));
}

TEST_F(Bank, OpaqueSpanTakesTheWidestRowAndRefusesRectanglesOutside) {
    // 8 x 3: row 0 spans columns 2..5, row 1 columns 0..3 (as wide, later: loses), row 2 empty.
    std::vector<uint32_t> px(24, 0);
    for (int x = 2; x <= 5; ++x) px[x] = 0x10FFFFFFu;
    for (int x = 0; x <= 3; ++x) px[8 + x] = 0xFFFFFFFFu;
    px[8 + 1] = 0;  // holes inside a run do not shorten it
    Png("pic/g.png", 8, 3, px);
    int w, h;
    ASSERT_TRUE(Gfx_LoadTexture("pic/g.png", &w, &h, false, false));
    int left = -1, span = -1;
    ASSERT_EQ(Gfx_FindOpaqueSpan("pic/g.png", 0, 0, 8, 3, &left, &span), D3D_OK);
    EXPECT_EQ(left, 2);
    EXPECT_EQ(span, 4);
    ASSERT_EQ(Gfx_FindOpaqueSpan("pic/g.png", 0, 2, 8, 1, &left, &span), D3D_OK);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(span, 0);
    ASSERT_EQ(Gfx_FindOpaqueSpan("pic/g.png", 3, 0, 5, 2, &left, &span), D3D_OK);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(span, 3);
    const int outside[][4] = {{0, 0, 9, 1}, {0, 1, 8, 3}, {-1, 0, 2, 2}, {0, -1, 2, 2}, {7, 0, 2, 1}};
    for (const auto& r : outside)
        EXPECT_TRUE(FAILED(Gfx_FindOpaqueSpan("pic/g.png", r[0], r[1], r[2], r[3], &left, &span)))
            << r[0] << " " << r[1] << " " << r[2] << " " << r[3];
    EXPECT_TRUE(FAILED(Gfx_FindOpaqueSpan("unknown", 0, 0, 1, 1, &left, &span)));
}

TEST_F(Bank, PicturesBecomeQuadsScaledRotatedAndTinted) {
    int w = 40, h = 20;
    ASSERT_TRUE(Gfx_LoadTexture("pic40", &w, &h, false, true));
    // Unknown names: an untextured quad, coordinates against a 1 x 1 surface.
    std::vector<Vertex> v = Frame([] { Gfx_DrawPicture(10, 20, "unknown", 2, 3, 4, 5, nullptr); });
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(Recorded().draws[0].texture, nullptr);
    EXPECT_FLOAT_EQ(v[0].u, 2.0f);
    EXPECT_FLOAT_EQ(v[2].v, 8.0f);
    EXPECT_FLOAT_EQ(v[2].x, 14.0f);
    EXPECT_EQ(v[0].color, 0xFFFFFFFFu);

    // Scale 2 about the middle of a 40 x 20 picture at (100, 100): (80, 90) to (160, 130).
    SpriteProperties p;
    p.scaleX = p.scaleY = 2.0f;
    p.centeredScaling = true;
    p.width = 40;
    p.height = 20;
    p.r = 1, p.g = 2, p.b = 3, p.a = 4;
    v = Frame([&] { Gfx_DrawPicture(100, 100, "pic40", 10, 0, 20, 20, &p); });
    ASSERT_EQ(v.size(), 6u);
    EXPECT_NE(Recorded().draws[0].texture, nullptr);
    EXPECT_FLOAT_EQ(v[0].x, 80.0f);
    EXPECT_FLOAT_EQ(v[0].y, 90.0f);
    EXPECT_FLOAT_EQ(v[2].x, 120.0f);  // 20 columns of the 40 drawn
    EXPECT_FLOAT_EQ(v[2].y, 130.0f);
    EXPECT_FLOAT_EQ(v[0].u, 0.25f);
    EXPECT_FLOAT_EQ(v[2].u, 0.75f);
    EXPECT_EQ(v[0].color, 0x04010203u);

    // A quarter turn about the centre (20, 10) of the picture at (0, 0): the pivot stays,
    // the top-left corner goes to the bottom-left of the pivot (the angle turns counter-
    // clockwise on screen, y down).
    SpriteProperties r;
    r.angle = std::numbers::pi_v<float> / 2;
    r.centerX = 20;
    r.centerY = 10;
    v = Frame([&] { Gfx_DrawPicture(0, 0, "pic40", 0, 0, 40, 20, &r); });
    ASSERT_EQ(v.size(), 6u);
    EXPECT_NEAR(v[0].x, 20 - 10, 1e-4);
    EXPECT_NEAR(v[0].y, 10 + 20, 1e-4);
    EXPECT_NEAR(v[2].x, 20 + 10, 1e-4);  // bottom-right
    EXPECT_NEAR(v[2].y, 10 - 20, 1e-4);
}
