// The device stand-in: the recording null device, the checks every draw goes through, and
// real pixels from the GL device on the offscreen driver.
#include "platform/gfx/D3D8.h"
#include "platform/gfx/D3DX8.h"
#include "platform/gfx/GfxDriver.h"
#include "platform/win/Window.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace platform::gfx;

namespace {

HWND MakeWindow() { return test::MakeDeviceWindow("gfx test"); }

D3DPRESENT_PARAMETERS Windowed(HWND hwnd) {
    D3DPRESENT_PARAMETERS p;
    p.BackBufferWidth = 800;
    p.BackBufferHeight = 600;
    p.BackBufferFormat = D3DFMT_X8R8G8B8;
    p.BackBufferCount = 1;
    p.SwapEffect = D3DSWAPEFFECT_COPY;
    p.hDeviceWindow = hwnd;
    p.Windowed = 1;
    return p;
}

// A device with the 2D renderer's buffers: 4 vertices per quad, indices 0 1 2 2 3 0.
struct Rig {
    D3DPtr<IDirect3D8> d3d;
    D3DPtr<IDirect3DDevice8> device;
    D3DPtr<IDirect3DVertexBuffer8> vb;
    D3DPtr<IDirect3DIndexBuffer8> ib;

    bool Start(HWND hwnd) {
        // Each test starts from no scripted faults and an empty record.
        ClearFaults();
        ClearRecorded();
        d3d = D3DPtr<IDirect3D8>(Direct3DCreate8(D3D_SDK_VERSION));
        if (!d3d) return false;
        D3DPRESENT_PARAMETERS p = Windowed(hwnd);
        if (FAILED(d3d->CreateDevice(0, D3DDEVTYPE_HAL, hwnd, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, device.Out())))
            return false;
        if (FAILED(device->CreateVertexBuffer(4000 * 24, D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC, 0x142, D3DPOOL_DEFAULT,
                                              vb.Out())))
            return false;
        if (FAILED(device->CreateIndexBuffer(6000 * 2, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_DEFAULT, ib.Out())))
            return false;
        BYTE* data = nullptr;
        if (FAILED(ib->Lock(0, 0, &data, 0))) return false;
        auto* idx = reinterpret_cast<uint16_t*>(data);
        for (int q = 0; q < 1000; ++q) {
            const uint16_t pattern[6] = {0, 1, 2, 2, 3, 0};
            for (int i = 0; i < 6; ++i) idx[q * 6 + i] = static_cast<uint16_t>(q * 4 + pattern[i]);
        }
        ib->Unlock();
        device->SetVertexShader(0x142);
        device->SetStreamSource(0, vb.Get(), 24);
        device->SetIndices(ib.Get(), 0);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        device->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
        device->SetRenderState(D3DRS_ALPHAREF, 1);
        device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        // Screen pixels, y down, with the half-pixel shift of the renderer's projection.
        D3DXMATRIX s, t, o, st, proj;
        D3DXMatrixScaling(&s, 1, -1, 1);
        D3DXMatrixTranslation(&t, -0.5f, 600.5f, 0);
        D3DXMatrixOrthoOffCenterLH(&o, 0, 800, 0, 600, 0, 1);
        D3DXMatrixMultiply(&st, &s, &t);
        D3DXMatrixMultiply(&proj, &st, &o);
        device->SetTransform(D3DTS_PROJECTION, &proj);
        return true;
    }

    void Quad(int slot, float x0, float y0, float x1, float y1, uint32_t color, float u0 = 0, float v0 = 0,
              float u1 = 1, float v1 = 1) {
        BYTE* data = nullptr;
        ASSERT_EQ(vb->Lock(slot * 96, 96, &data, 0), D3D_OK);
        Vertex v[4] = {{x0, y0, 0.5f, color, u0, v0},
                       {x1, y0, 0.5f, color, u1, v0},
                       {x1, y1, 0.5f, color, u1, v1},
                       {x0, y1, 0.5f, color, u0, v1}};
        std::memcpy(data, v, sizeof v);
        vb->Unlock();
    }
};

}  // namespace

