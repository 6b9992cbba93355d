/*
 * Owns the Direct3D 8 device and window mode and draws sprites by gathering quads into one locked
 * vertex buffer. All state lives in the single Renderer R. A frame runs from Gfx_BeginScene
 * through Gfx_ReserveQuad or Gfx_QueueQuad to Gfx_PresentScene, and a change of texture or blend,
 * or a full buffer, draws the quads gathered so far. R mirrors the device's texture and blend
 * state so that only changes are sent, which means code that alters the device directly must bring
 * the two back in line. After a device loss Gfx_BeginScene resets the device and makes its buffers
 * and states again.
 */
#include "engine/render/Gfx.h"

#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "platform/gfx/D3DX8.h"
#include "platform/gfx/WindowPlacement.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Window.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr DWORD WINDOWED_STYLE = 0x90CA0000;    // WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX
constexpr DWORD FULLSCREEN_STYLE = 0x90000000;  // WS_POPUP | WS_VISIBLE
constexpr UINT VERTEX_BUFFER_BYTES = GFX_MAX_BATCH_QUADS * 4 * sizeof(GfxVertex);
// The 16-bit indices reach 4 * GFX_MAX_BATCH_QUADS - 1, so that product must not pass 65536.
constexpr UINT INDEX_BUFFER_BYTES = GFX_MAX_BATCH_QUADS * 6 * sizeof(uint16_t);
// Quads are drawn through the index buffer; kinds 3 and 2 make Gfx_FlushBatch draw plain triangle
// and line lists.
constexpr int KIND_QUADS = 4;

// The state shared by all functions here. params points into the struct itself, so it must not be
// copied or moved. d3d is declared before device so that the device is destroyed first.
struct Renderer {
    D3DPtr<IDirect3D8> d3d;
    D3DPtr<IDirect3DDevice8> device;
    bool fullscreen = false;
    D3DPRESENT_PARAMETERS windowedParams{};
    D3DPRESENT_PARAMETERS fullscreenParams{};
    // The set in use, null before creation and after release. During a mode switch it still names
    // the old mode, which Gfx_ResetDisplay relies on.
    D3DPRESENT_PARAMETERS* params = nullptr;
    RECT windowedRect{};
    RECT fullscreenRect{0, 0, GFX_SCREEN_WIDTH, GFX_SCREEN_HEIGHT};
    D3DPtr<IDirect3DSurface8> backBuffer;
    D3DPtr<IDirect3DSurface8> depthSurface;
    D3DPtr<IDirect3DVertexBuffer8> vertexBuffer;
    D3DPtr<IDirect3DIndexBuffer8> indexBuffer;
    // Not null exactly while a frame is open.
    GfxVertex* locked = nullptr;
    // The device's scene was begun and not yet ended. Usually the same as a locked buffer,
    // but a re-lock that fails inside a frame drops the pointer while the scene stays begun.
    bool inScene = false;
    // Counts whole primitives of the current kind, not vertices.
    int queued = 0;
    int kind = KIND_QUADS;
    // Must match the device's real state, since Gfx_ApplyBlendFlags sends only the bits that
    // differ from it.
    int blend = GfxBlend::SPRITE;
    IDirect3DTexture8* texture = nullptr;  // the device holds it; compared only
    // Kept here because a device reset loses its transforms; Gfx_CreateDeviceObjects sends both
    // matrices again.
    D3DMATRIX view{};
    D3DMATRIX projection{};
    // Every device object of Gfx_CreateDeviceObjects exists.
    bool objectsReady = false;
    // While restoring, a failure already shown is not shown again on every retry.
    bool restoring = false;
    std::string lastRestoreFailure;
};

Renderer R;

HWND MainWindow() { return CurrentApplication ? CurrentApplication->window : nullptr; }

// While restoring, a text equal to the last one shown is swallowed, so a device that stays lost
// over many frames brings up one box instead of one per frame. Outside a restore every text is
// shown.
void Report(const char* text) {
    if (R.restoring) {
        if (R.lastRestoreFailure == text) return;
        R.lastRestoreFailure = text;
    }
    Gfx_ShowError(text);
}

