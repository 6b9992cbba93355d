// The renderer on the recording null device: start-up and its boxes, the frame, batching,
// the view transform, lost devices, resets and the full-screen switch.
#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/render/Gfx.h"
#include "platform/gfx/GfxDriver.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::gfx;

namespace {

// Builds one display mode for the fault script, so a test can hand the null device a chosen list
// of sizes and formats.
D3DDISPLAYMODE Mode(UINT w, UINT h, D3DFORMAT f) {
    D3DDISPLAYMODE m;
    m.Width = w;
    m.Height = h;
    m.Format = f;
    return m;
}

// Starts no renderer itself: each test first scripts its faults or settings and then calls
// Gfx_Initialise, because start-up is often the very thing being tested.
class Renderer : public ::testing::Test {
protected:
    void SetUp() override {
        // Driver choice, fault script and recordings are global and outlive a test. Without these
        // three calls a fault or a draw count left by one test would leak into the next.
        SelectDriver(Driver::Null);
        ClearFaults();
        ClearRecorded();
    }
    // Runs even after a test has shut the renderer down itself, which works because a repeated
    // Gfx_Shutdown is harmless; the last test checks that.
    void TearDown() override { Gfx_Shutdown(); }
    // Points the global ini path at this test's own folder and writes the flag there.
    // Gfx_Initialise picks the start mode from it, so call this first; later switches go through
    // Gfx_SetFullscreen.
    void SetFullscreenSetting(bool on) {
        CurrentIniFile = folder / "zell_game.ini";
        WriteIniString("Game", "Fullscreen", on ? "1" : "0");
    }
    // Sets only texture and blend, the two values that decide how quads are batched. The vertices
    // stay as SpriteQuad leaves them, since these tests read recorded states and counts rather
    // than pixels.
    SpriteQuad Quad(IDirect3DTexture8* texture, int blend = GfxBlend::SPRITE) {
        SpriteQuad q;
        q.texture = texture;
        q.blend = blend;
        return q;
    }
    test::TempFolder folder;
    // Collects message boxes for the whole test, so a test that runs several cases clears the list
    // between them before comparing texts.
    test::MessageBoxCatcher boxes;
};

}  // namespace

// With no full-screen setting written, start-up picks a window. One untextured quad is queued
// because the projection and blend states can only be read from a recorded draw call.
TEST_F(Renderer, StartsWindowedWithIdentityWorldAndPixelProjection) {
    ASSERT_TRUE(Gfx_Initialise());
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_FALSE(Gfx_IsFullscreen());
    EXPECT_EQ(Recorded().lastParameters.Windowed, 1);
    EXPECT_EQ(Recorded().lastParameters.BackBufferWidth, 800u);
    Gfx_ClearScreen(0);
    ASSERT_TRUE(Gfx_BeginScene());
    Gfx_QueueQuad(Quad(nullptr));
    Gfx_PresentScene();
    ASSERT_EQ(Recorded().draws.size(), 1u);
    const DrawCall& d = Recorded().draws[0];
    EXPECT_EQ(d.fvf, 0x142u);
    EXPECT_EQ(d.srcBlend, static_cast<DWORD>(D3DBLEND_SRCALPHA));
    EXPECT_EQ(d.destBlend, static_cast<DWORD>(D3DBLEND_INVSRCALPHA));
    EXPECT_EQ(d.alphaTest, 1u);
    // Pixel (0, 0) maps to the top-left of clip space shifted by half a pixel.
    float x = 0 * d.projection.m[0][0] + d.projection.m[3][0];
    float y = 0 * d.projection.m[1][1] + d.projection.m[3][1];
    // Clip space is 2 wide over 800 pixels, so a pixel is 0.0025 and half of one 0.00125, giving x
    // = -1.00125. The y axis points up, so its half pixel, 1/600, is added to 1 instead.
    EXPECT_FLOAT_EQ(x, -1.0f - 1.0f / 800.0f);
    EXPECT_FLOAT_EQ(y, 1.0f + 1.0f / 600.0f);
    EXPECT_EQ(Recorded().presents, 1);
}

