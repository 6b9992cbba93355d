// Redrawing only what changed, on the GL device over SDL's offscreen driver: a scene with an
// unchanging start (a picture from a file over the whole screen, a panel) and a moving end is
// drawn frame by frame with the skipping on and again with it off, and every frame's pixels
// must be the same both ways, in the back buffer and in the window. Also: the frame capture on a screen that does not change, and a
// picture whose CPU copy was let go after upload still reads back as its file.
#include "TestSupport.h"
#include "engine/app/Application.h"
#include "engine/render/Gfx.h"
#include "engine/render/Picture.h"
#include "engine/render/SpriteProperties.h"
#include "engine/render/TextureBank.h"
#include "platform/gfx/GfxDriver.h"
#include "platform/gfx/ImageCodec.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace platform::gfx;

namespace {

class MainWindowRig {
public:
    MainWindowRig() : app_(nullptr, nullptr, nullptr, nullptr, nullptr) {
        app_.window = test::MakeDeviceWindow("frame skip test");
    }
    ~MainWindowRig() {
        if (app_.window) DestroyWindow(app_.window);
        CurrentApplication = nullptr;
    }
    HWND Window() const { return app_.window; }

private:
    Application app_;
};

// A picture with detail everywhere, so that a wrong texel or a blurred edge shows.
std::vector<uint32_t> Pattern(int w, int h, uint32_t seed) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t v = (static_cast<uint32_t>(x) * 2654435761u) ^ (static_cast<uint32_t>(y) * 40503u) ^ seed;
            px[static_cast<size_t>(y) * w + x] = 0xFF000000u | (v & 0x00FFFFFFu);
        }
    return px;
}

// With holes, for the alpha test and blending.
std::vector<uint32_t> Sprite(int w, int h) {
    std::vector<uint32_t> px = Pattern(w, h, 0x5A5A5Au);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t& p = px[static_cast<size_t>(y) * w + x];
            if ((x + y) % 7 == 0) p &= 0x00FFFFFFu;                 // fully transparent
            else if ((x * y) % 5 == 0) p = (p & 0x00FFFFFFu) | 0x80000000u;  // half
        }
    return px;
}

size_t FirstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return i;
    return a.size() == b.size() ? SIZE_MAX : std::min(a.size(), b.size());
}

class FrameSkip : public ::testing::Test {
protected:
    void SetUp() override {
        SelectDriver(Driver::Gl);
        ClearFaults();
        std::filesystem::create_directories(folder / "pic");
        const std::vector<uint32_t> background = Pattern(800, 600, 0x123456u);
        const std::vector<uint32_t> panel = Pattern(300, 200, 0xABCDEFu);
        const std::vector<uint32_t> sprite = Sprite(40, 30);
        ASSERT_TRUE(WritePng(folder / "pic/background.png", background.data(), 800, 600));
        ASSERT_TRUE(WritePng(folder / "pic/panel.png", panel.data(), 300, 200));
        ASSERT_TRUE(WritePng(folder / "pic/sprite.png", sprite.data(), 40, 30));
    }
    void TearDown() override {
        Stop();
        SetFrameSkip(true);
    }
    void Start() {
        main = std::make_unique<MainWindowRig>();
        ASSERT_NE(main->Window(), nullptr);
        ASSERT_TRUE(Gfx_Initialise()) << "no GL device on the offscreen driver";
        for (const char* name : {"./pic/background.png", "./pic/panel.png", "./pic/sprite.png"}) {
            int w = 0, h = 0;
            ASSERT_TRUE(Gfx_LoadTexture(name, &w, &h, false, false)) << name;
        }
    }
    void Stop() {
        Gfx_GetTextureBank()->ReleaseAll();
        Gfx_Shutdown();
        main.reset();
    }