D3DMATRIX IdentityMatrix() {
    D3DMATRIX m;
    D3DXMatrixIdentity(&m);
    return m;
}

void SetWindowIconFromPicture() {
    // The game's icon, when the program folder has one.
    if (HWND window = MainWindow()) platform::gfx::SetWindowIconFromFile(window, "pic/icon.png");
}

}  // namespace

void Gfx_ShowError(const char* text) { MessageBoxA(MainWindow(), text, "Error", MB_OK); }

// A higher rank is preferred: 32-bit formats beat 16-bit ones, and 0 marks a format that full
// screen does not use.
int Gfx_RankDisplayFormat(D3DFORMAT format) {
    switch (format) {
        case D3DFMT_R5G6B5: return 1;
        case D3DFMT_X1R5G5B5: return 2;
        case D3DFMT_A1R5G5B5: return 3;
        case D3DFMT_X8R8G8B8: return 4;
        case D3DFMT_A8R8G8B8: return 5;
        default: return 0;
    }
}

// Fills in the application's window class and creation values. With no application there is
// nothing to fill, which still counts as success.
bool Gfx_DescribeWindow() {
    Application* app = CurrentApplication;
    if (!app) return true;
    app->windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    app->windowClass.cbClsExtra = 0;
    app->windowClass.cbWndExtra = 0;
    app->windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    app->windowClass.lpszMenuName = nullptr;
    app->windowClass.lpszClassName = "Stipple Class";
    std::strncpy(app->caption, "Z-E-L-L: Tobbleton's friends", sizeof app->caption - 1);
    // strncpy writes no terminator when the text fills the whole count, so the last byte is set by
    // hand.
    app->caption[sizeof app->caption - 1] = 0;
    // Only the style for creating the window; Gfx_ApplyWindowStyle replaces it once the device
    // exists.
    app->style = WS_SYSMENU | WS_MINIMIZEBOX;
    app->x = CW_USEDEFAULT;
    app->y = CW_USEDEFAULT;
    app->width = GFX_SCREEN_WIDTH;
    app->height = GFX_SCREEN_HEIGHT;
    app->menu = nullptr;
    return true;
}

// The mode is read first because Gfx_CreateDevice picks its parameters by it; the particle system
// comes last because its mesh is made on the device. False means the program has no usable
// display.
bool Gfx_Initialise() {
    R.fullscreen = ReadIniInt("Game", "Fullscreen", 0) != 0;
    // The picture size is the client area, so frame and caption are added around it: 3-pixel
    // frames make the window 6 pixels wider than the picture.
    int width = GFX_SCREEN_WIDTH + 2 * GetSystemMetrics(SM_CXFIXEDFRAME);
    int height = GFX_SCREEN_HEIGHT + 2 * GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION);
    // Half the remaining space on each side centres the window; on a screen smaller than the
    // window the result is negative.
    R.windowedRect.left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    R.windowedRect.top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    R.windowedRect.right = R.windowedRect.left + width;
    R.windowedRect.bottom = R.windowedRect.top + height;
    R.fullscreenRect = RECT{0, 0, GFX_SCREEN_WIDTH, GFX_SCREEN_HEIGHT};
    SetWindowIconFromPicture();

    if (FAILED(Gfx_CreateDevice())) {
        Gfx_ShowError("DirectX initialization error.");
        return false;
    }
    if (!Gfx_CreateParticleSystem()) {
        Gfx_ShowError("Error in particle system. Please contact support to obtain more info.");
        return false;
    }
    return true;
}

