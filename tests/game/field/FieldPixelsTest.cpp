// The field on real pixels (offscreen GL): balls over their plates, a hole, the special ball,
// the half-size ball of a smaller scale factor, and the thrower's row markers.

#include "BallFixture.h"
#include "engine/scene/Pck.h"
#include "game/field/FieldCloud.h"
#include "game/field/FieldGrid.h"
#include "game/field/PlatformShoot.h"
#include "game/pictures/Pictures.h"
#include "platform/gfx/ImageCodec.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

int Channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xff); }

bool Near(uint32_t a, uint32_t b, int tolerance = 12) {
    for (int shift : {16, 8, 0})
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) return false;
    return true;
}

// A picture's pixel blended over what lies beneath.
uint32_t Over(uint32_t top, uint32_t beneath) {
    const int a = Channel(top, 24);
    uint32_t out = 0xff000000u;
    for (int shift : {16, 8, 0}) {
        const int c = (Channel(top, shift) * a + Channel(beneath, shift) * (255 - a) + 127) / 255;
        out |= static_cast<uint32_t>(c) << shift;
    }
    return out;
}

// A frame of a pack as read from its image file.
struct Picture {
    platform::gfx::DecodedImage image;
    int fx = 0, fy = 0, w = 0, h = 0;

    explicit Picture(Pck* pck, int frame = 0) {
        if (!pck) return;
        std::ifstream in(pck->GetName(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.empty() || !platform::gfx::DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                                         pck->GetName(), image))
            return;
        fx = pck->GetFrameX(frame);
        fy = pck->GetFrameY(frame);
        w = pck->GetFrameWidth(frame);
        h = pck->GetFrameHeight(frame);
    }
    bool Ok() const { return w > 0 && !image.pixels.empty(); }
    uint32_t At(int col, int row) const {
        return image.pixels[static_cast<size_t>(fy + row) * image.width + static_cast<size_t>(fx + col)];
    }
    bool Opaque(int col, int row) const { return Channel(At(col, row), 24) >= 250; }
    // Columns from the first to the last one with a visible pixel.
    int VisibleWidth() const {
        int first = w, last = -1;
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
                if (Channel(At(col, row), 24) > 16) {
                    first = std::min(first, col);
                    last = std::max(last, col);
                }
        return last - first + 1;
    }
};

class FieldPixels : public test::BallFixture {
protected:
    FieldPixels() : BallFixture(test::GameRig::Device::Gl) {}
    void SetUp() override {
        BallFixture::SetUp();
        Profile::Instance().LevelDesc.rows = 3;
    }
    FieldGrid& Grid() { return host->Grid(); }
    // Columns of lit pixels (differing from the background) in a row of the capture.
    int LitWidth(int y, int x0, int x1, uint32_t background) const {
        int first = -1, last = -1;
        for (int x = x0; x <= x1; ++x)
            if (!Near(rig.Pixel(x, y), background, 8)) {
                if (first < 0) first = x;
                last = x;
            }
        return first < 0 ? 0 : last - first + 1;
    }
};

TEST_F(FieldPixels, BallsPlatesHolesAndMarkers) {
    // Row 0: a ball on a plain board, one on a cover, a hole, the special ball.
    struct Cell {
        int column, colour, plate;
    };
    const Cell cells[] = {{0, 1, 1}, {1, 2, 3}, {2, BALL_EMPTY, 0}, {3, BALL_SPECIAL, 1}};
    for (const Cell& c : cells) Grid().PlaceBall(CellPos(0, c.column), c.colour, 0, c.plate);
    auto* shooter = new PlatformShoot;
    shooter->Init();
    rig.Frames(24);
    ASSERT_TRUE(rig.Capture());
    rig.SaveCapture("field_pixels");
    const uint32_t background = rig.Pixel(600, 500);  // nothing is drawn there
    const int half = CellHalf();

    for (const Cell& c : cells) {
        SCOPED_TRACE(c.column);
        const int x = CellScreenX(c.column), y = CellScreenY(0);
        if (c.colour == BALL_EMPTY) {
            // The hole: no plate, no ball.
            for (int d : {2, half, 2 * half - 3}) EXPECT_TRUE(Near(rig.Pixel(x + d, y + d), background, 4)) << d;
            continue;
        }
        Pck* ballPck = GetPicFieldObject(FieldObject::ColorVariant(c.colour));
        const Picture ball(ballPck);
        ASSERT_TRUE(ball.Ok());
        ASSERT_TRUE(ball.Opaque(half, half));
        EXPECT_TRUE(Near(rig.Pixel(x + half, y + half), ball.At(half, half)))
            << std::hex << rig.Pixel(x + half, y + half) << " vs " << ball.At(half, half);
        rig.ExpectPictureAt(ballPck, 0, x, y);
        // The corner of the cell shows the plate beneath the round ball; the plate's own corner
        // is rounded, so 2 px inside it the background still shows through, and the pixels
        // around it are the plate blended over the background.
        const Picture plate(FieldCloud::PlatePicture(c.plate));
        ASSERT_TRUE(plate.Ok());
        int compared = 0, misses = 0;
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                if (Channel(ball.At(col, row), 24) >= 8) continue;
                ++compared;
                const uint32_t want = Over(plate.At(col, row), background);
                if (!Near(rig.Pixel(x + col, y + row), want, 16)) {
                    ++misses;
                    ADD_FAILURE() << "corner (" << col << ", " << row << "): " << std::hex << rig.Pixel(x + col, y + row)
                                  << " vs " << want;
                }
            }
        EXPECT_GT(compared, 32);
        EXPECT_EQ(misses, 0);
        EXPECT_TRUE(Near(rig.Pixel(x + 2, y + 2), Over(plate.At(2, 2), background)));
        EXPECT_TRUE(Near(rig.Pixel(x + 7, y + 7), plate.At(7, 7)));
    }
    // The two plates differ where the cover shows, so each cell has its own.
    EXPECT_NE(FieldCloud::PlatePicture(1), FieldCloud::PlatePicture(3));

    // The row markers stand at x 699.
    for (int i : {0, 4, 8}) rig.ExpectPictureAt(GetPicZel(), 0, 699, 77 + 50 * i);
    shooter->Kill();
}

TEST_F(FieldPixels, HalfScaleDrawsTheBallAtHalfSize) {
    const Picture ball(GetPicFieldObject(FieldObject::ColorVariant(2)));
    ASSERT_TRUE(ball.Ok());
    int width[2] = {0, 0};
    const int scales[2] = {64, 32};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(scales[i]);
        Grid().Clear();
        rig.Frames(1);
        Profile::Instance().LevelDesc.scalefactor = scales[i];
        // No plate: the ball alone on the background.
        Grid().PlaceBall(CellPos(1, 1), 2, 0, 0);
        rig.Frames(24);
        ASSERT_TRUE(rig.Capture());
        const uint32_t background = rig.Pixel(600, 500);
        const int x = CellScreenX(1), y = CellScreenY(1), half = CellHalf();
        EXPECT_TRUE(Near(rig.Pixel(x + half, y + half), ball.At(32, 32)));
        width[i] = LitWidth(y + half, x - 8, x + 72, background);
    }
    EXPECT_NEAR(width[0], ball.VisibleWidth(), 2);
    EXPECT_NEAR(width[1], ball.VisibleWidth() / 2, 2);
}

}  // namespace
