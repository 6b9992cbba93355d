// Picture packs (file choice, grids, frame tables, trimming) and the pack and group sprites,
// on the null device.
#include "engine/render/Gfx.h"
#include "engine/render/Picture.h"
#include "engine/render/TextureBank.h"
#include "engine/scene/GroupSprite.h"
#include "engine/scene/Pck.h"
#include "engine/scene/PckSprite.h"
#include "platform/gfx/GfxDriver.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace platform::gfx;

namespace {

class Packs : public ::testing::Test {
protected:
    void SetUp() override {
        SelectDriver(Driver::Null);
        ClearFaults();
        ASSERT_TRUE(Gfx_Initialise());
        std::filesystem::create_directories(folder / "pic");
        // The pack adds its own slash after the folder, which is why the expected names contain
        // "./pic//".
        Pck::SetPicturesFolder("./pic/");
    }
    void TearDown() override {
        // Textures go back while the device still exists; Gfx_Shutdown comes after.
        Gfx_GetTextureBank()->ReleaseAll();
        Gfx_Shutdown();
    }
    // An image file with the given pixels (ARGB), written as PNG.
    void Image(const std::string& file, int w, int h, const std::vector<uint32_t>& pixels = {}) {
        // Without pixels the image is filled with opaque grey, for tests where only the size
        // matters.
        std::vector<uint32_t> px = pixels.empty() ? std::vector<uint32_t>(size_t(w) * h, 0xFF808080u) : pixels;
        ASSERT_TRUE(WritePng(folder / ("pic/" + file), px.data(), w, h));
    }
    test::TempFolder folder;
    test::MessageBoxCatcher boxes;
};

// Copies the frames out through the public accessors so that a whole table can be compared at
// once.
std::vector<PckFrame> Frames(const Pck& p) {
    std::vector<PckFrame> out;
    for (int i = 0; i < p.GetFrameCount(); ++i) out.push_back(p.Frame(i));
    return out;
}

}  // namespace

TEST_F(Packs, DdsIsPreferredAndMissingPicturesKeepTheirFrameCount) {
    // The PNG is 8 x 8 and the DDS 4 x 4, so an image width of 4 tells which of the two was
    // loaded.
    Image("both.png", 8, 8);
    // A DDS of 4 x 4 uncompressed ARGB.
    std::string dds(128, '\0');
    // Writes the value lowest byte first, as the DDS format stores it, whatever the byte order of
    // the machine. Offsets count from the start of the file, including the 4-byte signature.
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) dds[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    dds.replace(0, 4, "DDS ");
    put(4, 124);
    put(12, 4);
    put(16, 4);
    put(76, 32);
    put(80, 0x41);
    put(88, 32);
    put(92, 0xFF0000);
    put(96, 0xFF00);
    put(100, 0xFF);
    put(104, 0xFF000000u);
    // 4 x 4 pixels of 4 bytes each make 64 bytes of image data after the 128 bytes of signature
    // and header.
    dds += std::string(64, '\x7f');
    folder.Write("pic/both.dds", dds);
    Pck both("both", false, 1, 1);
    EXPECT_EQ(both.GetName(), "./pic//both.dds");
    EXPECT_EQ(both.GetImageWidth(), 4u);

    Pck missing("nothing", false, 5, 3);
    // When no file is found the name ends up with the .tga ending. The five frames exist but are
    // all zero, so a frame's rectangle shrinks to the point it is drawn at.
    EXPECT_EQ(missing.GetName(), "./pic//nothing.tga");
    EXPECT_EQ(Frames(missing), std::vector<PckFrame>(5));
    EXPECT_EQ(missing.GetFrameRect(0, 3, 4, nullptr), Rect(3, 4, 3, 4));
}