// Prepares both parameter sets, whichever mode is started, so that a later switch only has to
// change R.params. A format problem stops the start only when it concerns the mode being started.
HRESULT Gfx_CreateDevice() {
    // Direct3DCreate8 gives null when the installed runtime does not support this SDK version.
    R.d3d = D3DPtr<IDirect3D8>(Direct3DCreate8(D3D_SDK_VERSION));
    if (!R.d3d) {
        Gfx_ShowError("Programm requires DirectX 8.1 installed on your system.");
        return E_FAIL;
    }

    D3DDISPLAYMODE desktop{};
    if (FAILED(R.d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &desktop)) || desktop.Format == D3DFMT_UNKNOWN) {
        Gfx_ShowError("Can't determine desktop video mode");
        // Only the windowed back buffer takes the desktop's format, so a full-screen start can go
        // on without it.
        if (!R.fullscreen) return E_FAIL;
    }

    HWND window = MainWindow();
    R.windowedParams = D3DPRESENT_PARAMETERS{};
    R.windowedParams.BackBufferWidth = GFX_SCREEN_WIDTH;
    R.windowedParams.BackBufferHeight = GFX_SCREEN_HEIGHT;
    R.windowedParams.BackBufferFormat = desktop.Format;
    R.windowedParams.BackBufferCount = 1;
    R.windowedParams.MultiSampleType = D3DMULTISAMPLE_NONE;
    R.windowedParams.SwapEffect = D3DSWAPEFFECT_COPY;
    R.windowedParams.hDeviceWindow = window;
    R.windowedParams.Windowed = 1;
    // No depth buffer is made with the device, so Gfx_ClearScreen clears the colour target only.
    R.windowedParams.EnableAutoDepthStencil = 0;
    R.windowedParams.FullScreen_PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;

    // Among the modes of exactly the game's size the best-ranked format wins: with R5G6B5 (1) and
    // X8R8G8B8 (4) on offer, the second is taken. If none fits, best stays D3DFMT_UNKNOWN.
    D3DFORMAT best = D3DFMT_UNKNOWN;
    int bestRank = 0;
    UINT count = R.d3d->GetAdapterModeCount(D3DADAPTER_DEFAULT);
    for (UINT i = 0; i < count; ++i) {
        D3DDISPLAYMODE mode;
        if (FAILED(R.d3d->EnumAdapterModes(D3DADAPTER_DEFAULT, i, &mode))) continue;
        if (mode.Width != static_cast<UINT>(GFX_SCREEN_WIDTH) || mode.Height != static_cast<UINT>(GFX_SCREEN_HEIGHT))
            continue;
        int rank = Gfx_RankDisplayFormat(mode.Format);
        if (rank > bestRank) {
            bestRank = rank;
            best = mode.Format;
        }
    }
    if (bestRank == 0) {
        Gfx_ShowError("Can't find appropriate full screen video mode");
        if (R.fullscreen) return E_FAIL;
    }

    R.fullscreenParams = D3DPRESENT_PARAMETERS{};
    R.fullscreenParams.BackBufferWidth = GFX_SCREEN_WIDTH;
    R.fullscreenParams.BackBufferHeight = GFX_SCREEN_HEIGHT;
    R.fullscreenParams.BackBufferFormat = best;
    R.fullscreenParams.BackBufferCount = 1;
    R.fullscreenParams.MultiSampleType = D3DMULTISAMPLE_NONE;
    R.fullscreenParams.SwapEffect = D3DSWAPEFFECT_FLIP;
    R.fullscreenParams.hDeviceWindow = window;
    R.fullscreenParams.Windowed = 0;
    R.fullscreenParams.EnableAutoDepthStencil = 0;
    R.fullscreenParams.FullScreen_RefreshRateInHz = 0;
    R.fullscreenParams.FullScreen_PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;

    R.params = R.fullscreen ? &R.fullscreenParams : &R.windowedParams;

    // Tried in this order, so software vertex processing is used only when the hardware and mixed
    // modes are refused.
    const DWORD tries[] = {D3DCREATE_HARDWARE_VERTEXPROCESSING, D3DCREATE_MIXED_VERTEXPROCESSING,
                           D3DCREATE_SOFTWARE_VERTEXPROCESSING};
    HRESULT hr = E_FAIL;
    for (DWORD behaviour : tries) {
        hr = R.d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, behaviour, R.params, R.device.Out());
        if (SUCCEEDED(hr)) break;
    }
    if (FAILED(hr) || !R.device) {
        Gfx_ShowError(
            "Video mode initialization error. Please contact your video card vendor to obtain latest video drivers.");
        // A call that succeeded without giving a device must still be reported as a failure.
        return FAILED(hr) ? hr : E_FAIL;
    }

    Gfx_ApplyWindowStyle();
    R.locked = nullptr;
    // Projection and view must be ready before Gfx_CreateDeviceObjects, which sends them to the
    // device.
    Gfx_BuildProjection(GFX_SCREEN_WIDTH, GFX_SCREEN_HEIGHT);
    R.view = IdentityMatrix();

    hr = Gfx_CreateDeviceObjects();
    if (FAILED(hr)) return hr;

    if (!Gfx_ClearScreen(0)) {
        Gfx_ShowError("DirectX can't clear screen! Please contact support to obtain more info.");
        return E_FAIL;
    }
    return D3D_OK;
}