TEST(NullDevice, RecordsDrawsWithStateTextureAndVertexRange) {
    SelectDriver(Driver::Null);
    Rig rig;
    ASSERT_TRUE(rig.Start(nullptr));
    D3DPtr<IDirect3DTexture8> tex;
    ASSERT_EQ(D3DXCreateTexture(rig.device.Get(), 3, 5, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, tex.Out()), D3D_OK);
    rig.Quad(0, 1, 2, 3, 4, 0xFF112233);
    rig.Quad(1, 10, 20, 30, 40, 0x80FFFFFF);
    ASSERT_EQ(rig.device->BeginScene(), D3D_OK);
    rig.device->SetTexture(0, tex.Get());
    rig.device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    // Only the second quad: vertices 4..7, indices from 6.
    ASSERT_EQ(rig.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 4, 4, 6, 2), D3D_OK);
    rig.device->EndScene();
    ASSERT_EQ(Recorded().draws.size(), 1u);
    const DrawCall& d = Recorded().draws[0];
    EXPECT_EQ(d.texture, tex.Get());
    EXPECT_EQ(d.destBlend, static_cast<DWORD>(D3DBLEND_ONE));
    EXPECT_EQ(d.fvf, 0x142u);
    ASSERT_EQ(d.vertices.size(), 6u);
    EXPECT_EQ(d.vertices[0].x, 10);
    EXPECT_EQ(d.vertices[2].y, 40);
    EXPECT_EQ(d.vertices[0].color, 0x80FFFFFFu);
}

TEST(NullDevice, RefusesDrawsOutsideASceneFromLockedBuffersOrOutOfRange) {
    SelectDriver(Driver::Null);
    Rig rig;
    ASSERT_TRUE(rig.Start(nullptr));
    EXPECT_EQ(rig.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3DERR_INVALIDCALL);
    ASSERT_EQ(rig.device->BeginScene(), D3D_OK);
    EXPECT_EQ(rig.device->BeginScene(), D3DERR_INVALIDCALL);
    BYTE* data = nullptr;
    ASSERT_EQ(rig.vb->Lock(0, 0, &data, D3DLOCK_DISCARD), D3D_OK);
    EXPECT_EQ(rig.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3DERR_INVALIDCALL);
    rig.vb->Unlock();
    EXPECT_EQ(rig.vb->Unlock(), D3DERR_INVALIDCALL);
    // Indices 4.. reach beyond a declared range of 4 vertices from 0.
    EXPECT_EQ(rig.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 6, 2), D3DERR_INVALIDCALL);
    EXPECT_EQ(rig.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 4), D3DERR_INVALIDCALL);
    // ... and so does a first quad whose indices were rewritten since the last check.
    EXPECT_EQ(rig.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 8, 0, 4), D3D_OK);
    ASSERT_EQ(rig.ib->Lock(0, 0, &data, 0), D3D_OK);
    reinterpret_cast<uint16_t*>(data)[1] = 9;
    rig.ib->Unlock();
    EXPECT_EQ(rig.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 8, 0, 4), D3DERR_INVALIDCALL);
    ClearRecorded();
    // Past the end of the index buffer.
    EXPECT_EQ(rig.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4000, 5998, 2), D3DERR_INVALIDCALL);
    EXPECT_EQ(rig.vb->Lock(90000, 10000, &data, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(data, nullptr);
    EXPECT_TRUE(Recorded().draws.empty());
}

TEST(NullDevice, NonIndexedDrawsReadTheVerticesTheirTypeNeeds) {
    SelectDriver(Driver::Null);
    Rig rig;
    ASSERT_TRUE(rig.Start(nullptr));
    ASSERT_EQ(rig.device->BeginScene(), D3D_OK);
    struct Case {
        D3DPRIMITIVETYPE type;
        UINT primitives;
        size_t vertices;
    };
    // The last ones reach the end of the 4000-vertex buffer exactly.
    const Case cases[] = {{D3DPT_TRIANGLELIST, 2, 6}, {D3DPT_LINELIST, 3, 6},     {D3DPT_POINTLIST, 5, 5},
                          {D3DPT_LINESTRIP, 3, 4},    {D3DPT_POINTLIST, 4000, 4000}, {D3DPT_LINESTRIP, 3999, 4000}};
    for (const Case& c : cases) {
        ClearRecorded();
        ASSERT_EQ(rig.device->DrawPrimitive(c.type, 0, c.primitives), D3D_OK) << c.type << " " << c.primitives;
        ASSERT_EQ(Recorded().draws.size(), 1u);
        EXPECT_EQ(Recorded().draws[0].vertices.size(), c.vertices) << c.type << " " << c.primitives;
    }
    EXPECT_EQ(rig.device->DrawPrimitive(D3DPT_POINTLIST, 1, 4000), D3DERR_INVALIDCALL);
    rig.device->EndScene();
}

TEST(NullDevice, ScriptedFaultsAndCooperativeLevels) {
    SelectDriver(Driver::Null);
    Faults().createDeviceFailures = 2;
    Faults().cooperativeLevel = {D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET};
    D3DPtr<IDirect3D8> d3d(Direct3DCreate8(D3D_SDK_VERSION));
    ASSERT_TRUE(d3d);
    D3DPRESENT_PARAMETERS p = Windowed(nullptr);
    D3DPtr<IDirect3DDevice8> device;
    EXPECT_TRUE(FAILED(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, device.Out())));
    EXPECT_TRUE(FAILED(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_MIXED_VERTEXPROCESSING, &p, device.Out())));
    EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &p, device.Out()), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    Faults().vertexBuffer = true;
    D3DPtr<IDirect3DVertexBuffer8> vb;
    EXPECT_TRUE(FAILED(device->CreateVertexBuffer(96, 0, 0x142, D3DPOOL_DEFAULT, vb.Out())));
    EXPECT_FALSE(vb);
    Faults().createDirect3D = true;
    EXPECT_EQ(Direct3DCreate8(D3D_SDK_VERSION), nullptr);
    Faults().createDirect3D = false;
    EXPECT_EQ(Direct3DCreate8(120), nullptr);
}