    // Frame i of the scene: the start stays for a while, then changes (the panel's tint), the
    // sprites at the end move, stop for a few frames, move again, turn and scale; for a few
    // frames a layer over most of the screen moves at the very end.
    void DrawScene(int i) {
        ASSERT_TRUE(Gfx_ClearScreen(0));
        ASSERT_TRUE(Gfx_BeginScene());
        Gfx_DrawPicture(0, 0, "./pic/background.png", 0, 0, 800, 600, nullptr);
        SpriteProperties panel;
        if (i >= 12) panel.g = 128;  // a change in the start: everything is drawn again
        Gfx_DrawPicture(100, 50, "./pic/panel.png", 0, 0, 300, 200, &panel);
        const int step = (i >= 4 && i < 8) ? 4 : i;  // frames 4..7 repeat frame 4
        for (int k = 0; k < 6; ++k) {
            SpriteProperties props;
            if (k == 1) {
                props.r = 200;
                props.a = 160;
            }
            if (k == 2 && i >= 16) {
                props.angle = 0.3f * static_cast<float>(i - 15);
                props.centerX = 20;
                props.centerY = 15;
            }
            if (k == 3 && i >= 18) props.scaleX = props.scaleY = 1.5f;
            const float x = 60.0f + 90.0f * k + 7.0f * step;
            const float y = 300.0f + 5.0f * step + (k == 4 ? 0.5f : 0.0f);
            Gfx_DrawPicture(x, y, "./pic/sprite.png", 0, 0, 40, 30, &props);
        }
        if (i >= 8 && i < 12) {
            SpriteProperties veil;
            veil.a = 100;
            veil.scaleX = 2.8f;
            veil.scaleY = 3.1f;
            Gfx_DrawPicture(static_cast<float>(i * 3), 20, "./pic/panel.png", 0, 0, 300, 200, &veil);
        }
        Gfx_PresentScene();
    }

    // Every frame's back buffer; and the window shows the same (it may be given only the
    // places that changed).
    std::vector<std::vector<uint32_t>> Run(bool skip, int frames) {
        SetFrameSkip(skip);
        Start();
        std::vector<std::vector<uint32_t>> out;
        for (int i = 0; i < frames; ++i) {
            DrawScene(i);
            std::vector<uint32_t> px, shown;
            int w = 0, h = 0;
            EXPECT_TRUE(ReadBackBuffer(px, w, h));
            EXPECT_TRUE(ReadWindowBuffer(shown, w, h));
            const size_t at = FirstDifference(px, shown);
            EXPECT_EQ(at, SIZE_MAX) << "frame " << i << ": the window differs first at x " << at % 800 << ", y "
                                    << at / 800;
            out.push_back(std::move(px));
        }
        Stop();
        return out;
    }

    test::TempFolder folder;
    test::MessageBoxCatcher boxes;
    std::unique_ptr<MainWindowRig> main;
};

}  // namespace

TEST_F(FrameSkip, SkippedAndRestoredFramesShowWhatAFullRedrawShows) {
    constexpr int FRAMES = 22;
    const PresentStats before = Stats();
    const auto skipped = Run(true, FRAMES);
    const PresentStats after = Stats();
    const auto full = Run(false, FRAMES);
    ASSERT_EQ(skipped.size(), full.size());
    for (int i = 0; i < FRAMES; ++i) {
        const size_t at = FirstDifference(skipped[i], full[i]);
        EXPECT_EQ(at, SIZE_MAX) << "frame " << i << " differs first at x " << at % 800 << ", y " << at / 800;
    }
    // Every way of saving work was taken: repeated frames, frames drawn again where they
    // changed, frames from the copy of their start.
    EXPECT_GE(after.unchanged - before.unchanged, 3u);
    EXPECT_GE(after.patched - before.patched, 6u);
    EXPECT_GE(after.restored - before.restored, 2u);
    EXPECT_EQ(after.presents - before.presents, static_cast<uint64_t>(FRAMES));
    EXPECT_TRUE(boxes.boxes.empty());
}

// Reading the pixels back between frames shows the last frame, also when it was not redrawn,
// and a frame after the read is still right.
TEST_F(FrameSkip, ReadingBetweenAndWithinFramesSeesThePictureSoFar) {
    Start();
    DrawScene(0);
    std::vector<uint32_t> first, again, mid;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadBackBuffer(first, w, h));
    DrawScene(0);
    ASSERT_TRUE(ReadBackBuffer(again, w, h));
    EXPECT_EQ(FirstDifference(first, again), SIZE_MAX);
    // Within a frame: only the background so far.
    ASSERT_TRUE(Gfx_ClearScreen(0));
    ASSERT_TRUE(Gfx_BeginScene());
    Gfx_DrawPicture(0, 0, "./pic/background.png", 0, 0, 800, 600, nullptr);
    Gfx_FlushBatch(false);
    ASSERT_TRUE(ReadBackBuffer(mid, w, h));
    Gfx_PresentScene();
    const std::vector<uint32_t> background = Pattern(800, 600, 0x123456u);
    EXPECT_EQ(FirstDifference(mid, background), SIZE_MAX);
    DrawScene(0);
    ASSERT_TRUE(ReadBackBuffer(again, w, h));
    EXPECT_EQ(FirstDifference(first, again), SIZE_MAX);
}