// Runs after the device is created and again after every reset, because a reset loses render
// states, bindings and transforms as well as the buffers. objectsReady turns true only at the very
// end, so an early return makes Gfx_BeginScene try again.
HRESULT Gfx_CreateDeviceObjects() {
    R.objectsReady = false;
    if (!R.device) return E_FAIL;
    IDirect3DDevice8* d = R.device.Get();
    d->GetRenderTarget(R.backBuffer.Out());
    d->GetDepthStencilSurface(R.depthSurface.Out());

    // Dynamic buffers cannot be in the managed pool. One in the default pool is not kept by the
    // device over a reset and must be released before it.
    HRESULT hr = d->CreateVertexBuffer(VERTEX_BUFFER_BYTES, D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC, GFX_VERTEX_FORMAT,
                                       D3DPOOL_DEFAULT, R.vertexBuffer.Out());
    if (FAILED(hr)) {
        Report("Can't create D3D vertex buffer");
        return hr;
    }
    d->SetVertexShader(GFX_VERTEX_FORMAT);
    d->SetStreamSource(0, R.vertexBuffer.Get(), sizeof(GfxVertex));

    hr = d->CreateIndexBuffer(INDEX_BUFFER_BYTES, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_DEFAULT,
                              R.indexBuffer.Out());
    if (FAILED(hr)) {
        Report("Can't create D3D index buffer");
        return hr;
    }
    BYTE* data = nullptr;
    // The indices never change after this, so the buffer is filled once here and only bound
    // afterwards.
    hr = R.indexBuffer->Lock(0, INDEX_BUFFER_BYTES, &data, 0);
    if (FAILED(hr) || !data) {
        Report("Can't lock D3D index buffer");
        // Dropped so that no index buffer without its contents is left behind.
        R.indexBuffer.Reset();
        return FAILED(hr) ? hr : E_FAIL;
    }
    auto* indices = reinterpret_cast<uint16_t*>(data);
    // Corners run around the quad, unlike the row-by-row order of the particle mesh. Quad 2
    // becomes 8, 9, 10, 10, 11, 8.
    static constexpr uint16_t pattern[6] = {0, 1, 2, 2, 3, 0};
    for (int q = 0; q < GFX_MAX_BATCH_QUADS; ++q)
        for (int i = 0; i < 6; ++i) indices[q * 6 + i] = static_cast<uint16_t>(q * 4 + pattern[i]);
    R.indexBuffer->Unlock();
    d->SetIndices(R.indexBuffer.Get(), 0);

    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    d->SetRenderState(D3DRS_LIGHTING, 0);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Depth writing follows blend bit 0x4, which starts clear.
    d->SetRenderState(D3DRS_ZWRITEENABLE, 0);
    d->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
    // With the greater-or-equal test a reference of 1 rejects just the pixels whose alpha is 0.
    d->SetRenderState(D3DRS_ALPHAREF, 1);
    d->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    // Texture and vertex colour are multiplied, so a white opaque vertex shows the texture
    // unchanged; the alpha stage does the same.
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_POINT);
    d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    d->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);

    // The mirrored state starts over together with the device. R.blend and R.texture have to
    // describe what was set here, or the next change would be left out.
    R.queued = 0;
    R.kind = KIND_QUADS;
    R.blend = GfxBlend::SPRITE;
    R.texture = nullptr;
    d->SetTexture(0, nullptr);

    // The world stays the identity: the view alone carries shakes and zooms, so a reset
    // in the middle of one does not leave the scene shifted.
    D3DMATRIX world = IdentityMatrix();
    d->SetTransform(D3DTS_PROJECTION, &R.projection);
    d->SetTransform(D3DTS_WORLD, &world);
    d->SetTransform(D3DTS_VIEW, &R.view);
    R.objectsReady = true;
    return D3D_OK;
}