TEST(NullDevice, ModeListAlwaysOffers800x600InTheDesktopFormat) {
    SelectDriver(Driver::Null);
    D3DPtr<IDirect3D8> d3d(Direct3DCreate8(D3D_SDK_VERSION));
    D3DDISPLAYMODE desktop;
    ASSERT_EQ(d3d->GetAdapterDisplayMode(0, &desktop), D3D_OK);
    bool found = false;
    for (UINT i = 0; i < d3d->GetAdapterModeCount(0); ++i) {
        D3DDISPLAYMODE m;
        ASSERT_EQ(d3d->EnumAdapterModes(0, i, &m), D3D_OK);
        if (m.Width == 800 && m.Height == 600 && m.Format == desktop.Format) found = true;
    }
    EXPECT_TRUE(found);
    D3DDISPLAYMODE m;
    EXPECT_TRUE(FAILED(d3d->EnumAdapterModes(0, d3d->GetAdapterModeCount(0), &m)));
}

TEST(Textures, BlankTexturesStartTransparentAndLocksStayInside) {
    SelectDriver(Driver::Null);
    Rig rig;
    ASSERT_TRUE(rig.Start(nullptr));
    D3DPtr<IDirect3DTexture8> tex;
    ASSERT_EQ(D3DXCreateTexture(rig.device.Get(), 7, 3, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, tex.Out()), D3D_OK);
    D3DSURFACE_DESC desc;
    ASSERT_EQ(tex->GetLevelDesc(0, &desc), D3D_OK);
    EXPECT_EQ(desc.Width, 7u);
    EXPECT_EQ(desc.Height, 3u);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(tex->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(locked.Pitch, 28);
    for (int i = 0; i < 21; ++i) EXPECT_EQ(static_cast<uint32_t*>(locked.pBits)[i], 0u);
    tex->UnlockRect(0);
    RECT outside{5, 0, 8, 3};
    EXPECT_TRUE(FAILED(tex->LockRect(0, &locked, &outside, 0)));
    RECT negative{-1, 0, 2, 2};
    EXPECT_TRUE(FAILED(tex->LockRect(0, &locked, &negative, 0)));
}

// Real pixels: the GL device on the offscreen driver.
class GlDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SelectDriver(Driver::Gl);
        hwnd = MakeWindow();
        ASSERT_NE(hwnd, nullptr);
        ASSERT_TRUE(rig.Start(hwnd)) << "no GL device on the offscreen driver";
    }
    void TearDown() override {
        rig = Rig{};
        if (hwnd) DestroyWindow(hwnd);
    }
    uint32_t Pixel(int x, int y) {
        std::vector<uint32_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(ReadBackBuffer(px, w, h));
        return px[static_cast<size_t>(y) * w + x];
    }
    HWND hwnd = nullptr;
    Rig rig;
};

TEST_F(GlDeviceTest, PictureAtItsOwnSizeLandsPixelExact) {
    D3DPtr<IDirect3DTexture8> tex;
    ASSERT_EQ(D3DXCreateTexture(rig.device.Get(), 4, 3, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, tex.Out()), D3D_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(tex->LockRect(0, &locked, nullptr, 0), D3D_OK);
    auto* p = static_cast<uint32_t*>(locked.pBits);
    for (int i = 0; i < 12; ++i) p[i] = 0xFF000000u | (uint32_t(i * 20) << 16) | (uint32_t(255 - i * 20) << 8) | (i * 7);
    tex->UnlockRect(0);
    rig.device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    rig.device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    rig.Quad(0, 10, 20, 14, 23, 0xFFFFFFFF);
    ASSERT_EQ(rig.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1, 0), D3D_OK);
    ASSERT_EQ(rig.device->BeginScene(), D3D_OK);
    rig.device->SetTexture(0, tex.Get());
    ASSERT_EQ(rig.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3D_OK);
    rig.device->EndScene();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(10 + x, 20 + y), p[y * 4 + x]) << x << "," << y;
    EXPECT_EQ(Pixel(9, 20), 0xFF000000u);
    EXPECT_EQ(Pixel(14, 20), 0xFF000000u);
    EXPECT_EQ(Pixel(10, 23), 0xFF000000u);
    EXPECT_EQ(rig.device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}