TEST_F(Packs, GridSplits) {
    struct Case {
        int w, h, count, perRow;
        std::vector<PckFrame> expected;
    };
    // The column count is the smaller of count and perRow, the row count is count / perRow rounded
    // up, and cell sizes are whole divisions. For 200 x 60 with 3 frames that is 200 / 3 = 66,
    // leaving 2 columns of pixels unused. Seven frames at 3 per row need 3 rows, so a 30 x 30
    // image gives 10 x 10 cells.
    const Case cases[] = {
        {200, 60, 3, 15, {{0, 0, 66, 60}, {66, 0, 66, 60}, {132, 0, 66, 60}}},
        {75, 75, 9, 3, {{0, 0, 25, 25}, {25, 0, 25, 25}, {50, 0, 25, 25}, {0, 25, 25, 25}, {25, 25, 25, 25},
                        {50, 25, 25, 25}, {0, 50, 25, 25}, {25, 50, 25, 25}, {50, 50, 25, 25}}},
        {100, 10, 10, 15, {{0, 0, 10, 10}, {10, 0, 10, 10}, {20, 0, 10, 10}, {30, 0, 10, 10}, {40, 0, 10, 10},
                           {50, 0, 10, 10}, {60, 0, 10, 10}, {70, 0, 10, 10}, {80, 0, 10, 10}, {90, 0, 10, 10}}},
        {30, 30, 7, 3, {{0, 0, 10, 10}, {10, 0, 10, 10}, {20, 0, 10, 10}, {0, 10, 10, 10}, {10, 10, 10, 10},
                        {20, 10, 10, 10}, {0, 20, 10, 10}}},
        // No frames per row: every frame in one row, without dividing by zero.
        {40, 10, 4, 0, {{0, 0, 10, 10}, {10, 0, 10, 10}, {20, 0, 10, 10}, {30, 0, 10, 10}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case needs a name of its own, because the bank would answer a repeated name with
        // the texture loaded first.
        std::string name = "grid" + std::to_string(n++);
        Image(name + ".png", c.w, c.h);
        Pck p(name, false, c.count, c.perRow);
        EXPECT_EQ(Frames(p), c.expected) << name;
    }
    Image("font.png", 512, 512);
    Pck font("font", false, 256, 32);
    // 512 / 32 = 16 wide and 512 / 8 rows = 64 high. Frame 65 is row 2, column 1, which puts it at
    // (16, 128).
    EXPECT_EQ(font.Frame(65), (PckFrame{16, 128, 16, 64}));
}

TEST_F(Packs, FrameTablesSkipStrayWordsClampToTheImageAndPadToTheCount) {
    Image("m.png", 64, 32);
    folder.Write("pic/m.map", "texture 1 2 3 4\nstray\ttexture 5 6 7 8\n texture 60 30 10 10 texture 70 0 4 4");
    Pck p("m", false, 6, 3);
    // The image is 64 x 32, so the frame at (60, 30) is cut to 4 x 2, and the one starting at 70,
    // past the right edge, becomes all zero. Two empty frames then fill the table up to the
    // requested 6.
    std::vector<PckFrame> expected{{1, 2, 3, 4}, {5, 6, 7, 8}, {60, 30, 4, 2}, {0, 0, 0, 0}, {}, {}};
    EXPECT_EQ(Frames(p), expected);

    std::vector<PckFrame> frames;
    int bad = 0;
    // Parsing stops at the first bad number: the frame before it is kept, the broken one is
    // dropped and the valid one after it is not read.
    EXPECT_FALSE(Pck::ParseMap("texture 1 2 3 4 texture 5 6 x 8 texture 9 9 9 9", frames, &bad));
    EXPECT_EQ(frames, (std::vector<PckFrame>{{1, 2, 3, 4}}));
    frames.clear();
    // ParseMap is not told the image size, so it does not clamp; the pack does that when it loads
    // a table.
    EXPECT_TRUE(Pck::ParseMap("texture 0 0 64 32 texture 64 0 64 32", frames, &bad));
    EXPECT_EQ(frames.size(), 2u);
    frames.clear();
    // A number too large to hold counts as bad, and the third argument may be left out.
    EXPECT_FALSE(Pck::ParseMap("texture 1 2 3 99999999999999999999", frames));
    EXPECT_TRUE(frames.empty());
}

TEST_F(Packs, FrameRectsAndOutOfRangeFrames) {
    Image("r.png", 16, 16);
    Pck p("r", false, 1, 1);
    // The right and bottom edges are position plus size: 100 + 16 and 50 + 16. With the scales
    // below they become 100 + 24 and 50 + 8.
    EXPECT_EQ(p.GetFrameRect(0, 100, 50, nullptr), Rect(100, 50, 116, 66));
    SpriteProperties props;
    props.scaleX = 1.5f;
    props.scaleY = 0.5f;
    EXPECT_EQ(p.GetFrameRect(0, 100, 50, &props), Rect(100, 50, 124, 58));
    // Frames added by hand are not clamped: 3000 stays although the image is 16 wide.
    p.AddFrame(0, 0, 3000, 10);
    EXPECT_EQ(p.GetFrameWidth(1), 3000);
    EXPECT_EQ(p.GetFrameWidth(7), 0);
    EXPECT_EQ(p.GetFrameWidth(-1), 0);
}

TEST_F(Packs, TrimmedGlyphsKeepTheWidestRowAndEmptyOnesGetWidthZero) {
    // Two glyphs of 8 x 2 in one row: glyph 1 has rows spanning columns 2..5 and 0..3.
    std::vector<uint32_t> px(16 * 2, 0);
    for (int x = 2; x <= 5; ++x) px[8 + x] = 0xFF0000FFu;
    // An alpha of 1 is enough for a pixel to count as part of the glyph.
    for (int x = 0; x <= 3; ++x) px[16 + 8 + x] = 0x01FFFFFFu;
    Image("glyphs.png", 16, 2, px);
    Pck p("glyphs", false, 2, 32);
    Pck q("glyphs", false, 3, 32);  // a name loaded twice: the size comes from the bank
    EXPECT_EQ(q.GetImageWidth(), 16u);
    p.AddFrame(0, 0, 8, 2);  // frame 2: fully transparent
    p.TrimGlyphs();
    // Both rows are 4 wide and the first one wins, so the frame moves from column 8 to 8 + 2 = 10.
    // The height is not trimmed.
    EXPECT_EQ(p.Frame(1), (PckFrame{10, 0, 4, 2}));
    EXPECT_EQ(p.Frame(2).w, 0);
    // Frame 0 covers the same transparent pixels as frame 2, yet TrimGlyphs leaves it at full
    // width.
    EXPECT_EQ(p.Frame(0), (PckFrame{0, 0, 8, 2}));
}

TEST_F(Packs, BlankPacksAndPacksWithoutFramesAreSafe) {
    auto blank = Pck::CreateBlank("TextLabel1", 30, 12);
    EXPECT_EQ(blank->GetName(), "./pic//TextLabel1.png");
    // A blank pack has a single frame covering the whole texture.
    EXPECT_EQ(Frames(*blank), (std::vector<PckFrame>{{0, 0, 30, 12}}));
    ASSERT_NE(Gfx_GetTextureBank()->FindEntry(blank->GetName()), nullptr);
    blank->ReleaseTexture();
    EXPECT_EQ(Gfx_GetTextureBank()->FindEntry(blank->GetName()), nullptr);
    // A width of 0 makes no texture, but the caller still gets a pack, with one frame of width 0.
    auto failed = Pck::CreateBlank("zero", 0, 5);
    EXPECT_EQ(Frames(*failed), (std::vector<PckFrame>{{0, 0, 0, 0}}));

    Image("none.png", 4, 4);
    Pck empty("none", false, 0, 3);
    EXPECT_EQ(empty.GetFrameCount(), 0);
    PckSprite s;
    // Frame 0 does not exist in this pack, so bounds, drawing and trimming all have to cope with
    // an index past the end.
    s.SetPck(&empty, 0);
    EXPECT_EQ(s.GetBounds(), Rect(0, 0, 0, 0));
    Gfx_ClearScreen(0);
    ASSERT_TRUE(Gfx_BeginScene());
    s.Draw(Rect(0, 0, 799, 599));
    empty.TrimGlyphs();
    Gfx_PresentScene();
    EXPECT_TRUE(Recorded().draws.empty());
}

TEST_F(Packs, PckSpriteTakesItsBoxFromFrameZeroAndItsBoundsFromTheShownFrame) {
    Image("two.png", 30, 10);
    folder.Write("pic/two.map", "texture 0 0 10 10 texture 10 0 20 5");
    Pck p("two", false, 2, 2);
    PckSprite s;
    EXPECT_EQ(s.GetBounds(), Rect());
    s.SetPos(100, 50);
    // Position and zone are set before the pack, so SetPck itself has to bring the zone up to
    // date.
    s.SetInputZone(InputZoneFlags::LEFT_UP, nullptr, 0);
    s.SetPck(&p, 1);
    EXPECT_EQ(s.GetWidth(), 10);
    EXPECT_EQ(s.GetHeight(), 10);
    EXPECT_EQ(s.GetBounds(), Rect(100, 50, 120, 55));
    // The zone follows the shown frame, not frame zero, and counts both edges: 100 to 120 is 21
    // columns.
    EXPECT_EQ(s.Zone().zone->width, 21);
    Gfx_ClearScreen(0);
    ASSERT_TRUE(Gfx_BeginScene());
    s.Draw(Rect(0, 0, 799, 599));
    Gfx_PresentScene();
    ASSERT_EQ(Recorded().draws.size(), 1u);
    const auto& v = Recorded().draws[0].vertices;
    ASSERT_EQ(v.size(), 6u);
    EXPECT_FLOAT_EQ(v[0].x, 100);
    // Frame 1 starts at column 10 of a 30 wide image; its 5 rows out of 10 give the 0.5 below.
    EXPECT_FLOAT_EQ(v[0].u, 10.0f / 30.0f);
    EXPECT_FLOAT_EQ(v[2].x, 120);
    EXPECT_FLOAT_EQ(v[2].v, 0.5f);
}

TEST_F(Packs, SettingTheSamePackAndFrameAgainRefreshesNothing) {
    Image("one.png", 8, 8);
    Pck p("one", false, 2, 2);
    // Counts the virtual Refresh calls and still runs the real one, so the sprite behaves as
    // usual.
    struct Counting : PckSprite {
        void Refresh(bool done) override {
            ++refreshes;
            PckSprite::Refresh(done);
        }
        int refreshes = 0;
    } s;
    s.SetPck(&p, 0);
    // One real change calls Refresh twice, so changing only the frame below adds two more.
    EXPECT_EQ(s.refreshes, 2);
    s.SetPck(&p, 0);
    EXPECT_EQ(s.refreshes, 2);
    s.SetPck(&p, 1);
    EXPECT_EQ(s.refreshes, 4);
    s.SetPck(nullptr, 1);
    EXPECT_EQ(s.GetWidth(), 0);
    EXPECT_EQ(s.GetBounds(), Rect());
}

TEST(GroupSprites, ChildrenFollowMovesScalesAndRotationCentres) {
    GroupSprite g(40, 30);
    g.SetPos(100, 50);
    struct Child : Sprite {
        void Draw(Rect) override { ++draws; }
        Rect GetBounds() override { return Rect(); }
        int draws = 0;
    } child, other;
    g.AddChild(&child, 10, 20);
    g.AddChild(&other, -4, 0);
    EXPECT_EQ(child.GetX(), 110);
    g.SetPos(200, 80);
    EXPECT_EQ(child.GetX(), 210);
    EXPECT_EQ(child.GetY(), 100);
    g.SetScale(2.0f, 2.0f);
    // The offsets grow with the scale: 200 + 10 x 2 and 80 + 20 x 2.
    EXPECT_EQ(child.GetX(), 220);
    EXPECT_EQ(child.GetY(), 120);
    EXPECT_FLOAT_EQ(child.GetProperties().scaleX, 2.0f);
    g.SetCenteredScaling(true);
    g.SetScale(2.0f, 2.0f);
    // At scale 2 the 40 x 30 box grows by 40 x 30, and centring moves everything back by half of
    // that: 220 - 20 = 200 and 120 - 15 = 105.
    EXPECT_EQ(child.GetX(), 200);
    EXPECT_EQ(child.GetY(), 105);
    // The group has already worked the centring into the child's position; with the flag set, the
    // child would shift a second time.
    EXPECT_FALSE(child.GetProperties().centeredScaling);

    g.SetRotationCenter(20, 15);
    // The centre is given relative to the group, so each child gets it minus its own unscaled
    // offset: 20 - 10, 15 - 20, and 20 + 4 for the other child.
    EXPECT_FLOAT_EQ(child.GetProperties().centerX, 10);
    EXPECT_FLOAT_EQ(child.GetProperties().centerY, -5);
    EXPECT_FLOAT_EQ(other.GetProperties().centerX, 24);
    // Moves the centre away first, so the values below can only come from CenterRotation, which
    // uses half the group's size, (20, 15).
    g.SetRotationCenter(0, 0);
    g.CenterRotation();
    EXPECT_FLOAT_EQ(child.GetProperties().centerX, 10);
    EXPECT_FLOAT_EQ(child.GetProperties().centerY, -5);

    g.SetAlpha(40);
    g.SetColor(1, 2, 3);
    g.SetAngle(0.5f);
    g.SetVisible(false);
    EXPECT_EQ(child.GetProperties().a, 40);
    EXPECT_EQ(child.GetProperties().b, 3);
    EXPECT_FLOAT_EQ(child.GetProperties().angle, 0.5f);
    EXPECT_FALSE(child.IsVisible());
    g.Draw(Rect(0, 0, 799, 599));
    // The group's Draw calls its children even though they were just hidden; it does not test
    // visibility itself.
    EXPECT_EQ(child.draws, 1);
    EXPECT_EQ(g.GetBounds(), Rect());

    g.SetChildOffset(&child, 0, 0);
    // The new offset is applied without scale or centring, 200 + 0; with them the result would be
    // 180.
    EXPECT_EQ(child.GetX(), 200);
    g.SetPosF(300.0f, 300.0f);  // the float move is the base's alone
    EXPECT_EQ(child.GetX(), 200);
    g.SetLayer(500);
    // Unlike colour, angle and visibility, the layer is not passed on to children.
    EXPECT_EQ(child.GetLayer(), 0);
    g.ClearChildren();
    g.SetPos(0, 0);
    // Once cleared, the child is no longer moved and stays at its last position.
    EXPECT_EQ(child.GetX(), 200);
}

TEST(GroupSprites, AddChildIgnoresTheGroupsScale) {
    GroupSprite g(10, 10);
    g.SetPos(5, 5);
    g.SetScale(2.0f, 2.0f);
    struct Child : Sprite {
        void Draw(Rect) override {}
        Rect GetBounds() override { return Rect(); }
    } c;
    g.AddChild(&c, 10, 20);
    // 5 + 10 and 5 + 20; applying the scale of 2 would give 25 and 45 instead.
    EXPECT_EQ(c.GetX(), 15);
    EXPECT_EQ(c.GetY(), 25);
}