void Gfx_BuildProjection(int width, int height) {
    D3DXMATRIX scaling, translation, ortho, st;
    D3DXMatrixScaling(&scaling, 1.0f, -1.0f, 1.0f);
    D3DXMatrixTranslation(&translation, -0.5f, static_cast<float>(height) + 0.5f, 0.0f);
    D3DXMatrixOrthoOffCenterLH(&ortho, 0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), 0.0f, 1.0f);
    // Direct3D multiplies row vectors, so the left matrix acts first: flip, shift, then project.
    D3DXMatrixMultiply(&st, &scaling, &translation);
    D3DXMatrixMultiply(&R.projection, &st, &ortho);
}

// Scales and turns the scene about (x, y) and then moves it by (dx, dy). With x = 400, hscale 2
// and no turn or shift, a point at 410 goes to 10, 20 and then 420, while 400 stays where it is.
void Gfx_SetViewTransform(float x, float y, float dx, float dy, float angle, float hscale, float vscale) {
    // A vertical scale of 0 serves as the request for the plain, untransformed view.
    if (vscale == 0.0f) {
        R.view = IdentityMatrix();
    } else {
        D3DXMATRIX toOrigin, scaling, rotation, back, a, b;
        D3DXMatrixTranslation(&toOrigin, -x, -y, 0.0f);
        D3DXMatrixScaling(&scaling, hscale, vscale, 1.0f);
        D3DXMatrixRotationZ(&rotation, -angle);
        D3DXMatrixTranslation(&back, x + dx, y + dy, 0.0f);
        D3DXMatrixMultiply(&a, &toOrigin, &scaling);
        D3DXMatrixMultiply(&b, &a, &rotation);
        D3DXMatrixMultiply(&R.view, &b, &back);
    }
    // Quads already queued belong to the old view, which the device still holds at this point, so
    // they are drawn before the new one is sent.
    if (R.locked) Gfx_FlushBatch(false);
    if (R.device) R.device->SetTransform(D3DTS_VIEW, &R.view);
}

// Brings style, topmost state, position and size of the window in line with R.fullscreen. It does
// not touch the device.
void Gfx_ApplyWindowStyle() {
    HWND window = MainWindow();
    if (!window) return;
    if (R.fullscreen) {
        SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(FULLSCREEN_STYLE));
        SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) | static_cast<LONG>(WS_EX_TOPMOST));
        const RECT& r = R.fullscreenRect;
        // Windows caches the frame, so a style set by SetWindowLong takes full effect only with
        // SWP_FRAMECHANGED.
        SetWindowPos(window, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_FRAMECHANGED);
    } else {
        SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(WINDOWED_STYLE));
        SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) & ~static_cast<LONG>(WS_EX_TOPMOST));
        const RECT& r = R.windowedRect;
        // Clearing the style bit alone does not move the window in the z-order; HWND_NOTOPMOST
        // takes it out of the topmost group.
        SetWindowPos(window, HWND_NOTOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_FRAMECHANGED);
    }
}

bool Gfx_ClearScreen(D3DCOLOR color) {
    if (!R.device) return false;
    return SUCCEEDED(R.device->Clear(0, nullptr, D3DCLEAR_TARGET, color, 1.0f, 0));
}

bool Gfx_IsFrameOpen() { return R.locked != nullptr; }