// Breaks one start-up step at a time. Each failure must give two boxes in order: the one naming
// the step, then the general one that ends Gfx_Initialise.
TEST_F(Renderer, StartUpFailuresShowTheirBoxThenTheInitialisationError) {
    struct Case {
        const char* name;
        void (*script)(FaultScript&);
        const char* box;
    };
    // Three device failures are needed for the "no device" case, since creation is tried with
    // three kinds of vertex processing and a smaller number would still succeed. A desktop mode
    // that can't be read and one of unknown format share the same text.
    const Case cases[] = {
        {"no Direct3D", [](FaultScript& f) { f.createDirect3D = true; },
         "Programm requires DirectX 8.1 installed on your system."},
        {"no desktop mode", [](FaultScript& f) { f.displayMode = true; }, "Can't determine desktop video mode"},
        {"unknown desktop format", [](FaultScript& f) { f.displayModeUnknown = true; },
         "Can't determine desktop video mode"},
        {"no device", [](FaultScript& f) { f.createDeviceFailures = 3; },
         "Video mode initialization error. Please contact your video card vendor to obtain latest video drivers."},
        {"vertex buffer", [](FaultScript& f) { f.vertexBuffer = true; }, "Can't create D3D vertex buffer"},
        {"index buffer", [](FaultScript& f) { f.indexBuffer = true; }, "Can't create D3D index buffer"},
        {"index lock", [](FaultScript& f) { f.indexLock = true; }, "Can't lock D3D index buffer"},
        {"clear", [](FaultScript& f) { f.clear = true; },
         "DirectX can't clear screen! Please contact support to obtain more info."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's fault, so that only the step under test fails.
        ClearFaults();
        boxes.boxes.clear();
        c.script(Faults());
        EXPECT_FALSE(Gfx_Initialise());
        std::vector<std::string> expected{c.box, "DirectX initialization error."};
        EXPECT_EQ(boxes.Texts(), expected);
        for (const auto& b : boxes.boxes) EXPECT_EQ(b.caption, "Error");
        // The failed start may have got part of the way, so it is taken down before the next case
        // begins again.
        Gfx_Shutdown();
    }
}

TEST_F(Renderer, DeviceCreationTriesHardwareMixedThenSoftware) {
    // Two failures use up the hardware and mixed attempts, so the third, software, has to succeed.
    // The list of tried flags proves the order.
    Faults().createDeviceFailures = 2;
    ASSERT_TRUE(Gfx_Initialise());
    std::vector<DWORD> expected{D3DCREATE_HARDWARE_VERTEXPROCESSING, D3DCREATE_MIXED_VERTEXPROCESSING,
                                D3DCREATE_SOFTWARE_VERTEXPROCESSING};
    EXPECT_EQ(Faults().createDeviceTried, expected);
}

// Size is decided before format, and among 800 x 600 modes the rank decides, not the place in the
// list.
TEST_F(Renderer, FullScreenTakesTheBestRanked800x600Format) {
    struct Case {
        std::vector<D3DDISPLAYMODE> modes;
        D3DFORMAT expected;
    };
    // In the first case the 1024 x 768 mode has the top-ranked format but the wrong size, so
    // X8R8G8B8 wins. The second case lists the better format first, so taking the last match would
    // fail. In the last case R8G8B8 ranks 0 and loses to X1R5G5B5 although it comes first.
    const Case cases[] = {
        {{Mode(800, 600, D3DFMT_R5G6B5), Mode(800, 600, D3DFMT_X8R8G8B8), Mode(1024, 768, D3DFMT_A8R8G8B8)},
         D3DFMT_X8R8G8B8},
        {{Mode(800, 600, D3DFMT_X8R8G8B8), Mode(800, 600, D3DFMT_R5G6B5)}, D3DFMT_X8R8G8B8},
        {{Mode(800, 600, D3DFMT_A1R5G5B5)}, D3DFMT_A1R5G5B5},
        {{Mode(800, 600, D3DFMT_R8G8B8), Mode(800, 600, D3DFMT_X1R5G5B5)}, D3DFMT_X1R5G5B5},
    };
    for (const Case& c : cases) {
        ClearFaults();
        // Has to be set before Gfx_Initialise, which already looks for a full-screen mode even
        // when it starts in a window.
        Faults().modes = c.modes;
        ASSERT_TRUE(Gfx_Initialise());
        Gfx_SetFullscreen(true);
        EXPECT_TRUE(Gfx_IsFullscreen());
        EXPECT_EQ(Recorded().lastParameters.BackBufferFormat, c.expected);
        EXPECT_EQ(Recorded().lastParameters.Windowed, 0);
        EXPECT_EQ(Recorded().lastParameters.FullScreen_PresentationInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
        Gfx_Shutdown();
    }
    EXPECT_EQ(Gfx_RankDisplayFormat(D3DFMT_A8R8G8B8), 5);
    EXPECT_EQ(Gfx_RankDisplayFormat(D3DFMT_R8G8B8), 0);
}

// The same missing mode is only a warning for a windowed start but ends a full-screen one, which
// then adds the general initialisation box.
TEST_F(Renderer, WithoutAny800x600ModeAWindowRunsAndFullScreenEnds) {
    Faults().modes = {Mode(1024, 768, D3DFMT_X8R8G8B8)};
    SetFullscreenSetting(false);
    EXPECT_TRUE(Gfx_Initialise());
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Can't find appropriate full screen video mode"});
    Gfx_Shutdown();
    boxes.boxes.clear();
    SetFullscreenSetting(true);
    EXPECT_FALSE(Gfx_Initialise());
    std::vector<std::string> expected{"Can't find appropriate full screen video mode", "DirectX initialization error."};
    EXPECT_EQ(boxes.Texts(), expected);
}

// Counterpart of the "no desktop mode" case above: that fault stops a windowed start, while a
// full-screen start shows the box and carries on.
TEST_F(Renderer, DesktopModeIsOnlyNeededInAWindow) {
    Faults().displayMode = true;
    SetFullscreenSetting(true);
    EXPECT_TRUE(Gfx_Initialise());
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Can't determine desktop video mode"});
    EXPECT_TRUE(Gfx_IsFullscreen());
}

TEST_F(Renderer, BatchesSplitAtTheThousandthQuadAndAtTextureOrBlendChanges) {
    ASSERT_TRUE(Gfx_Initialise());
    // Real textures, so the device can hold them.
    D3DPtr<IDirect3DTexture8> t1, t2;
    Gfx_GetDevice()->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, t1.Out());
    Gfx_GetDevice()->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, t2.Out());

    Gfx_ClearScreen(0);
    ASSERT_TRUE(Gfx_BeginScene());
    // A quad is 4 vertices and 2 triangles. A full batch of 1000 therefore records 4000 vertices
    // and 2000 primitives, and quad 1001 goes into a second draw with 2 primitives.
    for (int i = 0; i < 1001; ++i) Gfx_QueueQuad(Quad(t1.Get()));
    Gfx_PresentScene();
    ASSERT_EQ(Recorded().draws.size(), 2u);
    EXPECT_EQ(Recorded().draws[0].primitiveCount, 2000u);
    EXPECT_EQ(Recorded().draws[0].numVertices, 4000u);
    EXPECT_EQ(Recorded().draws[1].primitiveCount, 2u);

    Gfx_ClearScreen(0);
    ASSERT_TRUE(Gfx_BeginScene());
    // Five quads make four draws: the first two share a batch, then the texture changes to t2,
    // back to t1, and finally the blend changes. The later t1 quads are not merged into the first
    // batch, because that would change the drawing order.
    Gfx_QueueQuad(Quad(t1.Get()));
    Gfx_QueueQuad(Quad(t1.Get()));
    Gfx_QueueQuad(Quad(t2.Get()));
    Gfx_QueueQuad(Quad(t1.Get()));
    Gfx_QueueQuad(Quad(t1.Get(), 0));
    Gfx_PresentScene();
    // Counts this frame alone; the two draws of the frame before are no longer in the record.
    ASSERT_EQ(Recorded().draws.size(), 4u);
    EXPECT_EQ(Recorded().draws[0].texture, t1.Get());
    EXPECT_EQ(Recorded().draws[0].primitiveCount, 4u);
    EXPECT_EQ(Recorded().draws[1].texture, t2.Get());
    EXPECT_EQ(Recorded().draws[2].texture, t1.Get());
    EXPECT_EQ(Recorded().draws[3].destBlend, static_cast<DWORD>(D3DBLEND_ONE));
    EXPECT_EQ(Recorded().draws[2].destBlend, static_cast<DWORD>(D3DBLEND_INVSRCALPHA));
}

