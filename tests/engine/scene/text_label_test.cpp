// Text labels over a small trimmed font on the null device: measuring, bounds and alignment,
// the caret, glyph-by-glyph drawing about one rotation centre, and pre-rendered labels.
#include "engine/render/Gfx.h"
#include "engine/render/TextureBank.h"
#include "engine/scene/Pck.h"
#include "engine/scene/TextLabel.h"
#include "engine/scene/TextLabelEx.h"
#include "platform/gfx/GfxDriver.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace platform::gfx;

namespace {

constexpr int CELL_W = 12, CELL_H = 15;
constexpr uint32_t PAD = 0x01FFFFFFu;  // the invisible row that fixes a glyph's advance

// A 32 x 8 grid font (as the data generator makes them): each glyph has an alpha-1 row at the
// bottom of its cell giving its advance and one opaque ink pixel of its own colour.
struct FontImage {
    int w = 32 * CELL_W, h = 8 * CELL_H;
    std::vector<uint32_t> px;
    explicit FontImage(bool spareRow) : h(8 * CELL_H + (spareRow ? 1 : 0)), px(size_t(w) * h, 0) {}
    void Glyph(int code, int advance, uint32_t ink, int inkX = 3, int inkY = 5) {
        int cx = (code % 32) * CELL_W, cy = (code / 32) * CELL_H;
        for (int x = 0; x < advance; ++x) px[size_t(cy + CELL_H - 1) * w + cx + x] = PAD;
        px[size_t(cy + inkY) * w + cx + inkX] = ink;
    }
};

class Labels : public ::testing::Test {
protected:
    void SetUp() override {
        SelectDriver(Driver::Null);
        ClearFaults();
        ASSERT_TRUE(Gfx_Initialise());
        std::filesystem::create_directories(folder / "pic");
        Pck::SetPicturesFolder("./pic/");
    }
    void TearDown() override {
        font.reset();
        Gfx_GetTextureBank()->ReleaseAll();
        Gfx_Shutdown();
    }
    // 'A' and 'B' 10 wide, the space empty (width 0 after trimming), byte 200 7 wide and
    // byte 230 (bottom grid row) 6 wide with its ink on the last row of its cell.
    void MakeFont(bool spareRow = true, const char* name = "font1") {
        FontImage img(spareRow);
        img.Glyph('A', 10, 0xFFFF0000u);
        img.Glyph('B', 10, 0xFF0000FFu);
        img.Glyph(200, 7, 0xFF00FF00u);
        img.Glyph(230, 6, 0xFF00FF00u, 2, CELL_H - 1);
        ASSERT_TRUE(WritePng(folder / (std::string("pic/") + name + ".png"), img.px.data(), img.w, img.h));
        font = std::make_unique<Pck>(name, false, 256, 32);
        font->TrimGlyphs();
    }
    // The quads drawn by one frame of the given sprites.
    std::vector<DrawCall> DrawFrame(std::initializer_list<Sprite*> sprites) {
        ClearRecorded();
        Gfx_ClearScreen(0);
        EXPECT_TRUE(Gfx_BeginScene());
        for (Sprite* s : sprites) s->Draw(Rect(0, 0, 799, 599));
        Gfx_PresentScene();
        return Recorded().draws;
    }
    static std::vector<Vertex> Vertices(const std::vector<DrawCall>& draws) {
        std::vector<Vertex> v;
        for (const DrawCall& d : draws) v.insert(v.end(), d.vertices.begin(), d.vertices.end());
        return v;
    }
    test::TempFolder folder;
    test::MessageBoxCatcher boxes;
    std::unique_ptr<Pck> font;
};

}  // namespace

TEST_F(Labels, FontTrimmingGivesEachGlyphItsAdvance) {
    MakeFont();
    EXPECT_EQ(font->Frame('A'), (PckFrame{('A' % 32) * CELL_W, ('A' / 32) * CELL_H, 10, CELL_H}));
    EXPECT_EQ(font->GetFrameWidth(' '), 0);
    EXPECT_EQ(font->GetFrameWidth(200), 7);
    EXPECT_EQ(font->GetFrameWidth(0), CELL_W);  // glyph 0 is never trimmed
    TextLabel label;
    EXPECT_EQ(label.MeasureText("AB"), 0);  // no font yet
    label.SetFont(font.get());
    EXPECT_EQ(label.MeasureText("AB"), 20);
    EXPECT_EQ(label.MeasureText("A B"), 20);
    // Bytes above 127 index glyphs 128-255, not negative frames.
    EXPECT_EQ(label.MeasureText("\xC8\xC8"), 14);
    label.SetText("A\xC8");
    EXPECT_EQ(label.GetWidth(), 17);
}