// Opens a frame and leaves the vertex buffer locked for writing. On false no frame was opened, and
// Gfx_ReserveQuad gives null until a later call succeeds.
bool Gfx_BeginScene(IDirect3DSurface8*) {
    if (!R.device) return false;
    HRESULT hr = R.device->TestCooperativeLevel();
    // A lost device cannot be reset yet, so the frame is skipped and the state is asked again at
    // the next one.
    if (hr == D3DERR_DEVICELOST) return false;
    // The device is back but needs a reset before it can be used.
    if (hr == D3DERR_DEVICENOTRESET) Gfx_ResetDisplay();
    // A reset that could not make every object again is retried frame after frame.
    if (!R.objectsReady) {
        Gfx_RestoreDevice();
        if (!R.objectsReady) return false;
    }
    // A second begin would lock a buffer that is still in use; the open frame is left as it was.
    if (R.locked || R.inScene) {
        Gfx_ShowError("Scene is already being rendered");
        return false;
    }
    if (FAILED(R.device->BeginScene())) return false;
    Gfx_BeginParticleFrame();
    BYTE* data = nullptr;
    // Discarding lets the driver hand out fresh memory instead of waiting until the last batch has
    // been drawn.
    if (FAILED(R.vertexBuffer->Lock(0, VERTEX_BUFFER_BYTES, &data, D3DLOCK_DISCARD)) || !data) {
        // The scene was begun above, so it is closed here to keep the two calls paired.
        R.device->EndScene();
        return false;
    }
    R.locked = reinterpret_cast<GfxVertex*>(data);
    R.queued = 0;
    R.inScene = true;
    return true;
}

void Gfx_PresentScene() {
    // A frame whose buffer could not be locked again after a flush is still ended and shown,
    // else the device would stay inside the scene and refuse every later frame.
    if (!R.locked && !R.inScene) return;
    // The final flush draws the rest without locking the buffer again.
    if (R.locked) Gfx_FlushBatch(true);
    R.locked = nullptr;
    R.inScene = false;
    // The result of Present is not looked at; a device lost there is noticed by the
    // cooperative-level test of the next Gfx_BeginScene.
    if (SUCCEEDED(R.device->EndScene())) R.device->Present(nullptr, nullptr, nullptr, nullptr);
}

// Hands out room for four vertices directly in the locked buffer, to be filled before any call
// that may flush. Null means that no frame is open or the buffer could not be locked again, and
// the quad is dropped.
GfxVertex* Gfx_ReserveQuad(IDirect3DTexture8* texture, int blend) {
    if (!R.locked) return nullptr;
    if (R.kind != KIND_QUADS || R.queued >= GFX_MAX_BATCH_QUADS || texture != R.texture || blend != R.blend) {
        // Flushing comes before the state changes below, so that the queued quads are still drawn
        // with their own texture and blend.
        Gfx_FlushBatch(false);
        if (!R.locked) return nullptr;
        R.kind = KIND_QUADS;
        if (blend != R.blend) Gfx_ApplyBlendFlags(blend);
        if (texture != R.texture) {
            R.device->SetTexture(0, texture);
            R.texture = texture;
        }
    }
    // With 5 quads queued this returns vertex 20 and raises the count to 6.
    return R.locked + 4 * R.queued++;
}

// Copies a finished quad into the batch and returns its position there, or -1 when it was dropped.
// The position is counted from the last flush, so it means nothing after the next one.
int Gfx_QueueQuad(const SpriteQuad& quad) {
    GfxVertex* at = Gfx_ReserveQuad(quad.texture, quad.blend);
    if (!at) return -1;
    std::memcpy(at, quad.v, sizeof quad.v);
    return R.queued - 1;
}

// Draws what is queued and, unless this is the last flush of the frame, locks the buffer again for
// more. Callers have to test R.locked afterwards, because that second lock can fail.
void Gfx_FlushBatch(bool final) {
    if (!R.locked || !R.vertexBuffer) return;
    // A vertex buffer must be unlocked before the device may draw from it.
    R.vertexBuffer->Unlock();
    R.locked = nullptr;
    if (R.queued > 0) {
        UINT n = static_cast<UINT>(R.queued);
        // Ten quads make 40 vertices and 20 triangles.
        if (R.kind == KIND_QUADS) R.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4 * n, 0, 2 * n);
        else if (R.kind == 3) R.device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, n);
        else if (R.kind == 2) R.device->DrawPrimitive(D3DPT_LINELIST, 0, n);
    }
    R.queued = 0;
    if (!final) {
        BYTE* data = nullptr;
        // A buffer that cannot be locked again ends the drawing of this frame: later quads
        // are dropped rather than written anywhere.
        if (SUCCEEDED(R.vertexBuffer->Lock(0, VERTEX_BUFFER_BYTES, &data, D3DLOCK_DISCARD)) && data)
            R.locked = reinterpret_cast<GfxVertex*>(data);
    }
}