// Both quads have a null texture, so the blend flags alone split the batch. The second quad, with
// no flags, must bring back modulate, no depth writes and an additive destination, or the first
// quad's states would carry over.
TEST_F(Renderer, BlendFlagsSetOnlyTheStatesThatChange) {
    ASSERT_TRUE(Gfx_Initialise());
    Gfx_ClearScreen(0);
    ASSERT_TRUE(Gfx_BeginScene());
    Gfx_QueueQuad(Quad(nullptr, GfxBlend::COLOR_ADD | GfxBlend::ALPHA_BLEND | GfxBlend::DEPTH_WRITE));
    Gfx_QueueQuad(Quad(nullptr, 0));
    Gfx_PresentScene();
    ASSERT_EQ(Recorded().draws.size(), 2u);
    EXPECT_EQ(Recorded().draws[0].colorOp, static_cast<DWORD>(D3DTOP_ADD));
    EXPECT_EQ(Recorded().draws[0].zWrite, 1u);
    EXPECT_EQ(Recorded().draws[0].destBlend, static_cast<DWORD>(D3DBLEND_INVSRCALPHA));
    EXPECT_EQ(Recorded().draws[1].colorOp, static_cast<DWORD>(D3DTOP_MODULATE));
    EXPECT_EQ(Recorded().draws[1].zWrite, 0u);
    EXPECT_EQ(Recorded().draws[1].destBlend, static_cast<DWORD>(D3DBLEND_ONE));
}

