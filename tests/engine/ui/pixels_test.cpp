// Real pixels on the GL device (SDL's offscreen driver): a button in its three looks and a
// slider at 0, 50 and 100, drawn from the sprite chain as a frame draws it.
#include "ScreenCapture.h"
#include "TestSupport.h"
#include "engine/app/Application.h"
#include "engine/input/InputEventRing.h"
#include "engine/input/InputMessageHook.h"
#include "engine/render/Gfx.h"
#include "engine/render/TextureBank.h"
#include "engine/scene/InputDispatch.h"
#include "engine/scene/LogicTick.h"
#include "engine/scene/Pck.h"
#include "engine/scene/SpriteChain.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "platform/gfx/GfxDriver.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

using namespace platform::gfx;

namespace {

// Colours are 0xAARRGGBB with alpha FF; the checks compare all 32 bits, so a blended or
// half-transparent pixel fails.
constexpr uint32_t RED = 0xFFFF0000u, GREEN = 0xFF00FF00u, BLUE = 0xFF0000FFu;
constexpr uint32_t GREY = 0xFF808080u, WHITE = 0xFFFFFFFFu, YELLOW = 0xFFFFFF00u, BLACK = 0xFF000000u;

class WidgetPixels : public ::testing::Test {
protected:
    // The offscreen driver is chosen before the application creates its window, and the window is
    // checked before the graphics start.
    void SetUp() override {
        test::UseOffscreenGl();
        app = std::make_unique<test::TestApplication>("widget pixels");
        ASSERT_NE(app->Window(), nullptr);
        ASSERT_TRUE(Gfx_Initialise()) << "no GL device on the offscreen driver";
        SetTicksPerSecond(0);
        SetInputMode(INPUT_MODE_MOUSE | INPUT_MODE_KEYBOARD);
        TheInputEventRing().Clear();
        std::filesystem::create_directories("pic");
        Pck::SetPicturesFolder("./pic/");
    }
    // Undoes SetUp in reverse. Pending actors are merged first so that the sweep reaches widgets
    // made during the test, and the widgets go before the packs whose raw pointers they were
    // given.
    void TearDown() override {
        MergePendingActors();
        for (Actor* a : made) a->Kill();
        DeleteDeadActors();
        packs.clear();
        if (Gfx_GetTextureBank()) Gfx_GetTextureBank()->ReleaseAll();
        Gfx_Shutdown();
        app.reset();
    }
    // A pack of frames side by side, each w x h of one colour.
    Pck* Strip(const std::string& name, int w, int h, const std::vector<uint32_t>& colours) {
        int n = static_cast<int>(colours.size());
        std::vector<uint32_t> px(static_cast<size_t>(w) * n * h);
        // Column x belongs to frame x / w: with w = 40 and three colours, x 0 to 39 takes the
        // first, 40 to 79 the second, 80 to 119 the third.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w * n; ++x) px[static_cast<size_t>(y) * w * n + x] = colours[x / w];
        EXPECT_TRUE(WritePng("pic/" + name + ".png", px.data(), w * n, h));
        // The fixture owns the pack; the returned pointer is good until TearDown clears the list.
        packs.push_back(std::make_unique<Pck>(name, false, n, n));
        return packs.back().get();
    }
    // A failed ASSERT leaves only this function, so the test carries on with the previous capture.
    void Frame() {
        ASSERT_TRUE(Gfx_ClearScreen(BLACK));
        ASSERT_TRUE(Gfx_BeginScene());
        SpriteChain::DrawAll(Rect(0, 0, GFX_SCREEN_WIDTH - 1, GFX_SCREEN_HEIGHT - 1));
        Gfx_PresentScene();
        ASSERT_TRUE(capture.Take());
    }
    // Reads the last capture, so a change shows here only after another Frame().
    uint32_t At(int x, int y) const { return capture.At(x, y); }
    // Queues the message and dispatches it at once, so the widgets have reacted by the time this
    // returns.
    void Send(UINT msg, WPARAM w, LPARAM l) {
        LRESULT result = 0;
        InputMessageHook(nullptr, msg, w, l, &result);
        DispatchInputEvents();
    }
    template <class T>
    T* Keep(T* widget) {
        made.push_back(widget);
        return widget;
    }

    test::TempFolder folder;
    test::MessageBoxCatcher boxes;
    std::unique_ptr<test::TestApplication> app;
    std::vector<std::unique_ptr<Pck>> packs;
    std::vector<Actor*> made;
    test::ScreenCapture capture;
};

}  // namespace

TEST_F(WidgetPixels, AButtonInItsThreeLooksAndASliderAt0_50And100) {
    Button* button = Keep(new Button(Strip("button", 40, 20, {RED, GREEN, BLUE}), 100, 100, 50));
    // Track 120 x 10 centred on y 300 from x 300; knob 20 x 30: range 100.
    Slider* slider = Keep(new Slider(Strip("knob", 20, 30, {WHITE, YELLOW}), Strip("track", 120, 10, {GREY}),
                                     Strip("plus", 16, 16, {BLUE, BLUE, BLUE}),
                                     Strip("minus", 16, 16, {GREEN, GREEN, GREEN}), 300, 300, 0, 60));

    // Parks the pointer away from both widgets, so they start in their resting look.
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(700, 500));
    Frame();
    EXPECT_EQ(At(100, 100), RED);
    // Last pixel inside: 100 + 40 - 1 and 100 + 20 - 1.
    EXPECT_EQ(At(139, 119), RED);
    EXPECT_EQ(At(140, 100), BLACK);
    EXPECT_EQ(At(99, 100), BLACK);
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(120, 110));
    Frame();
    EXPECT_EQ(At(120, 110), GREEN);
    // The press carries position 0, 0, so the button turns blue only if the pointer's place comes
    // from the move before it.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    Frame();
    EXPECT_EQ(At(120, 110), BLUE);
    Send(WM_LBUTTONUP, 0, 0);
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(700, 500));
    Frame();
    EXPECT_EQ(At(120, 110), RED);
    (void)button;

    struct Case {
        int value, knobLeft;
    };
    // The knob travels 120 - 20 = 100 pixels, one per unit of value, so its left edge is 300 +
    // value.
    for (Case c : {Case{0, 300}, Case{50, 350}, Case{100, 400}}) {
        slider->SetValue(c.value);
        Frame();
        // The knob (30 high from y 285) over the track (10 high from y 295).
        EXPECT_EQ(At(c.knobLeft, 285), WHITE) << c.value;
        EXPECT_EQ(At(c.knobLeft + 19, 314), WHITE) << c.value;
        EXPECT_EQ(At(c.knobLeft + 10, 300), WHITE) << c.value;
        EXPECT_EQ(At(c.knobLeft + 10, 284), BLACK) << c.value;
        // Samples the track 10 pixels right of the knob. At 100 the knob covers x 400 to 419,
        // where the track ends, so a point to its left is used instead.
        int trackX = c.value == 100 ? 350 : c.knobLeft + 30;
        EXPECT_EQ(At(trackX, 300), GREY) << c.value;
        EXPECT_EQ(At(trackX, 294), BLACK) << c.value;
    }
    // Plus at x 410, minus at x 294, both 16 high from y 292, beneath the knob's layer.
    EXPECT_EQ(At(425, 300), BLUE);
    // x 294 lies left of the track, which starts at 300 and overlaps the minus; likewise 425 is
    // clear of the knob and track, both ending at 419.
    EXPECT_EQ(At(294, 300), GREEN);
}