// The capture counts presented frames, drawn or not: on a screen where nothing changes the
// n-th frame is still written.
TEST_F(FrameSkip, CaptureWritesTheNthFrameOfAStaticScreen) {
    const std::string png = folder / "capture.png";
    setenv("ZELL_CAPTURE_PNG", png.c_str(), 1);
    setenv("ZELL_CAPTURE_FRAME", "5", 1);
    Start();
    unsetenv("ZELL_CAPTURE_PNG");
    unsetenv("ZELL_CAPTURE_FRAME");
    const PresentStats before = Stats();
    for (int i = 0; i < 4; ++i) DrawScene(0);
    EXPECT_FALSE(std::filesystem::exists(png));
    DrawScene(0);
    EXPECT_GE(Stats().unchanged - before.unchanged, 3u);
    ASSERT_TRUE(std::filesystem::exists(png));
    std::vector<uint32_t> shown;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadBackBuffer(shown, w, h));
    std::ifstream in(png, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DecodedImage image;
    ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), image));
    ASSERT_EQ(image.width, 800u);
    EXPECT_EQ(FirstDifference(image.pixels, shown), SIZE_MAX);
}

// A picture from a file gives up its CPU copy once GL has it; locking it, reading it, a new
// device and writing into it still see and show the right pixels.
TEST_F(FrameSkip, APictureWithoutItsCpuCopyStillReadsAndDrawsAsItsFile) {
    Start();
    const std::vector<uint32_t> want = Sprite(40, 30);
    auto readPixels = [&] {
        std::vector<uint32_t> got;
        TextureEntry* e = Gfx_GetTextureBank()->FindEntry("./pic/sprite.png");
        D3DLOCKED_RECT r;
        if (!e || FAILED(e->texture->LockRect(0, &r, nullptr, D3DLOCK_READONLY))) return got;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) got.push_back(static_cast<uint32_t*>(r.pBits)[y * (r.Pitch / 4) + x]);
        e->texture->UnlockRect(0);
        return got;
    };
    EXPECT_EQ(readPixels(), want);
    DrawScene(0);  // uploads it
    EXPECT_EQ(readPixels(), want);
    int left = -1, span = -1;
    ASSERT_EQ(Gfx_FindOpaqueSpan("./pic/sprite.png", 0, 0, 40, 30, &left, &span), D3D_OK);
    EXPECT_EQ(span, 40);

    // Written: its own pixels from then on.
    TextureEntry* e = Gfx_GetTextureBank()->FindEntry("./pic/sprite.png");
    D3DLOCKED_RECT r;
    ASSERT_EQ(e->texture->LockRect(0, &r, nullptr, 0), D3D_OK);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) static_cast<uint32_t*>(r.pBits)[y * (r.Pitch / 4) + x] = 0xFF00FF00u;
    e->texture->UnlockRect(0);
    ASSERT_TRUE(Gfx_ClearScreen(0));
    ASSERT_TRUE(Gfx_BeginScene());
    Gfx_DrawPicture(10, 10, "./pic/sprite.png", 0, 0, 40, 30, nullptr);
    Gfx_PresentScene();
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadBackBuffer(px, w, h));
    EXPECT_EQ(px[20 * 800 + 20], 0xFF00FF00u);
    EXPECT_EQ(readPixels(), std::vector<uint32_t>(40 * 30, 0xFF00FF00u));
}

// A texture written between two draws of one frame: the first draw shows what it held then.
TEST_F(FrameSkip, ATextureWrittenWithinAFrameKeepsItsEarlierDraws) {
    Start();
    int w = 8, h = 8;
    ASSERT_TRUE(Gfx_LoadTexture("blank", &w, &h, false, true));
    TextureEntry* e = Gfx_GetTextureBank()->FindEntry("blank");
    ASSERT_NE(e, nullptr);
    auto fill = [&](uint32_t colour) {
        D3DLOCKED_RECT r;
        ASSERT_EQ(e->texture->LockRect(0, &r, nullptr, 0), D3D_OK);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) static_cast<uint32_t*>(r.pBits)[y * (r.Pitch / 4) + x] = colour;
        e->texture->UnlockRect(0);
    };
    fill(0xFFFF0000u);
    ASSERT_TRUE(Gfx_ClearScreen(0));
    ASSERT_TRUE(Gfx_BeginScene());
    Gfx_DrawPicture(0, 0, "blank", 0, 0, 8, 8, nullptr);
    Gfx_FlushBatch(false);
    fill(0xFF0000FFu);
    Gfx_DrawPicture(100, 0, "blank", 0, 0, 8, 8, nullptr);
    Gfx_PresentScene();
    std::vector<uint32_t> px;
    ASSERT_TRUE(ReadBackBuffer(px, w, h));
    EXPECT_EQ(px[4 * 800 + 4], 0xFFFF0000u);
    EXPECT_EQ(px[4 * 800 + 104], 0xFF0000FFu);
}