// The three quads share texture and blend and would form one batch. Three recorded draws show that
// each view change first sends out what was queued under the old view.
TEST_F(Renderer, ViewTransformFlushesAndVscaleZeroRestoresThePlainView) {
    ASSERT_TRUE(Gfx_Initialise());
    Gfx_ClearScreen(0);
    ASSERT_TRUE(Gfx_BeginScene());
    Gfx_QueueQuad(Quad(nullptr));
    Gfx_SetViewTransform(400, 300, 10, -5, 0, 2, 2);
    Gfx_QueueQuad(Quad(nullptr));
    Gfx_SetViewTransform(123, 45, 6, 7, 1.5f, 3, 0);
    Gfx_QueueQuad(Quad(nullptr));
    Gfx_PresentScene();
    ASSERT_EQ(Recorded().draws.size(), 3u);
    // Points are row vectors here, so the shift sits in row 3. With scale 2 about (400, 300) and
    // shift (10, -5), that point lands on (410, 295). One pixel to the right becomes two, so x =
    // 401 lands on 412.
    const D3DMATRIX& zoom = Recorded().draws[1].view;
    // (400, 300) stays put and is then shifted; (401, 300) moves two pixels further.
    EXPECT_FLOAT_EQ(400 * zoom.m[0][0] + 300 * zoom.m[1][0] + zoom.m[3][0], 410);
    EXPECT_FLOAT_EQ(400 * zoom.m[0][1] + 300 * zoom.m[1][1] + zoom.m[3][1], 295);
    EXPECT_FLOAT_EQ(401 * zoom.m[0][0] + 300 * zoom.m[1][0] + zoom.m[3][0], 412);
    // The last argument, the vertical scale, was 0, so the centre, shift, angle and horizontal
    // scale passed with it must leave no trace in the matrix.
    const D3DMATRIX& plain = Recorded().draws[2].view;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(plain.m[i][j], i == j ? 1.0f : 0.0f);
}