TEST_F(Labels, BoundsFollowAlignmentScaleAndText) {
    MakeFont();
    struct Case {
        const char* text;
        int align;
        float scale;
        Rect bounds;
    };
    const Case cases[] = {
        {"AA", 0, 1.0f, {0, 0, 19, 15}},   {"AA", 1, 1.0f, {-20, 0, -1, 15}}, {"AA", 2, 1.0f, {-10, -8, 9, 7}},
        {"AA", 3, 1.0f, {-10, 0, 9, 15}},  {"AA", 7, 1.0f, {0, 0, 19, 15}},   {"AA", -1, 1.0f, {0, 0, 19, 15}},
        {"AA", 0, 2.0f, {0, 0, 39, 31}},   {"", 0, 1.0f, {0, 0, -1, CELL_H}}, {"A", 2, 0.5f, {-2, -4, 2, 3}},
    };
    for (const Case& c : cases) {
        TextLabel label;
        label.SetAlign(c.align);
        label.SetFont(font.get());
        label.SetText(c.text);
        label.SetScale(c.scale, c.scale);
        EXPECT_EQ(label.GetTextBounds(), c.bounds) << '"' << c.text << "\" align " << c.align << " scale " << c.scale;
        label.SetPos(100, 50);
        Rect moved = c.bounds;
        moved.Offset(100, 50);
        EXPECT_EQ(label.GetBounds(), moved);
    }
    TextLabel bare;
    EXPECT_EQ(bare.GetAlign(), 2);
    EXPECT_EQ(bare.GetTextBounds(), Rect());
    bare.SetText("AA");
    EXPECT_EQ(bare.GetTextBounds(), Rect());  // nothing to measure without a font
}

TEST_F(Labels, TextAndFontChangesRefreshTheZoneButScalingDoesNot) {
    MakeFont();
    TextLabel label;
    label.SetAlign(0);
    label.SetPos(100, 50);
    label.SetInputZone(InputZoneFlags::LEFT_UP, nullptr, 0);
    label.SetFont(font.get());
    label.SetText("A");
    ASSERT_NE(label.Zone().zone, nullptr);
    EXPECT_EQ(label.Zone().zone->width, 10);
    label.SetText("AB");
    EXPECT_EQ(label.Zone().zone->width, 20);
    label.SetScale(2.0f, 2.0f);
    EXPECT_EQ(label.GetTextBounds(), Rect(0, 0, 39, 31));
    EXPECT_EQ(label.Zone().zone->width, 20);  // until the next refreshing change
    label.SetAlign(0);                        // unchanged: still no refresh
    EXPECT_EQ(label.Zone().zone->width, 20);
    label.SetText("AB");  // the same text refreshes all the same
    EXPECT_EQ(label.Zone().zone->width, 40);
}

TEST_F(Labels, CaretCountsFivePixelsForASpaceAndRejectsIndicesOutsideTheText) {
    MakeFont();
    TextLabel label;
    label.SetAlign(0);
    label.SetFont(font.get());
    label.SetText("A B");
    label.SetPos(100, 50);
    EXPECT_EQ(label.getPos(0).left, 97);
    EXPECT_EQ(label.getPos(0).top, 50);
    EXPECT_EQ(label.getPos(3).left, 100 + 22);
    EXPECT_EQ(label.GetTextBounds().GetWidth(), 20);
    try {
        label.getPos(4);
        ADD_FAILURE() << "getPos past the end did not throw";
    } catch (const char* text) {
        EXPECT_STREQ(text, "Error: getPos in TextLabel");
    }
    EXPECT_THROW(label.getPos(-1), const char*);
    label.SetScale(2.0f, 1.0f);
    EXPECT_EQ(label.getPos(2).left, 100 + 20 + 10 - 3);
}

TEST_F(Labels, DrawingPlacesEachGlyphAtItsAdvanceWithTheLabelsProperties) {
    MakeFont();
    TextLabel label;
    EXPECT_TRUE(DrawFrame({&label}).empty());  // no font: nothing
    label.SetFont(font.get());
    label.SetText("A B\xC8");
    label.SetAlign(0);
    label.SetPos(100, 50);
    label.SetColor(10, 20, 30);
    label.SetAlpha(128);
    std::vector<Vertex> v = Vertices(DrawFrame({&label}));
    ASSERT_EQ(v.size(), 3u * 6);  // the space draws nothing
    const float left[] = {100, 110, 120};
    const int widths[] = {10, 10, 7};
    for (int g = 0; g < 3; ++g) {
        // Triangles 0, 1, 2 and 2, 3, 0: index 0 is the top-left corner, 2 the bottom-right.
        EXPECT_FLOAT_EQ(v[g * 6].x, left[g]);
        EXPECT_FLOAT_EQ(v[g * 6].y, 50);
        EXPECT_FLOAT_EQ(v[g * 6 + 2].x, left[g] + widths[g]);
        EXPECT_FLOAT_EQ(v[g * 6 + 2].y, 50 + CELL_H);
        EXPECT_EQ(v[g * 6].color, 0x800A141Eu);
    }
    // Centred: the glyphs start half the width to the left and half the height up.
    label.SetAlign(2);
    v = Vertices(DrawFrame({&label}));
    EXPECT_FLOAT_EQ(v[0].x, 100 - 27 / 2);
    EXPECT_FLOAT_EQ(v[0].y, 50 - 16 / 2);
}

