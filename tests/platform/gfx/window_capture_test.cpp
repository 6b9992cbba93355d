// What the window shows of the 800 x 600 back buffer when the window is another size, as in
// full screen: the picture scaled to the window's height or width with its shape kept, centred
// between black bars, read through the input script's `capture window FILE`, on the GL device
// over SDL's offscreen driver (whose surface keeps the size the window was made with).
#include "TestSupport.h"
#include "engine/app/Application.h"
#include "engine/render/Gfx.h"
#include "engine/render/Picture.h"
#include "engine/render/TextureBank.h"
#include "platform/gfx/GfxDriver.h"
#include "platform/gfx/ImageCodec.h"
#include "platform/win/FrameCapture.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

using namespace platform::gfx;

namespace {

// Flat blocks of 100 x 100 in colours of their own, so a scaled and filtered picture can still
// be compared at the middle of each block.
uint32_t BlockColour(int bx, int by) {
    return 0xFF000000u | (static_cast<uint32_t>(40 + 25 * bx) << 16) | (static_cast<uint32_t>(30 + 35 * by) << 8) |
           static_cast<uint32_t>((bx * 7 + by * 13) % 16 * 15);
}

bool Near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

DecodedImage ReadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DecodedImage image;
    EXPECT_TRUE(DecodePng(bytes.data(), bytes.size(), image)) << path;
    return image;
}

struct WindowCase {
    int width, height;
    // where the 800 x 600 picture lands
    int x, y, w, h;
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class WindowCapture : public ::testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override {
        SelectDriver(Driver::Gl);
        ClearFaults();
        std::filesystem::create_directories(folder / "pic");
        std::vector<uint32_t> blocks(800 * 600);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) blocks[static_cast<size_t>(y) * 800 + x] = BlockColour(x / 100, y / 100);
        ASSERT_TRUE(WritePng(folder / "pic/blocks.png", blocks.data(), 800, 600));
        app.window = test::MakeDeviceWindow("window capture test", GetParam().width, GetParam().height);
        ASSERT_NE(app.window, nullptr);
        ASSERT_TRUE(Gfx_Initialise()) << "no GL device on the offscreen driver";
        int w = 0, h = 0;
        ASSERT_TRUE(Gfx_LoadTexture("./pic/blocks.png", &w, &h, false, false));
    }
    void TearDown() override {
        Gfx_GetTextureBank()->ReleaseAll();
        Gfx_Shutdown();
        if (app.window) DestroyWindow(app.window);
        CurrentApplication = nullptr;
    }
    void Draw() {
        ASSERT_TRUE(Gfx_ClearScreen(0));
        ASSERT_TRUE(Gfx_BeginScene());
        Gfx_DrawPicture(0, 0, "./pic/blocks.png", 0, 0, 800, 600, nullptr);
        Gfx_PresentScene();
    }

    test::TempFolder folder;
    test::MessageBoxCatcher boxes;
    Application app{nullptr, nullptr, nullptr, nullptr, nullptr};
};

TEST_P(WindowCapture, ShowsThePictureScaledBetweenBlackBars) {
    const WindowCase& c = GetParam();
    Draw();
    // The second frame is the same as the first: the window is shown again for the capture.
    const std::string window = folder / "window.png", back = folder / "back.png";
    platform::RequestFrameCapture(window, platform::CaptureOf::Window);
    platform::RequestFrameCapture(back);
    Draw();
    const DecodedImage shown = ReadPng(window), buffer = ReadPng(back);
    ASSERT_EQ(buffer.width, 800u);
    ASSERT_EQ(shown.width, static_cast<uint32_t>(c.width));
    ASSERT_EQ(shown.height, static_cast<uint32_t>(c.height));
    auto at = [&](int x, int y) { return shown.pixels[static_cast<size_t>(y) * shown.width + x]; };

    // Each block's middle is where the scale puts it.
    for (int by = 0; by < 6; ++by)
        for (int bx = 0; bx < 8; ++bx) {
            const int x = c.x + (bx * 100 + 50) * c.w / 800, y = c.y + (by * 100 + 50) * c.h / 600;
            EXPECT_TRUE(Near(at(x, y), BlockColour(bx, by), 3)) << "block " << bx << ", " << by << " at " << x << ", " << y;
        }
    // The picture's edges are where the box says, and outside it the bars are black.
    const int midY = c.y + 350 * c.h / 600, midX = c.x + 450 * c.w / 800;  // the middles of blocks 3 and 4
    EXPECT_TRUE(Near(at(c.x + 1, midY), BlockColour(0, 3), 3));
    EXPECT_TRUE(Near(at(c.x + c.w - 2, midY), BlockColour(7, 3), 3));
    EXPECT_TRUE(Near(at(midX, c.y + 1), BlockColour(4, 0), 3));
    EXPECT_TRUE(Near(at(midX, c.y + c.h - 2), BlockColour(4, 5), 3));
    if (c.x > 0) {
        EXPECT_TRUE(Near(at(c.x - 2, midY), 0xFF000000u, 0));
        EXPECT_TRUE(Near(at(c.x + c.w + 1, midY), 0xFF000000u, 0));
        EXPECT_TRUE(Near(at(0, 0), 0xFF000000u, 0));
    }
    if (c.y > 0) {
        EXPECT_TRUE(Near(at(midX, c.y - 2), 0xFF000000u, 0));
        EXPECT_TRUE(Near(at(midX, c.y + c.h + 1), 0xFF000000u, 0));
    }
    // The back buffer itself stays the game's own picture.
    EXPECT_TRUE(Near(buffer.pixels[250 * 800 + 150], BlockColour(1, 2), 0));
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowCapture,
                         ::testing::Values(WindowCase{800, 600, 0, 0, 800, 600},       // the window itself
                                           WindowCase{1280, 720, 160, 0, 960, 720},    // wide: bars left and right
                                           WindowCase{1024, 768, 0, 0, 1024, 768},     // 4:3, scaled, no bars
                                           WindowCase{800, 800, 0, 100, 800, 600}),    // tall: bars above and below
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