TEST_F(Renderer, LostDeviceSkipsFramesUntilItCanBeReset) {
    ASSERT_TRUE(Gfx_Initialise());
    // Answers the device gives in turn, one per frame here: lost for the two skipped frames, then
    // ready for a reset in the third, which resets and draws within the same frame.
    Faults().cooperativeLevel = {D3DERR_DEVICELOST, D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET};
    for (int i = 0; i < 2; ++i) {
        Gfx_ClearScreen(0);
        EXPECT_FALSE(Gfx_BeginScene());
        // Queueing and presenting are called although the frame did not open, as a caller that
        // ignores the result would do. Neither may draw or present anything.
        Gfx_QueueQuad(Quad(nullptr));
        Gfx_PresentScene();
    }
    EXPECT_EQ(Recorded().presents, 0);
    EXPECT_EQ(Recorded().resets, 0);
    Gfx_ClearScreen(0);
    ASSERT_TRUE(Gfx_BeginScene());
    Gfx_QueueQuad(Quad(nullptr));
    Gfx_PresentScene();
    EXPECT_EQ(Recorded().resets, 1);
    EXPECT_EQ(Recorded().presents, 1);
    EXPECT_EQ(Recorded().draws.size(), 1u);
    EXPECT_TRUE(boxes.boxes.empty());
}

// The view is set before the reset and the reset happens while opening the frame, so the renderer
// has to apply the view again afterwards. It must go into the view matrix and not the world
// matrix.
TEST_F(Renderer, ResetDuringAShakeLeavesTheWorldAtIdentity) {
    ASSERT_TRUE(Gfx_Initialise());
    Gfx_SetViewTransform(400, 300, 7, 3, 0.1f, 1, 1);
    Faults().cooperativeLevel = {D3DERR_DEVICENOTRESET};
    Gfx_ClearScreen(0);
    ASSERT_TRUE(Gfx_BeginScene());
    Gfx_QueueQuad(Quad(nullptr));
    Gfx_SetViewTransform(0, 0, 0, 0, 0, 0, 0);
    Gfx_QueueQuad(Quad(nullptr));
    Gfx_PresentScene();
    ASSERT_EQ(Recorded().draws.size(), 2u);
    for (const DrawCall& d : Recorded().draws)
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) EXPECT_EQ(d.world.m[i][j], i == j ? 1.0f : 0.0f);
    // The first draw still carries the shake after the reset; the second, after a vertical scale
    // of 0, has none.
    EXPECT_NE(Recorded().draws[0].view.m[3][0], 0.0f);
    EXPECT_EQ(Recorded().draws[1].view.m[3][0], 0.0f);
}