// Takes effect on the device at once and does not flush, so quads queued under the old flags must
// be drawn first, as Gfx_ReserveQuad does.
void Gfx_ApplyBlendFlags(int flags) {
    // The exclusive or leaves just the bits that differ. Going from ALPHA_BLEND to 0 changes that
    // one bit and sends a single state, the destination blend ONE.
    int changed = flags ^ R.blend;
    if (R.device) {
        if (changed & GfxBlend::COLOR_ADD)
            R.device->SetTextureStageState(0, D3DTSS_COLOROP,
                                           (flags & GfxBlend::COLOR_ADD) ? D3DTOP_ADD : D3DTOP_MODULATE);
        if (changed & GfxBlend::ALPHA_BLEND)
            R.device->SetRenderState(D3DRS_DESTBLEND,
                                     (flags & GfxBlend::ALPHA_BLEND) ? D3DBLEND_INVSRCALPHA : D3DBLEND_ONE);
        if (changed & GfxBlend::DEPTH_WRITE)
            R.device->SetRenderState(D3DRS_ZWRITEENABLE, (flags & GfxBlend::DEPTH_WRITE) ? 1 : 0);
    }
    R.blend = flags;
}

int Gfx_CurrentBlendFlags() { return R.blend; }

// Binds the sprite buffers, vertex format and texture again after other code, such as the particle
// system's DrawLayer, has put its own on the device. R.texture was not changed by that code, so it
// still names the sprites' texture.
void Gfx_RestoreSpriteState(int blendFlags) {
    if (!R.device) return;
    R.device->SetStreamSource(0, R.vertexBuffer.Get(), sizeof(GfxVertex));
    R.device->SetIndices(R.indexBuffer.Get(), 0);
    R.device->SetVertexShader(GFX_VERTEX_FORMAT);
    R.device->SetTexture(0, R.texture);
    Gfx_ApplyBlendFlags(blendFlags);
}

// Belongs before a texture is released. Queued quads that use it are drawn first, then the device
// lets go of it. R.texture is cleared along with the binding, or a later quad with the same
// pointer would skip SetTexture and be drawn without a texture.
void Gfx_ForgetTexture(IDirect3DTexture8* texture) {
    if (!texture || texture != R.texture) return;
    if (R.locked) Gfx_FlushBatch(false);
    if (R.device) R.device->SetTexture(0, nullptr);
    R.texture = nullptr;
}

// Resets the device in the mode named by R.fullscreen, for a lost device and for a mode switch
// alike. The particle mesh is released before the reset and made again after it, since it belongs
// to the same device.
void Gfx_ResetDisplay() {
    Gfx_ReleaseParticleMesh();
    HWND window = MainWindow();
    // R.params still names the mode being left. Only a real window's position is worth keeping; in
    // full screen the rectangle would be that of the whole picture.
    if (R.params == &R.windowedParams && window) {
        RECT r;
        if (GetWindowRect(window, &r)) R.windowedRect = r;
    }
    R.params = R.fullscreen ? &R.fullscreenParams : &R.windowedParams;
    Gfx_RestoreDevice();
    Gfx_ApplyWindowStyle();
    if (!Gfx_RestoreParticleMesh()) Gfx_ShowError("Error in particle system. Please contact support to obtain more info.");
}