TEST_F(Labels, RotatedGlyphsTurnAboutOneCentreOfTheLabel) {
    MakeFont();
    TextLabel label;
    label.SetFont(font.get());
    label.SetText("ABA");
    label.SetPos(200, 100);
    label.SetScale(2.0f, 1.5f);
    label.SetRotationCenter(7.0f, 4.0f);
    const std::vector<Vertex> flat = Vertices(DrawFrame({&label}));
    const float angle = 0.6f;
    label.SetAngle(angle);
    const std::vector<Vertex> turned = Vertices(DrawFrame({&label}));
    ASSERT_EQ(flat.size(), turned.size());
    ASSERT_EQ(flat.size(), 18u);
    // The pivot: the rotation centre (scaled) from the label's position, whatever the glyph's
    // place and the alignment (here centred, so the glyphs start above and left of it).
    const float px = 200 + 7.0f * 2.0f, py = 100 + 4.0f * 1.5f;
    EXPECT_LT(flat[0].x, 200);
    EXPECT_LT(flat[0].y, 100);
    const float c = std::cos(-angle), s = std::sin(-angle);
    for (size_t i = 0; i < flat.size(); ++i) {
        float dx = flat[i].x - px, dy = flat[i].y - py;
        EXPECT_NEAR(turned[i].x, px + dx * c - dy * s, 1e-3) << i;
        EXPECT_NEAR(turned[i].y, py + dx * s + dy * c, 1e-3) << i;
    }
    EXPECT_FLOAT_EQ(label.GetProperties().centerX, 7.0f);  // the centre is restored after drawing
    EXPECT_FLOAT_EQ(label.GetProperties().centerY, 4.0f);
}

TEST_F(Labels, PreRenderedLabelsCopyTheirGlyphsIntoOwnNumberedPacks) {
    // No spare row below the grid: the bottom row's glyphs must still be copied whole.
    MakeFont(false, "tight");
    auto pixel = [](const std::string& name, int x, int y) {
        TextureEntry* e = Gfx_GetTextureBank()->FindEntry(name);
        D3DLOCKED_RECT locked{};
        if (!e || FAILED(e->texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY))) return 0xDEADBEEFu;
        uint32_t p = static_cast<const uint32_t*>(locked.pBits)[size_t(y) * (locked.Pitch / 4) + x];
        e->texture->UnlockRect(0);
        return p;
    };
    std::string first, second;
    {
        TextLabelEx ab(font.get(), "AB\xE6");
        ASSERT_NE(ab.GetOwnPck(), nullptr);
        first = ab.GetOwnPck()->GetName();
        EXPECT_EQ(first, "./pic//TextLabel1.png");
        EXPECT_EQ(ab.GetOwnPck()->Frame(0), (PckFrame{0, 0, 26, CELL_H + 1}));
        EXPECT_EQ(ab.GetPck(), ab.GetOwnPck());
        EXPECT_EQ(pixel(first, 3, 5), 0xFFFF0000u);
        EXPECT_EQ(pixel(first, 13, 5), 0xFF0000FFu);
        EXPECT_EQ(pixel(first, 22, CELL_H - 1), 0xFF00FF00u);  // from the bottom grid row
        EXPECT_EQ(pixel(first, 4, 5), 0u);                      // transparent pixels are not copied
        EXPECT_EQ(pixel(first, 0, CELL_H - 1), PAD);

        ab.SetPos(40, 30);
        std::vector<Vertex> v = Vertices(DrawFrame({&ab}));
        ASSERT_EQ(v.size(), 6u);
        EXPECT_FLOAT_EQ(v[0].x, 40);
        EXPECT_FLOAT_EQ(v[2].x, 40 + 26);
        EXPECT_FLOAT_EQ(v[2].y, 30 + CELL_H + 1);

        // A zone makes the destructor look at the bounds one last time.
        ab.SetInputZone(InputZoneFlags::LEFT_UP, nullptr, 0);
        TextLabelEx next(font.get(), "A");
        second = next.GetOwnPck()->GetName();
    }
    EXPECT_EQ(second, "./pic//TextLabel2.png");
    // Each label's texture leaves the bank with it.
    EXPECT_EQ(Gfx_GetTextureBank()->FindEntry(first), nullptr);
    EXPECT_EQ(Gfx_GetTextureBank()->FindEntry(second), nullptr);

    TextLabelEx none(nullptr, "AB");
    EXPECT_EQ(none.GetOwnPck(), nullptr);
    EXPECT_EQ(none.GetBounds(), Rect());
    EXPECT_TRUE(DrawFrame({&none}).empty());
}