// A restore can fail at the reset itself or while the buffers are made again. Either way frames
// stay closed until a later attempt gets through, and the user sees one box rather than one per
// frame.
TEST_F(Renderer, FailedResetOrBufferKeepsFramesClosedAndRetriesWithOneBox) {
    ASSERT_TRUE(Gfx_Initialise());
    struct Case {
        const char* name;
        // A pointer to member lets one loop body switch a different fault on and off for each
        // case.
        bool FaultScript::*flag;
        const char* box;
    };
    const Case cases[] = {
        {"reset", &FaultScript::reset, "Direct3D Device Restore FAIL! Unknown Error."},
        {"vertex buffer", &FaultScript::vertexBuffer, "Can't create D3D vertex buffer"},
        {"index buffer", &FaultScript::indexBuffer, "Can't create D3D index buffer"},
        {"index lock", &FaultScript::indexLock, "Can't lock D3D index buffer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.boxes.clear();
        Faults().*c.flag = true;
        // Only one "not reset" answer is scripted for three failing frames, so the renderer itself
        // has to remember that the restore is unfinished.
        Faults().cooperativeLevel = {D3DERR_DEVICENOTRESET};
        // Presents add up over the cases, so the check compares with the count at the start of
        // this case instead of with 0.
        int presents = Recorded().presents;
        for (int i = 0; i < 3; ++i) {
            Gfx_ClearScreen(0);
            EXPECT_FALSE(Gfx_BeginScene());
            // -1 means the quad was not taken. The first quad of an open frame gives 0, as the
            // check after recovery shows.
            EXPECT_EQ(Gfx_QueueQuad(Quad(nullptr)), -1);
            Gfx_PresentScene();
        }
        EXPECT_EQ(Recorded().presents, presents);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.box});
        // Clearing the fault is enough: the next Gfx_BeginScene retries by itself, with no call to
        // Gfx_RestoreDevice.
        Faults().*c.flag = false;
        Gfx_ClearScreen(0);
        ASSERT_TRUE(Gfx_BeginScene());
        EXPECT_EQ(Gfx_QueueQuad(Quad(nullptr)), 0);
        Gfx_PresentScene();
        EXPECT_EQ(Recorded().draws.size(), 1u);
    }
}

// The vertex buffer is locked when the frame opens, so a failed lock keeps the frame closed.
// Nothing has to be reset afterwards; the next Gfx_BeginScene simply locks again.
TEST_F(Renderer, VertexBufferThatCannotBeLockedSkipsTheFrame) {
    ASSERT_TRUE(Gfx_Initialise());
    Faults().vertexLock = true;
    Gfx_ClearScreen(0);
    EXPECT_FALSE(Gfx_BeginScene());
    EXPECT_EQ(Gfx_QueueQuad(Quad(nullptr)), -1);
    Gfx_PresentScene();
    EXPECT_EQ(Recorded().presents, 0);
    Faults().vertexLock = false;
    EXPECT_TRUE(Gfx_BeginScene());
    Gfx_PresentScene();
    EXPECT_EQ(Recorded().presents, 1);
}

TEST_F(Renderer, ReLockFailingInsideAFrameStillEndsItAndLaterFramesDraw) {
    ASSERT_TRUE(Gfx_Initialise());
    Gfx_ClearScreen(0);
    ASSERT_TRUE(Gfx_BeginScene());
    EXPECT_EQ(Gfx_QueueQuad(Quad(nullptr)), 0);
    Faults().vertexLock = true;
    // Draws the queued quad and then locks the buffer again for more. That second lock fails, so
    // later quads are refused while the frame itself stays open.
    Gfx_FlushBatch(false);
    EXPECT_EQ(Gfx_QueueQuad(Quad(nullptr)), -1);
    Gfx_PresentScene();
    // The quad drawn before the failure is kept and the frame is still presented, so the scene is
    // closed and the next Gfx_BeginScene can open a new one.
    EXPECT_EQ(Recorded().draws.size(), 1u);
    EXPECT_EQ(Recorded().presents, 1);
    Faults().vertexLock = false;
    Gfx_ClearScreen(0);
    ASSERT_TRUE(Gfx_BeginScene());
    EXPECT_EQ(Gfx_QueueQuad(Quad(nullptr)), 0);
    Gfx_PresentScene();
    EXPECT_EQ(Recorded().presents, 2);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Renderer, SceneAlreadyBeingRendered) {
    ASSERT_TRUE(Gfx_Initialise());
    ASSERT_TRUE(Gfx_BeginScene());
    // The second call is refused with a box but leaves the first frame open, so the one
    // Gfx_PresentScene below still closes it.
    EXPECT_FALSE(Gfx_BeginScene());
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Scene is already being rendered"});
    Gfx_PresentScene();
    EXPECT_FALSE(Gfx_IsFrameOpen());
}