// Reports its failures through Report and returns nothing; callers look at objectsReady to learn
// whether the device can be used.
void Gfx_RestoreDevice() {
    R.restoring = true;
    // The destructor clears the flag on every way out, including the early returns.
    struct Done {
        ~Done() { R.restoring = false; }
    } done;
    if (!R.device) {
        Report("Device Deleted. Please contact support to obtain more info.");
        return;
    }
    HRESULT hr = R.device->TestCooperativeLevel();
    if (hr == D3DERR_DEVICELOST) {
        Report("Direct3D Device Restore FAIL! Device Lost.");
        return;
    }
    // D3D_OK passes too, because a mode switch resets a device that was never lost.
    if (FAILED(hr) && hr != D3DERR_DEVICENOTRESET) {
        Report("Direct3D Device Restore FAIL! Unknown Error.");
        return;
    }
    // A reset inside an open frame gives that frame up: the buffer is unlocked, the queued quads
    // are dropped and the scene is ended.
    if (R.locked || R.inScene) {
        if (R.locked) R.vertexBuffer->Unlock();
        R.locked = nullptr;
        R.queued = 0;
        R.inScene = false;
        R.device->EndScene();
    }
    R.objectsReady = false;
    // Reset fails while default-pool buffers or references to the back buffer exist. The device
    // holds what is bound to it as well, so indices and stream are unbound before their buffers
    // are released.
    R.backBuffer.Reset();
    R.depthSurface.Reset();
    R.device->SetIndices(nullptr, 0);
    R.indexBuffer.Reset();
    R.device->SetStreamSource(0, nullptr, 0);
    R.vertexBuffer.Reset();
    hr = R.device->Reset(R.params);
    if (FAILED(hr)) {
        Report("Direct3D Device Restore FAIL! Unknown Error.");
        return;
    }
    // Forgetting the last text after a success lets the same failure be shown again at a later
    // loss.
    if (SUCCEEDED(Gfx_CreateDeviceObjects())) R.lastRestoreFailure.clear();
}

void Gfx_SetFullscreen(bool fullscreen) {
    if (fullscreen == R.fullscreen) return;
    // Set before the reset, which chooses its parameters by this flag.
    R.fullscreen = fullscreen;
    Gfx_ResetDisplay();
    // A full screen that could not be made is not kept: back to the window, so that the
    // settings never record a mode this machine cannot start in.
    if (fullscreen && !R.objectsReady && R.device) {
        // R.params names the full-screen set by now, so this second reset leaves the window
        // position saved by the first one alone.
        R.fullscreen = false;
        Gfx_ResetDisplay();
    }
}

bool Gfx_IsFullscreen() { return R.fullscreen; }

// The rectangle recorded at the start or by the last reset from windowed mode; the window itself
// is not asked.
RECT Gfx_GetWindowedRect() { return R.windowedRect; }

IDirect3DDevice8* Gfx_GetDevice() { return R.device.Get(); }

bool Gfx_DeviceObjectsReady() { return R.objectsReady; }

// Releases everything in dependency order: bindings, buffers, device, then the Direct3D object. It
// can be called again or after a failed start, since each step that needs an object tests for it
// first.
void Gfx_ReleaseDevice() {
    R.backBuffer.Reset();
    R.depthSurface.Reset();
    if (R.device) {
        // The device keeps references to what is bound, so the bindings are cleared first.
        R.device->SetIndices(nullptr, 0);
        R.device->SetTexture(0, nullptr);
    }
    R.indexBuffer.Reset();
    if (R.vertexBuffer) {
        // The buffer is still locked when a frame is open; its queued quads are dropped, not
        // drawn.
        if (R.locked) R.vertexBuffer->Unlock();
        if (R.device) R.device->SetStreamSource(0, nullptr, 0);
    }
    R.locked = nullptr;
    R.inScene = false;
    R.queued = 0;
    R.texture = nullptr;
    R.vertexBuffer.Reset();
    R.device.Reset();
    R.d3d.Reset();
    R.objectsReady = false;
    R.params = nullptr;
}

// The particle system goes first because its mesh was made on the device and it keeps a plain
// pointer to that device.
bool Gfx_Shutdown() {
    Gfx_DestroyParticleSystem();
    Gfx_ReleaseDevice();
    return true;
}