// Called directly, Gfx_RestoreDevice reports a lost device with a box, whereas Gfx_BeginScene
// skips such frames silently.
TEST_F(Renderer, RestoreFailuresShowTheirBoxAndLeaveTheProgramRunning) {
    ASSERT_TRUE(Gfx_Initialise());
    Faults().cooperativeLevel = {D3DERR_DEVICELOST};
    Gfx_RestoreDevice();
    Faults().cooperativeLevel = {E_FAIL};
    Gfx_RestoreDevice();
    std::vector<std::string> expected{"Direct3D Device Restore FAIL! Device Lost.",
                                      "Direct3D Device Restore FAIL! Unknown Error."};
    EXPECT_EQ(boxes.Texts(), expected);
    // Neither failed restore left the renderer stuck: once the scripted answers are used up, a
    // frame opens normally.
    EXPECT_TRUE(Gfx_BeginScene());
    Gfx_PresentScene();
    // With the device gone there is nothing to restore, which has a message of its own.
    Gfx_ReleaseDevice();
    boxes.boxes.clear();
    Gfx_RestoreDevice();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Device Deleted. Please contact support to obtain more info."});
}

// A real switch costs one device reset, so the reset count shows whether a call did anything.
TEST_F(Renderer, FullScreenSwitchWithTheSameValueDoesNothing) {
    ASSERT_TRUE(Gfx_Initialise());
    Gfx_SetFullscreen(false);
    EXPECT_EQ(Recorded().resets, 0);
    Gfx_SetFullscreen(true);
    EXPECT_EQ(Recorded().resets, 1);
    Gfx_SetFullscreen(true);
    EXPECT_EQ(Recorded().resets, 1);
}

TEST_F(Renderer, FailedSwitchToFullScreenStaysWindowed) {
    ASSERT_TRUE(Gfx_Initialise());
    Faults().reset = true;
    Gfx_SetFullscreen(true);
    // The flag must describe the mode really in use, so a failed reset puts it back to windowed.
    // The next frame then opens with windowed parameters.
    EXPECT_FALSE(Gfx_IsFullscreen());
    Faults().reset = false;
    Gfx_ClearScreen(0);
    ASSERT_TRUE(Gfx_BeginScene());
    Gfx_PresentScene();
    EXPECT_EQ(Recorded().lastParameters.Windowed, 1);
}

TEST_F(Renderer, DescribesTheMainWindowAndShutsDownSafelyWithoutADevice) {
    Application app(nullptr, nullptr, nullptr, nullptr, nullptr);
    // Fills in the Application without being passed it, going through the global
    // CurrentApplication.
    EXPECT_TRUE(Gfx_DescribeWindow());
    EXPECT_STREQ(app.windowClass.lpszClassName, "Stipple Class");
    EXPECT_EQ(app.windowClass.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS));
    EXPECT_STREQ(app.caption, "Z-E-L-L: Tobbleton's friends");
    EXPECT_EQ(app.style, static_cast<DWORD>(WS_SYSMENU | WS_MINIMIZEBOX));
    EXPECT_EQ(app.width, 800);
    EXPECT_EQ(app.height, 600);
    EXPECT_EQ(app.x, CW_USEDEFAULT);
    // The app is a local and is destroyed before TearDown calls Gfx_Shutdown, so the global must
    // not go on pointing at it.
    CurrentApplication = nullptr;
    // No device was ever made in this test. Shutting down twice still succeeds, and the frame
    // calls below refuse quietly, without a box.
    EXPECT_TRUE(Gfx_Shutdown());
    EXPECT_TRUE(Gfx_Shutdown());
    EXPECT_FALSE(Gfx_BeginScene());
    EXPECT_FALSE(Gfx_ClearScreen(0));
    Gfx_PresentScene();
    EXPECT_EQ(Gfx_QueueQuad(Quad(nullptr)), -1);
    EXPECT_TRUE(boxes.boxes.empty());
}
